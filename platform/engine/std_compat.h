#pragma once
// The few C++20 library pieces the browser build's libc++ 13 lacks, given under
// their standard names, so that the game's sources are one for every build.
// With a complete library (the desktop's libstdc++) this header only includes
// the standard headers. Include it instead of <bit>, <charconv> or <coroutine>.
//
// - std::bit_cast, on the compiler's builtin.
// - std::coroutine_handle and its friends, from <experimental/coroutine>:
//   clang 14 finds the experimental traits by itself.
// - std::to_chars for float, std::from_chars for float and double: the shortest text that reads
//   back to the same float, in the form libstdc++ writes it (fixed or
//   scientific, whichever is shorter, fixed on a tie), and the same strict
//   reading (no leading space, no '+', no hexadecimal), so a save written by
//   one build reads back bit for bit in the other.
// - In the browser, renameat2 with RENAME_NOREPLACE, which its libc lacks.

#include <bit>
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <experimental/coroutine>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

to_chars_result to_chars(char* first, char* last, float value);
from_chars_result from_chars(const char* first, const char* last, float& value);
from_chars_result from_chars(const char* first, const char* last, double& value);

}  // namespace std

#else

#include <coroutine>

#endif

#if defined(__EMSCRIPTEN__)

// Emscripten's libc has no renameat2. Its file system is the page's memory,
// changed by this one program alone, so a look before the rename keeps the
// promise of RENAME_NOREPLACE.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1U << 0)
#endif

inline int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
    struct stat taken {};
    if ((flags & RENAME_NOREPLACE) != 0 &&
        ::fstatat(to_dir, to, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(from_dir, from, to_dir, to);
}

#endif

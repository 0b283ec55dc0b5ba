// The window tests load Mesa's GL driver and SDL, which keep allocations until
// exit; LeakSanitizer (the ASan build) would report them as leaks of this
// program. It asks the program for default options before anything else runs,
// before even the sanitizer itself is up, so the answer is a constant made at
// compile time: the suppressions file kept beside this source (see it for what is
// suppressed). The source tree must stay where the tests were built from.

#include <array>
#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = "suppressions=";
constexpr std::string_view kFile = "lsan_suppressions.txt";
constexpr std::string_view kSource = __FILE__;
constexpr std::string_view kDirectory = kSource.substr(0, kSource.rfind('/') + 1);

constexpr auto make_options() {
    std::array<char, kPrefix.size() + kDirectory.size() + kFile.size() + 1> out{};
    std::size_t i = 0;
    for (const std::string_view part : {kPrefix, kDirectory, kFile}) {
        for (const char c : part) out[i++] = c;
    }
    out[i] = '\0';
    return out;
}

constexpr auto kOptions = make_options();

}  // namespace

extern "C" __attribute__((used, visibility("default"), no_sanitize("address", "undefined")))
const char*
__lsan_default_options() {
    return kOptions.data();
}

#include <dlfcn.h>
#include <link.h>

#include "lsan_options.h"

namespace desktop_test {

// Drivers that SDL and libglvnd load are unloaded again at SDL_Quit; the leak
// report at exit could then not tell which library an allocation came from (and
// the suppressions, which name libraries, would not apply). Marking every library
// loaded now as never-unloaded keeps them mapped until the report.
void keep_loaded_libraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace desktop_test

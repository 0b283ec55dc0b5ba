// Any bytes as a prefs file. The parser must never crash, hang or leak; what it
// accepts must come back unchanged when written and read again, and what it
// rejects must yield no values. Whatever it accepts, and every cut of what the
// writer wrote past its opening, is recognised as a save of this game: only
// such a file is ever moved aside.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.h"
#include "prefs_values_equal.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PrefsDecodeResult first = engine::decode_prefs_file(text);
    if (!first.ok()) {
        if (!first.values.empty()) __builtin_trap();
        return 0;
    }
    if (!engine::looks_like_prefs_file(text)) __builtin_trap();
    const std::string written = engine::encode_prefs_file(first.values);
    for (std::size_t cut = 25; cut <= written.size(); cut += 1 + cut / 8) {
        if (!engine::looks_like_prefs_file(std::string_view(written).substr(0, cut)))
            __builtin_trap();
    }
    const engine::PrefsDecodeResult again = engine::decode_prefs_file(written);
    if (!again.ok() || !same_values(first.values, again.values)) __builtin_trap();
    if (engine::encode_prefs_file(again.values) != written) __builtin_trap();
    return 0;
}

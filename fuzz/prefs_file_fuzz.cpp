// Any bytes as a prefs file. The parser must never crash, hang or leak; what it
// accepts must come back unchanged when written and read again, and what it
// rejects must yield no values.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file_format.h"

namespace {

// Floats by bits: a NaN read back must be the same NaN.
bool same_values(const engine::PrefsValues& a, const engine::PrefsValues& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(j->second)))
                return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PrefsDecodeResult first = engine::decode_prefs_file(text);
    if (!first.ok()) {
        if (!first.values.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = engine::encode_prefs_file(first.values);
    const engine::PrefsDecodeResult again = engine::decode_prefs_file(written);
    if (!again.ok() || !same_values(first.values, again.values)) __builtin_trap();
    if (engine::encode_prefs_file(again.values) != written) __builtin_trap();
    return 0;
}

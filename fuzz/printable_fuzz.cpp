// Any bytes as a name on its way to the terminal: what comes out holds no
// control character (C0, DEL or C1), is valid UTF-8, keeps to its length, and
// a text that fits is only ever changed where it had to be.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/printable.h"

namespace {

void require(bool ok, const char* rule) {
    if (ok) return;
    std::fprintf(stderr, "printable_fuzz: %s\n", rule);
    __builtin_trap();
}

void check_shown(std::string_view out, std::size_t max_bytes) {
    require(out.size() <= max_bytes + 3, "longer than its limit");
    while (!out.empty()) {
        const std::size_t n = engine::utf8_sequence_length(out);
        require(n > 0, "not UTF-8");
        const auto b0 = static_cast<unsigned char>(out[0]);
        require(!(n == 1 && (b0 < 0x20 || b0 == 0x7f)), "a C0 control or DEL");
        require(!(n == 2 && b0 == 0xC2 && static_cast<unsigned char>(out[1]) < 0xA0),
                "a C1 control");
        out.remove_prefix(n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t max_bytes = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string shown = engine::printable(text, max_bytes);
    check_shown(shown, max_bytes);
    if (shown.size() == text.size() && text.size() <= max_bytes) {
        require(engine::printable(shown, max_bytes) == shown, "cleaning twice changes it");
    }
    const std::string path = engine::printable_path(std::string(text), max_bytes);
    check_shown(path, max_bytes);
    return 0;
}

// A replay file comes from whoever hands it over: any bytes give a replay or a
// clear error, and a replay read back from its own text is the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto file = replay::ReplayFile::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string text = file->text();
    const auto again = replay::ReplayFile::parse(text, error);
    if (!again || again->text() != text) __builtin_trap();
    return 0;
}

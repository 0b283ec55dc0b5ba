// Any text as a window test's input script. The parser must never crash; a
// script it accepts has commands in time order at finite times, each from its
// own line, and hands every one of them out exactly once; a script it refuses
// names the line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "desktop/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = desktop::InputScript::parse(text, error);
    if (!script) {
        if (!error.starts_with("input script line ")) __builtin_trap();
        return 0;
    }
    double time = 0;
    int line = 0;
    for (const desktop::ScriptCommand& c : script->commands()) {
        if (!std::isfinite(c.at) || c.at < time || c.line <= line) __builtin_trap();
        time = c.at;
        line = c.line;
    }
    std::size_t taken = 0;
    for (const auto& c : script->commands()) taken += script->take_due(c.at).size();
    taken += script->take_due(std::numeric_limits<double>::max()).size();
    if (taken != script->commands().size() || !script->finished()) __builtin_trap();
    return 0;
}

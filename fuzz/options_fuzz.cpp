// Any command line. The parser must never crash; what it accepts must be a
// run that can happen (a finite time limit above 0, no window options with
// --headless, a usable save path), and what it refuses must be said on one
// line with the hint after it and exit status 2.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by NUL bytes, as in argv.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 24; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) args.clear();
    const ParseResult r = parse_options(args);
    if (r.options) {
        const RunOptions& o = *r.options;
        if (!std::isfinite(o.max_game_seconds) || o.max_game_seconds <= 0) __builtin_trap();
        if (o.headless && (o.fullscreen || !o.input_script.empty())) __builtin_trap();
        if (!o.prefs.empty() && !engine::PrefsStore::path_problem(o.prefs).empty())
            __builtin_trap();
        if (!o.screenshot_dir.empty() && o.input_script.empty()) __builtin_trap();
        if (o.width < 320 || o.height < 240 || o.width > 16384 || o.height > 16384)
            __builtin_trap();
        return 0;
    }
    if (r.exit_code == kExitDone) {
        if (r.message.empty()) __builtin_trap();
        return 0;
    }
    if (r.exit_code != kExitUsage || !r.message.starts_with("busgame: ")) __builtin_trap();
    const std::size_t newline = r.message.find('\n');
    if (newline == std::string::npos || r.message.substr(newline) != "\nTry 'busgame --help'.")
        __builtin_trap();
    for (std::size_t i = 0; i < newline; ++i) {
        const auto c = static_cast<unsigned char>(r.message[i]);
        if (c < 0x20 || c == 0x7f) __builtin_trap();  // typed control characters are not echoed
    }
    return 0;
}

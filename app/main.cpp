// busgame: the bus game, in a window or headless on a virtual clock.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const ParseResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(parsed.exit_code == kExitDone ? stdout : stderr, "%s\n",
                     parsed.message.c_str());
        return parsed.exit_code;
    }
    // The bot's lines and the game's log share stdout line by line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return run_game(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}

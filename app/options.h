#pragma once
// The command line of `busgame`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    bool headless = false;
    bool autoplay = false;
    std::string scene;    // start here instead of the first scene
    std::string prefs;    // preferences file; empty: the user's data directory
    std::string content;  // content folder; empty: the default
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    // Which of the window's settings the command line gave: those win over the
    // settings file for this run, and are not written into it.
    bool window_mode_given = false;  // --windowed or --fullscreen
    bool size_given = false;         // --screensize
    std::string graphics;            // --graphics low|medium|high; empty: the settings'
    std::string settings;            // the settings file; empty: the user's config folder
    std::uint64_t seed = 1;          // the simulated ad network's
    // The run ends after this much game time (unscaled): with a bot it has given
    // up, without one (nobody presses anything) it has simply run its course. A
    // headless run always has a limit; a window only when --max-time gives one.
    double max_game_seconds = 36000;
    bool max_time_given = false;
    std::string input_script;    // window: scripted input events (tests)
    std::string screenshot_dir;  // window: where scripted screenshots go
    bool quiet = false;          // headless: only the summary
    bool frame_stats = false;    // window: the frames' times in the log at the end
    std::string audio_out;       // headless: record the mix to this new WAV file
    // --autoplay=reckless: the bot ignores the traffic rules of the Mode 3 levels.
    bool reckless = false;
    // --autoplay=chaos: random presses, keys and waits, checking the game's rules.
    bool chaos = false;
    // --autoplay=everything: every level of both campaigns from their lists.
    bool everything = false;
    std::string record;  // keep the run's input in this new file (a replay)
    std::string replay;  // play this replay file's run again
    // --autoplay=keys: the bot goes through the menus by the keys' focus alone.
    bool keys_only = false;
    // --autoplay=person: the bot drives by the keys (headless only).
    bool person = false;
};

struct ParseResult {
    std::optional<RunOptions> options;  // empty: exit with `exit_code`
    int exit_code = 0;
    std::string message;  // to print (help, version or the error)
};

// Exit statuses of busgame.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotDone = 1;   // the bot gave up, or the time ran out before its goal
inline constexpr int kExitUsage = 2;     // a bad command line (also: no window could be opened)
inline constexpr int kExitNotSaved = 4;  // a run reached its end with unsaved progress

ParseResult parse_options(const std::vector<std::string>& args);
std::string help_text();

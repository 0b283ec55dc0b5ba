#include "app/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/prefs/prefs_store.h"
#include "engine/printable.h"

namespace {

bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto* b = text.data();
    const auto r1 = std::from_chars(b, b + x, w);
    const auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    return r1.ec == std::errc{} && r1.ptr == b + x && r2.ec == std::errc{} &&
           r2.ptr == b + text.size() && w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
}

template <class T>
bool parse_number(const std::string& text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

ParseResult fail(const std::string& why) {
    return {std::nullopt, kExitUsage, "busgame: " + why + "\nTry 'busgame --help'."};
}

// What the player typed, as it goes into a message: one line, and no control
// characters for the terminal to act on.
std::string shown(const std::string& text) {
    return engine::printable(text);
}

// "--autoplay=reckless" is the option "--autoplay".
std::string option_name(const std::string& arg) {
    return arg.substr(0, arg.find('='));
}

// Options that only mean something in a window.
struct WindowOption {
    const char* name;
    bool given = false;
};

// What is wrong with the replay options, if anything.
std::string replay_problem(const RunOptions& o, const std::vector<std::string>& args) {
    std::error_code ec;
    if (!o.record.empty()) {
        // Only the chaos player's and a person's hands go the way a replay keeps.
        if (o.autoplay && !o.chaos)
            return "--record keeps a person's or the chaos player's input; the other bots press "
                   "buttons directly";
        if (std::filesystem::exists(std::filesystem::symlink_status(o.record, ec)))
            return "--record '" + shown(o.record) + "' already exists: choose a new file name";
    }
    if (o.replay.empty()) return {};
    for (const std::string& given : args) {
        for (const char* other : {"--autoplay", "--scene", "--seed", "--record", "--max-time",
                                  "--screensize", "--content"}) {
            if (given.starts_with(other))
                return std::string("--replay cannot go with ") + other +
                       ": the replay file says how its run goes";
        }
    }
    if (!std::filesystem::is_regular_file(o.replay, ec))
        return "--replay '" + shown(o.replay) + "': " +
               (std::filesystem::exists(o.replay, ec) ? "not a regular file" : "no such file");
    if (!o.prefs.empty() && std::filesystem::exists(std::filesystem::symlink_status(o.prefs, ec)))
        return "--replay starts from the save it keeps: --prefs must name a new file, and '" +
               shown(o.prefs) + "' exists";
    return {};
}

}  // namespace

std::string help_text() {
    return "usage: busgame [options]\n"
           "\n"
           "Drives a city bus through levels with passenger stops, toll plazas and\n"
           "traffic rules. With no options it opens a window at the first scene.\n"
           "\n"
           "  --headless          run without a window, on a virtual clock, as fast as it can\n"
           "  --autoplay          a bot plays: presses the buttons a player would and\n"
           "                      drives the bus along each level's route, obeying the\n"
           "                      traffic rules of the Mode 3 levels (MOde3)\n"
           "  --autoplay=reckless the same bot ignoring the traffic rules: in MOde3 the\n"
           "                      level it starts at fails and it goes home\n"
           "  --autoplay=chaos    a player with no plan (seeded by --seed) presses what it\n"
           "                      sees, drives, pauses and goes back, and stops at the\n"
           "                      first broken rule with exit status 1 and a replay file\n"
           "  --autoplay=everything  every level of both campaigns (45) from their lists\n"
           "  --record FILE       keep the run's input (keys, pointer, gamepad) in the new\n"
           "                      file FILE, a replay of the run\n"
           "  --replay FILE       play a replay file's run again, headless or in a window\n"
           "  --scene NAME        start at scene NAME (for example GamePlayBus)\n"
           "  --prefs PATH        keep the saved progress in the file PATH\n"
           "  --content DIR       read the build list and levels from DIR\n"
           "  --windowed          open a window (the default)\n"
           "  --fullscreen        open full screen\n"
           "  --screensize WxH    window size, for example 1920x1080\n"
           "  --seed N            seed of the simulated ad network\n"
           "  --max-time SECONDS  stop after this much game time (headless default: 60 s,\n"
           "                      15 min with --autoplay=chaos, 10 h with another bot;\n"
           "                      a window has no limit)\n"
           "  --quiet             print only warnings, errors and the summary\n"
           "  --input-script FILE window: play scripted input (for tests)\n"
           "  --screenshots DIR   window: where the input script's screenshots go\n"
           "  --version           print the version\n"
           "  --help              print this help\n"
           "\n"
           "Each option may be given once.\n"
           "\n"
           "Exit status: 0 when the run reached its end, 1 when it did not (the bot\n"
           "gave up or ran out of time), 2 for a bad command line, content that cannot\n"
           "be played or no window, 3 when the input script could not be played, 4 when\n"
           "the run's progress could not be saved.\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    RunOptions o;
    WindowOption windowed{"--windowed"}, fullscreen{"--fullscreen"}, screensize{"--screensize"},
        input_script{"--input-script"}, screenshots{"--screenshots"};
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return {std::nullopt, 0, help_text()};
        if (a == "--version") return {std::nullopt, 0, "busgame " BUSGAME_VERSION};
        // A second value would silently win over the first: say so instead.
        if (a.starts_with("--") && !given.insert(option_name(a)).second)
            return fail(shown(option_name(a)) + " is given twice: give it once");
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay" || a == "--autoplay=rules") {
            o.autoplay = true;
        } else if (a == "--autoplay=reckless") {
            o.autoplay = true;
            o.reckless = true;
        } else if (a == "--autoplay=chaos") {
            o.autoplay = true;
            o.chaos = true;
        } else if (a == "--autoplay=everything") {
            o.autoplay = true;
            o.everything = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
            windowed.given = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            fullscreen.given = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--scene" || a == "--prefs" || a == "--content" || a == "--input-script" ||
                   a == "--screenshots" || a == "--screensize" || a == "--seed" ||
                   a == "--max-time" || a == "--record" || a == "--replay") {
            if (i + 1 >= args.size()) return fail(shown(a) + " needs a value");
            const std::string& v = args[++i];
            // An empty path or name never means "the default": that is what
            // leaving the option out is for.
            if (v.empty()) return fail(shown(a) + " needs a value, not an empty text");
            if (a == "--scene") o.scene = v;
            if (a == "--record") o.record = v;
            if (a == "--replay") o.replay = v;
            if (a == "--content") o.content = v;
            if (a == "--input-script") {
                o.input_script = v;
                input_script.given = true;
            }
            if (a == "--screenshots") {
                o.screenshot_dir = v;
                screenshots.given = true;
            }
            if (a == "--prefs") {
                if (const std::string problem = engine::PrefsStore::path_problem(v);
                    !problem.empty()) {
                    return fail("--prefs '" + shown(v) + "': " + problem);
                }
                o.prefs = v;
            }
            if (a == "--screensize") {
                if (!parse_size(v, o.width, o.height)) {
                    return fail("--screensize needs WxH between 320x240 and 16384x16384, not '" +
                                shown(v) + "'");
                }
                screensize.given = true;
            }
            if (a == "--seed" && !parse_number(v, o.seed)) {
                return fail("--seed needs a whole number, not '" + shown(v) + "'");
            }
            if (a == "--max-time") {
                double seconds = 0;
                if (!parse_number(v, seconds) || !std::isfinite(seconds) || seconds <= 0) {
                    return fail("--max-time needs a number of seconds above 0, not '" + shown(v) +
                                "'");
                }
                o.max_game_seconds = seconds;
                o.max_time_given = true;
            }
        } else {
            return fail("unknown option '" + shown(a) + "'");
        }
    }
    if (windowed.given && fullscreen.given) {
        return fail("--windowed and --fullscreen cannot go together: choose one");
    }
    if (o.headless) {
        for (const WindowOption* w : {&windowed, &fullscreen, &screensize, &input_script}) {
            if (w->given) {
                return fail(std::string("--headless cannot go with ") + w->name +
                            ": a headless run has no window");
            }
        }
    }
    if (screenshots.given && !input_script.given) {
        return fail("--screenshots needs --input-script: only the script takes screenshots");
    }
    if (input_script.given) {
        // Read at the window's start; a pipe or a folder there would hang or fail it.
        std::error_code ec;
        const auto status = std::filesystem::status(o.input_script, ec);
        if (!std::filesystem::is_regular_file(status)) {
            return fail("--input-script '" + shown(o.input_script) + "': " +
                        (std::filesystem::exists(status) ? "not a regular file" : "no such file"));
        }
    }
    if (const std::string problem = replay_problem(o, args); !problem.empty()) return fail(problem);
    if (!o.max_time_given && o.headless) o.max_game_seconds = o.autoplay ? 36000 : 60;
    if (!o.max_time_given && o.headless && o.chaos) o.max_game_seconds = 900;
    return {o, 0, {}};
}

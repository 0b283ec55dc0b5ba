/*
 * Turns the command line into RunOptions, or into a message with an exit code. parse_options walks
 * the arguments once and looks each up in one of two tables, whose entries write the setting into
 * a Parse and note which window options were given. A value is checked as it is read, but checks
 * that span several options wait until all are in, so their order on the command line does not
 * matter. The default time limit comes last, as it depends on the final mix. Problems travel as
 * strings, empty meaning none, and the first one found ends the parse.
 */
#include "app/options.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "desktop/render_quality.h"
#include "engine/prefs/prefs_store.h"
#include "engine/printable.h"
#include "engine/std_compat.h"

namespace {

// Both sides of the "x" must be digits to their very end: "1280x720" passes, "1280x720p" fails
// because the second number stops before the "p". The limits themselves are allowed, so 320x240 is
// the smallest size and 16384x16384 the largest.
bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto* b = text.data();
    const auto r1 = std::from_chars(b, b + x, w);
    const auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    return r1.ec == std::errc{} && r1.ptr == b + x && r2.ec == std::errc{} &&
           r2.ptr == b + text.size() && w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
}

// The whole text must be the number. from_chars skips no spaces and takes no plus sign, so " 12",
// "+12" and "12s" all fail, and so does a number too large for T.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

// No options, only a message: main prints it on stderr, because the exit code is not kExitDone,
// and returns that code.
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
    // Without an "=" find gives npos, and substr then returns the whole argument.
    return arg.substr(0, arg.find('='));
}

// Options that only mean something in a window.
struct WindowOption {
    // The spelling used in the message when the option cannot go with --headless.
    const char* name;
    // Kept apart from RunOptions, where a value the player gave can equal the default.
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
        // symlink_status looks at the link itself, so a link that points nowhere counts as
        // existing too. Refusing here spares the player a whole run whose file could not be
        // written at its end.
        if (std::filesystem::exists(std::filesystem::symlink_status(o.record, ec)))
            return "--record '" + shown(o.record) + "' already exists: choose a new file name";
    }
    if (!o.settings.empty() && (o.chaos || !o.record.empty() || !o.replay.empty()))
        return "--settings cannot go with a kept run: it plays with the default controls, so "
               "that its replay plays the same anywhere";
    // The checks from here on concern --replay alone.
    if (o.replay.empty()) return {};
    // The arguments are searched as typed, because the parsed options do not tell a given seed or
    // scene from a default.
    for (const std::string& given : args) {
        for (const char* other : {"--autoplay", "--scene", "--seed", "--record", "--max-time",
                                  "--screensize", "--content"}) {
            // A prefix is enough, so "--autoplay" catches "--autoplay=chaos" and the other modes
            // as well.
            if (given.starts_with(other))
                return std::string("--replay cannot go with ") + other +
                       ": the replay file says how its run goes";
        }
    }
    // This test follows links: a link to a replay file will do, while a folder or a pipe is turned
    // away.
    if (!std::filesystem::is_regular_file(o.replay, ec))
        return "--replay '" + shown(o.replay) + "': " +
               (std::filesystem::exists(o.replay, ec) ? "not a regular file" : "no such file");
    // The replay's save is written to this path as a new file (place_replay_save), which an
    // existing one would stop.
    if (!o.prefs.empty() && std::filesystem::exists(std::filesystem::symlink_status(o.prefs, ec)))
        return "--replay starts from the save it keeps: --prefs must name a new file, and '" +
               shown(o.prefs) + "' exists";
    return {};
}

// What is wrong with the run's --audio-out; empty when nothing is (or none was given).
std::string audio_out_problem(const RunOptions& o) {
    if (o.audio_out.empty()) return {};
    if (!o.headless) return "--audio-out needs --headless: a window plays its sound on the device";
    // The game writes only files it makes: it never writes over one.
    std::error_code ec;
    // As with --record, a link that points nowhere is already something there.
    if (!std::filesystem::exists(std::filesystem::symlink_status(o.audio_out, ec))) return {};
    return "--audio-out '" + shown(o.audio_out) +
           "': something is already there; give a new file name";
}

}  // namespace

// Written by hand: the option tables below do not feed it, so a new option needs a line here as
// well. The limits named under --max-time repeat the numbers in default_time_limit and must change
// along with them.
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
           "  --autoplay=person   headless: a driver who plays like a person, by the keys and\n"
           "                      what the screen shows, reacting late and steering with\n"
           "                      some error (--seed N); prints a table of the levels\n"
           "  --autoplay=chaos    a player with no plan (seeded by --seed) presses what it\n"
           "                      sees, drives, pauses and goes back, and stops at the\n"
           "                      first broken rule with exit status 1 and a replay file\n"
           "  --autoplay=everything  every level of both campaigns (45) from their lists\n"
           "  --record FILE       keep the run's input (keys, pointer, gamepad) in the new\n"
           "                      file FILE, a replay of the run\n"
           "  --replay FILE       play a replay file's run again, headless or in a window\n"
           "  --autoplay=keys     the bot goes through every screen by the keyboard's\n"
           "                      focus alone (arrows and Enter), never the pointer\n"
           "  --scene NAME        start at scene NAME (for example GamePlayBus)\n"
           "  --prefs PATH        keep the saved progress in the file PATH\n"
           "  --content DIR       read the build list and levels from DIR\n"
           "  --windowed          open a window (the default)\n"
           "  --fullscreen        open full screen\n"
           "  --screensize WxH    window size, for example 1920x1080\n"
           "  --graphics LEVEL    graphics quality for this run: low, medium or high\n"
           "  --settings PATH     keep the window's settings and key bindings in the file PATH\n"
           "                      (default: $XDG_CONFIG_HOME/busgame/settings.json); the\n"
           "                      window, size and graphics options win over it for one run\n"
           "  --seed N            seed of the simulated ad network and the person's hand\n"
           "  --max-time SECONDS  stop after this much game time (headless default: 60 s,\n"
           "                      15 min with --autoplay=chaos, 10 h with another bot;\n"
           "                      a window has no limit)\n"
           "  --quiet             print only warnings, errors and the summary\n"
           "  --frame-stats       window: print the frames' logic and draw times at the end\n"
           "  --audio-out FILE    headless: record the game's sound to FILE, a new WAV file\n"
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

namespace {

// The parse as it goes: the options so far, and which of the window's options
// were given (they cannot go with --headless).
struct Parse {
    RunOptions o;
    // Each name must match its key in the tables below: the key is what the parser accepts, the
    // name is what the message shows.
    WindowOption windowed{"--windowed"}, fullscreen{"--fullscreen"}, screensize{"--screensize"},
        input_script{"--input-script"}, screenshots{"--screenshots"}, graphics{"--graphics"},
        settings{"--settings"};
};

// An option without a value, and what it sets.
using Flag = void (*)(Parse&);
// The table is built on the first call and kept. Each autoplay mode is a key of its own with its
// "=" part, so an unknown one such as "--autoplay=fast" finds nothing and is reported as an
// unknown option. Modes other than the plain bot set `autoplay` and their own field, so code that
// tests `autoplay` alone sees them all.
const std::map<std::string_view, Flag>& flags() {
    static const std::map<std::string_view, Flag> table{
        {"--headless", [](Parse& p) { p.o.headless = true; }},
        {"--autoplay", [](Parse& p) { p.o.autoplay = true; }},
        {"--autoplay=rules", [](Parse& p) { p.o.autoplay = true; }},
        {"--autoplay=reckless", [](Parse& p) { p.o.autoplay = p.o.reckless = true; }},
        {"--autoplay=person", [](Parse& p) { p.o.autoplay = p.o.person = true; }},
        {"--autoplay=chaos", [](Parse& p) { p.o.autoplay = p.o.chaos = true; }},
        {"--autoplay=everything", [](Parse& p) { p.o.autoplay = p.o.everything = true; }},
        {"--autoplay=keys", [](Parse& p) { p.o.autoplay = p.o.keys_only = true; }},
        {"--windowed",
         [](Parse& p) {
             p.o.fullscreen = false;
             // Tells a window the player asked for from one that is merely the default;
             // `fullscreen` is false in both cases.
             p.o.window_mode_given = true;
             p.windowed.given = true;
         }},
        {"--fullscreen",
         [](Parse& p) {
             p.o.fullscreen = true;
             p.o.window_mode_given = true;
             p.fullscreen.given = true;
         }},
        {"--quiet", [](Parse& p) { p.o.quiet = true; }},
        {"--frame-stats", [](Parse& p) { p.o.frame_stats = true; }},
    };
    return table;
}

std::string set_prefs(Parse& p, const std::string& v) {
    // Checked before it is stored, so a path the store would refuse ends the parse before a world
    // is made.
    if (const std::string problem = engine::PrefsStore::path_problem(v); !problem.empty())
        return "--prefs '" + shown(v) + "': " + problem;
    p.o.prefs = v;
    return {};
}

std::string set_screensize(Parse& p, const std::string& v) {
    // The numbers go straight into the options, and a bad size can leave one of them changed; the
    // parse then fails and hands out no options.
    if (!parse_size(v, p.o.width, p.o.height))
        return "--screensize needs WxH between 320x240 and 16384x16384, not '" + shown(v) + "'";
    p.screensize.given = true;
    p.o.size_given = true;
    return {};
}

std::string set_graphics(Parse& p, const std::string& v) {
    // Parsed only to check the word; the text itself is what the options keep.
    if (!desktop::parse_graphics_quality(v))
        return "--graphics needs low, medium or high, not '" + shown(v) + "'";
    p.o.graphics = v;
    p.graphics.given = true;
    return {};
}

std::string set_settings(Parse& p, const std::string& v) {
    if (const std::string problem = engine::PrefsStore::path_problem(v); !problem.empty())
        return "--settings '" + shown(v) + "': " + problem;
    p.o.settings = v;
    p.settings.given = true;
    return {};
}

std::string set_seed(Parse& p, const std::string& v) {
    if (!parse_number(v, p.o.seed)) return "--seed needs a whole number, not '" + shown(v) + "'";
    return {};
}

std::string set_max_time(Parse& p, const std::string& v) {
    double seconds = 0;
    // The finite test is needed because from_chars reads "inf" and "nan" as numbers. NaN would
    // pass the test against 0, and an infinite limit would never end a headless loop.
    if (!parse_number(v, seconds) || !std::isfinite(seconds) || seconds <= 0)
        return "--max-time needs a number of seconds above 0, not '" + shown(v) + "'";
    p.o.max_game_seconds = seconds;
    // Two places ask for this: default_time_limit leaves a given limit alone, and the windowed run
    // applies a limit only when one was given.
    p.o.max_time_given = true;
    return {};
}

// An option whose value is kept as given.
template <std::string RunOptions::*Field>
std::string keep(Parse& p, const std::string& v) {
    // The field is a template argument, so each use is a plain function of its own and fits the
    // pointer type Valued, which has no room for captured state.
    p.o.*Field = v;
    return {};
}

// An option with a value, and how it takes it: empty when taken, else what is
// wrong with the value.
using Valued = std::string (*)(Parse&, const std::string&);
// Not every value is judged here. The files of --record, --replay, --audio-out and --input-script
// wait for combination_problem, and --content and --scene are tried only when run_game loads them.
const std::map<std::string_view, Valued>& valued() {
    static const std::map<std::string_view, Valued> table{
        {"--scene", keep<&RunOptions::scene>},
        {"--record", keep<&RunOptions::record>},
        {"--replay", keep<&RunOptions::replay>},
        {"--audio-out", keep<&RunOptions::audio_out>},
        {"--content", keep<&RunOptions::content>},
        {"--input-script",
         [](Parse& p, const std::string& v) {
             p.o.input_script = v;
             p.input_script.given = true;
             return std::string();
         }},
        {"--screenshots",
         [](Parse& p, const std::string& v) {
             p.o.screenshot_dir = v;
             p.screenshots.given = true;
             return std::string();
         }},
        {"--prefs", set_prefs},
        {"--screensize", set_screensize},
        {"--graphics", set_graphics},
        {"--settings", set_settings},
        {"--seed", set_seed},
        {"--max-time", set_max_time},
    };
    return table;
}

std::string window_options_problem(const Parse& p) {
    // These are two different options, so the check for one given twice does not catch them.
    if (p.windowed.given && p.fullscreen.given)
        return "--windowed and --fullscreen cannot go together: choose one";
    // The window's own key map writes the keys every frame, over the person's.
    if (p.o.person && !p.o.headless) return "--autoplay=person plays headless only: add --headless";
    if (!p.o.headless) return {};
    // --screenshots is left out on purpose: with --input-script that option is refused here, and
    // without it input_script_problem refuses the screenshots.
    for (const WindowOption* w :
         {&p.windowed, &p.fullscreen, &p.screensize, &p.input_script, &p.graphics, &p.settings}) {
        if (w->given)
            return std::string("--headless cannot go with ") + w->name +
                   ": a headless run has no window";
    }
    return {};
}

std::string input_script_problem(const Parse& p) {
    if (p.screenshots.given && !p.input_script.given)
        return "--screenshots needs --input-script: only the script takes screenshots";
    if (!p.input_script.given) return {};
    // Read at the window's start; a pipe or a folder there would hang or fail it.
    std::error_code ec;
    // status follows links, so a link to a regular file passes. With the error code a missing file
    // gives a status to test instead of an exception.
    const auto status = std::filesystem::status(p.o.input_script, ec);
    if (std::filesystem::is_regular_file(status)) return {};
    return "--input-script '" + shown(p.o.input_script) +
           "': " + (std::filesystem::exists(status) ? "not a regular file" : "no such file");
}

// What is wrong with the options together, in the order a player meets it.
std::string combination_problem(const Parse& p, const std::vector<std::string>& args) {
    // The list is built in full before the loop looks at it, so all four checks run each time and
    // must cope with a mix that another one refuses. Their order here decides which problem is
    // told first.
    for (const std::string& problem : {window_options_problem(p), audio_out_problem(p.o),
                                       input_script_problem(p), replay_problem(p.o, args)}) {
        if (!problem.empty()) return problem;
    }
    return {};
}

// Must run after every option is read: --headless may come last on the line.
void default_time_limit(RunOptions& o) {
    if (o.max_time_given || !o.headless) return;
    // Chaos is tested first because it sets `autoplay` too and would otherwise get the ten hours
    // of the other bots. In seconds: 900 is 15 minutes, 36000 is 10 hours.
    o.max_game_seconds = o.chaos ? 900 : o.autoplay ? 36000 : 60;
}

}  // namespace

// Expects the arguments without the program's name, as main passes them. The result holds options
// only when the whole line was accepted.
ParseResult parse_options(const std::vector<std::string>& args) {
    Parse p;
    // Holds names without their "=" part, so "--autoplay --autoplay=keys" counts as the same
    // option given twice.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Answered as soon as it is met: "--help --bad" prints the help, while "--bad --help"
        // fails on the first argument. Exit code 0 makes main print to stdout.
        if (a == "--help" || a == "-h") return {std::nullopt, 0, help_text()};
        if (a == "--version") return {std::nullopt, 0, "busgame " BUSGAME_VERSION};
        // A second value would silently win over the first: say so instead.
        if (a.starts_with("--") && !given.insert(option_name(a)).second)
            return fail(shown(option_name(a)) + " is given twice: give it once");
        // The whole argument has to match a key, so a flag with an unexpected "=" part is not
        // taken for the plain one.
        if (const auto flag = flags().find(a); flag != flags().end()) {
            flag->second(p);
            continue;
        }
        // Values come only as the next argument: "--seed 5" works, while "--seed=5" matches no key
        // and is reported as unknown.
        const auto option = valued().find(a);
        if (option == valued().end()) return fail("unknown option '" + shown(a) + "'");
        if (i + 1 >= args.size()) return fail(shown(a) + " needs a value");
        // The index moves past the value, so the loop never reads it as an option. Whatever stands
        // there is taken, even a text that begins with "--".
        const std::string& v = args[++i];
        // An empty path or name never means "the default": that is what leaving
        // the option out is for.
        if (v.empty()) return fail(shown(a) + " needs a value, not an empty text");
        if (const std::string problem = option->second(p, v); !problem.empty())
            return fail(problem);
    }
    // Comes before the default limit is set, so the checks see only what the player gave.
    if (const std::string problem = combination_problem(p, args); !problem.empty())
        return fail(problem);
    default_time_limit(p.o);
    return {p.o, 0, {}};
}

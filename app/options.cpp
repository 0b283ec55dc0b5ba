#include "app/options.h"

#include <charconv>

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
    return {std::nullopt, 2, "busgame: " + why + "\nTry 'busgame --help'."};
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
           "  --scene NAME        start at scene NAME (for example GamePlayBus)\n"
           "  --prefs PATH        keep the saved progress in PATH\n"
           "  --content DIR       read the build list and levels from DIR\n"
           "  --windowed          open a window (the default)\n"
           "  --fullscreen        open full screen\n"
           "  --screensize WxH    window size, for example 1920x1080\n"
           "  --seed N            seed of the simulated ad network\n"
           "  --max-time SECONDS  stop a headless run after this much game time\n"
           "                      (default: 60 s, or 10 h with --autoplay)\n"
           "  --quiet             headless: print only the summary\n"
           "  --input-script FILE window: play scripted input (for tests)\n"
           "  --screenshots DIR   window: where scripted screenshots are written\n"
           "  --version           print the version\n"
           "  --help              print this help\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)what;
            return &args[++i];
        };
        if (a == "--help" || a == "-h") return {std::nullopt, 0, help_text()};
        if (a == "--version") return {std::nullopt, 0, "busgame " BUSGAME_VERSION};
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay" || a == "--autoplay=rules") {
            o.autoplay = true;
        } else if (a == "--autoplay=reckless") {
            o.autoplay = true;
            o.reckless = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--scene" || a == "--prefs" || a == "--content" || a == "--input-script" ||
                   a == "--screenshots" || a == "--screensize" || a == "--seed" ||
                   a == "--max-time") {
            const std::string* v = value(a.c_str());
            if (!v) return fail(a + " needs a value");
            if (a == "--scene") o.scene = *v;
            if (a == "--prefs") o.prefs = *v;
            if (a == "--content") o.content = *v;
            if (a == "--input-script") o.input_script = *v;
            if (a == "--screenshots") o.screenshot_dir = *v;
            if (a == "--screensize" && !parse_size(*v, o.width, o.height)) {
                return fail("--screensize needs WxH between 320x240 and 16384x16384, not '" + *v +
                            "'");
            }
            if (a == "--seed" && !parse_number(*v, o.seed)) {
                return fail("--seed needs a whole number, not '" + *v + "'");
            }
            if (a == "--max-time" &&
                (!parse_number(*v, o.max_game_seconds) || o.max_game_seconds <= 0)) {
                return fail("--max-time needs a number of seconds above 0, not '" + *v + "'");
            }
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (!o.autoplay && !o.max_time_given) o.max_game_seconds = 60;
    return {o, 0, {}};
}

/*
 * Reads a text script of timed player actions into a list of commands and hands them out as the
 * clock reaches them. Each line loses its comment, may give a time, and then goes by its verb to a
 * small parser that checks the arguments. Those parsers throw LineError, which parse turns into a
 * message with the line number, so nothing of a faulty script is kept. take_due then walks the
 * list once, relying on the time order that parse enforces.
 */
#include "desktop/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "desktop/render_quality.h"
#include "engine/outside_file.h"
#include "engine/printable.h"

namespace desktop {

namespace {

// Returns a view into the same text, so the text must outlive it. The carriage return is among the
// blanks, which lets files with CRLF line ends parse.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word of `rest`.
std::string_view next_word(std::string_view& rest) {
    rest = trim(rest);
    const auto end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    // What remains is trimmed too, so callers can test rest.empty() to learn whether anything
    // follows. Once the text is used up, further calls give empty words.
    rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
    return word;
}

// The whole word has to be a finite number: "12px", "nan" and an empty word all give no value.
// from_chars ignores the locale, so the decimal sign is a point everywhere; it also takes no
// leading plus.
std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Carries only what is wrong; the parsers do not know their line, so parse adds its number when it
// catches this.
struct LineError {
    std::string text;
};

}  // namespace

// Gives the first problem found as a full message, or an empty string for a usable name. An empty
// name is not reported here; named() refuses that before it calls this. The limit counts bytes,
// not characters.
std::string screenshot_name_problem(std::string_view name) {
    const std::string shown = "screenshot '" + engine::printable(name) + "'";
    if (name == "." || name == "..")
        return shown + " names no file; give a file name such as menu.png";
    if (name.find('/') != std::string_view::npos)
        return shown +
               ": give a file name without a folder (such as menu.png); the screenshot "
               "folder is --screenshots";
    if (name.size() > kMaxScreenshotNameBytes)
        return shown + ": the file name is " + std::to_string(name.size()) + " bytes, at most " +
               std::to_string(kMaxScreenshotNameBytes);
    for (const char c : name) {
        // Where plain char is signed, the bytes of UTF-8 letters are negative and would pass for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return shown + ": a file name without control characters";
    }
    return {};
}

namespace {

using Kind = ScriptCommand::Kind;

// One parser a verb, each given the rest of the line after its verb; each throws
// LineError.
ScriptCommand named(Kind kind, std::string_view verb, std::string_view rest) {
    // The rest of the line is the argument as a whole, so button names and typed text may contain
    // spaces.
    if (rest.empty()) throw LineError{"'" + engine::printable(verb) + "' needs an argument"};
    if (kind == Kind::Screenshot) {
        if (const std::string problem = screenshot_name_problem(rest); !problem.empty())
            throw LineError{problem};
    }
    ScriptCommand c;
    c.kind = kind;
    c.argument = std::string(rest);
    return c;
}

ScriptCommand key(std::string_view rest) {
    // Splits at the last blank, not the first, because SDL key names may hold spaces: "Left Shift
    // down" gives the key "Left Shift" and the state "down".
    const auto last = rest.find_last_of(" \t");
    if (last == std::string_view::npos)
        throw LineError{"write 'key <name> down' or 'key <name> up'"};
    const std::string_view state = rest.substr(last + 1);
    if (state != "down" && state != "up")
        throw LineError{"key state '" + engine::printable(state) + "' is neither down nor up"};
    ScriptCommand c;
    c.kind = Kind::Key;
    c.argument = std::string(trim(rest.substr(0, last)));
    c.down = state == "down";
    return c;
}

ScriptCommand pointer(std::string_view rest) {
    const std::string_view action = next_word(rest);
    // Missing numbers come back empty rather than failing here, so a wrong action is reported
    // first and a wrong count or value gets the usage message. Anything left after y is refused as
    // well.
    const auto x = number(next_word(rest));
    const auto y = number(next_word(rest));
    if (action != "down" && action != "up" && action != "move")
        throw LineError{"pointer action '" + engine::printable(action) +
                        "' is not down, up or move"};
    if (!x || !y || !rest.empty())
        throw LineError{"write 'pointer " + engine::printable(action) + " <x> <y>'"};
    ScriptCommand c;
    c.kind = Kind::Pointer;
    c.pointer = action == "down" ? PointerAction::Down
                : action == "up" ? PointerAction::Up
                                 : PointerAction::Move;
    c.position = {static_cast<float>(*x), static_cast<float>(*y)};
    return c;
}

ScriptCommand drag(std::string_view rest) {
    const auto dx = number(next_word(rest));
    const auto dy = number(next_word(rest));
    if (!dx || !dy || !rest.empty()) throw LineError{"write 'drag <dx> <dy>'"};
    ScriptCommand c;
    c.kind = Kind::Drag;
    // Unlike a pointer command's position, this is an offset, and it may be negative.
    c.position = {static_cast<float>(*dx), static_cast<float>(*dy)};
    return c;
}

ScriptCommand window(std::string_view rest) {
    if (rest != "focus-lost" && rest != "focus-gained" && rest != "minimize" && rest != "restore")
        throw LineError{"window event '" + engine::printable(rest) +
                        "' is not focus-lost, focus-gained, minimize or restore"};
    ScriptCommand c;
    c.kind = Kind::Window;
    c.argument = std::string(rest);
    return c;
}

ScriptCommand graphics(std::string_view rest) {
    // Checked while parsing, so that a misspelt quality stops the script before the run instead of
    // halfway through it. The command keeps the name, not the parsed value.
    if (!parse_graphics_quality(rest))
        throw LineError{"graphics quality '" + engine::printable(rest) +
                        "' is not low, medium or high"};
    ScriptCommand c;
    c.kind = Kind::Graphics;
    c.argument = std::string(rest);
    return c;
}

ScriptCommand bare(Kind kind, std::string_view verb, std::string_view rest) {
    if (!rest.empty()) throw LineError{"'" + std::string(verb) + "' takes no argument"};
    ScriptCommand c;
    c.kind = kind;
    return c;
}

// One command without its time; throws LineError.
ScriptCommand parse_command(std::string_view rest) {
    const std::string_view verb = next_word(rest);
    if (verb == "click") return named(Kind::Click, verb, rest);
    if (verb == "press") return named(Kind::Press, verb, rest);
    if (verb == "type") return named(Kind::Type, verb, rest);
    if (verb == "screenshot") return named(Kind::Screenshot, verb, rest);
    if (verb == "key") return key(rest);
    if (verb == "pointer") return pointer(rest);
    if (verb == "drag") return drag(rest);
    if (verb == "window") return window(rest);
    if (verb == "graphics") return graphics(rest);
    if (verb == "release") return bare(Kind::Release, verb, rest);
    if (verb == "quit") return bare(Kind::Quit, verb, rest);
    throw LineError{"unknown command '" + engine::printable(verb) +
                    "' (click, press, drag, release, key, pointer, type, screenshot, window, "
                    "graphics, quit)"};
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    InputScript script;
    // Carried from line to line: a line without "at" takes the time of the one before, and lines
    // ahead of the first "at" run at 0.
    double time = 0;
    int line_number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        ++line_number;
        std::string_view line = raw;
        // The comment is cut before anything else is read, so an argument cannot contain '#':
        // "type a#b" types "a".
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        try {
            std::string_view rest = line;
            // The blank after "at" is part of the test, so a verb that merely begins with those
            // letters is not taken for a time.
            if (line.substr(0, 3) == "at " || line.substr(0, 3) == "at\t") {
                next_word(rest);
                const std::string_view when = next_word(rest);
                const auto at = number(when);
                if (!at || *at < 0)
                    throw LineError{"'" + engine::printable(when) + "' is not a time in seconds"};
                // Only an earlier time is refused; an equal one is fine and keeps the order of the
                // lines.
                if (*at < time) {
                    std::ostringstream msg;
                    msg << "time " << *at << " is before the previous line's " << time
                        << "; keep the lines in time order";
                    throw LineError{msg.str()};
                }
                time = *at;
            }
            ScriptCommand c = parse_command(rest);
            c.at = time;
            c.line = line_number;
            script.commands_.push_back(std::move(c));
        } catch (const LineError& e) {
            error = "input script line " + std::to_string(line_number) + ": " + e.text;
            // The first bad line ends the parse, and the commands gathered so far are dropped with
            // the script.
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path,
                                             std::string& error) {
    // A failed read returns with the error that the reader set; only parse errors get the path put
    // in front below.
    const auto text = engine::read_outside_file(path, {"the input script", kMaxBytes}, error);
    if (!text) return std::nullopt;
    auto script = parse(*text, error);
    if (!script) error = engine::printable_path(path) + ": " + error;
    return script;
}

// Each command is handed out once, since next_ only moves forward. With commands at 0.5, 1.0 and
// 2.5, a first call at 1.0 gives two and leaves next_ at 2. A long frame may deliver several at
// once, and the loop can stop at the first later time because the list is in time order.
std::vector<ScriptCommand> InputScript::take_due(double now) {
    std::vector<ScriptCommand> due;
    // The clock's rounding: a command at 1.0 s is due after 60 frames of 1/60 s.
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-6) {
        due.push_back(commands_[next_++]);
    }
    return due;
}

}  // namespace desktop

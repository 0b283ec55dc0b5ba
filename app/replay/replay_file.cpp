/*
 * Turns a recorded run into lines of text and back, and moves that text to and from disk. Parsing
 * goes through one Lines cursor: the header lines in a fixed order, then the events until the text
 * ends. The helpers report trouble as a string, where empty means success, and the first one that
 * isn't empty stops the parse and gets the current line number. The writing and reading halves
 * mirror each other, so a change to a line's form has to be made in both.
 */
#include "app/replay/replay_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/std_compat.h"

namespace replay {

namespace {

// A file this big is no replay (an hour of a person's play is far smaller).
constexpr std::size_t kMaxBytes = 64u << 20;
// 60 frames a second for 24 hours makes 5184000; that count is still accepted, one more is
// refused.
constexpr std::int64_t kMaxFrames = std::int64_t{60} * 60 * 60 * 24;  // a day of play

// Nine significant digits are enough to tell any two floats apart: 0.1f becomes 0.100000001 and
// reads back to the same bits.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

std::string event_text(const desktop::InputEvent& e) {
    using Kind = desktop::InputEvent::Kind;
    switch (e.kind) {
        case Kind::Key:
            return std::string("key ") + (e.down ? "down " : "up ") + e.key;
        case Kind::PointerDown:
            return "pointer down " + number(e.at.x) + " " + number(e.at.y);
        case Kind::PointerUp:
            return "pointer up " + number(e.at.x) + " " + number(e.at.y);
        case Kind::PointerMove:
            return "pointer move " + number(e.at.x) + " " + number(e.at.y);
        case Kind::Text:
            // JSON escapes a line break inside the typed text, which keeps the event on one line.
            // The replace handler puts a substitute character where the text is not valid UTF-8;
            // the default handler would throw.
            return "text " + nlohmann::json::array({e.key, e.text})
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        case Kind::Pad: {
            std::string out = "pad";
            for (const float a : e.pad.axes) out += " " + number(a);
            out += " ";
            for (const bool b : e.pad.buttons) out += b ? '1' : '0';
            return out;
        }
    }
    return {};
}

// The words are views into `line`, not copies, so they live only as long as its text; parse_event
// also uses their addresses to find offsets. Runs of spaces count as one separator.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        // Trailing spaces leave nothing between start and i, and must not add an empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool read_number(std::string_view text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be the number: "12x" stops at the x and fails, although `out` already
    // holds 12 by then.
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

bool read_float(std::string_view text, float& out) {
    // from_chars also accepts "inf" and "nan", which are no use as a position or an axis.
    return read_number(text, out) && std::isfinite(out);
}

std::optional<desktop::InputEvent> parse_text(std::string_view rest, std::string& why) {
    // With exceptions off, bad JSON gives a discarded value, which is not an array and so fails
    // the check below.
    const nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
    if (j.is_array() && j.size() == 2 && j[0].is_string() && j[1].is_string())
        return desktop::InputEvent::typed(j[0].get<std::string>(), j[1].get<std::string>());
    why = "a text event is [\"field\", \"text\"] in JSON";
    return std::nullopt;
}

std::optional<desktop::InputEvent> parse_pointer(const std::vector<std::string_view>& w,
                                                 std::string& why) {
    using desktop::InputEvent;
    engine::Vec2 p{};
    if (!read_float(w[2], p.x) || !read_float(w[3], p.y)) {
        why = "a pointer needs two numbers, x and y";
        return std::nullopt;
    }
    if (w[1] == "down") return InputEvent::pointer(InputEvent::Kind::PointerDown, p);
    if (w[1] == "up") return InputEvent::pointer(InputEvent::Kind::PointerUp, p);
    if (w[1] == "move") return InputEvent::pointer(InputEvent::Kind::PointerMove, p);
    why = "a pointer goes down, up or moves";
    return std::nullopt;
}

std::optional<desktop::InputEvent> parse_pad(const std::vector<std::string_view>& w,
                                             std::string& why) {
    desktop::PadState pad;
    for (std::size_t a = 0; a < desktop::kPadAxisCount; ++a) {
        // read_float has to refuse NaN first, because a NaN compared with 1 is false and would
        // pass the range test.
        if (!read_float(w[1 + a], pad.axes[a]) || std::fabs(pad.axes[a]) > 1) {
            why = "a pad's axes are numbers from -1 to 1";
            return std::nullopt;
        }
    }
    const std::string_view bits = w.back();
    if (bits.size() != desktop::kPadButtonCount ||
        bits.find_first_not_of("01") != std::string_view::npos) {
        why = "a pad's buttons are " + std::to_string(desktop::kPadButtonCount) + " 0s and 1s";
        return std::nullopt;
    }
    for (std::size_t b = 0; b < bits.size(); ++b) pad.buttons[b] = bits[b] == '1';
    return desktop::InputEvent::pads(pad);
}

// One event line after its frame; empty `why` when it reads.
std::optional<desktop::InputEvent> parse_event(std::string_view rest, std::string& why) {
    const std::vector<std::string_view> w = words(rest);
    // Cuts "text " (5 characters) off the raw line instead of using the words, so that repeated
    // spaces inside the JSON strings survive.
    if (w.size() >= 2 && w[0] == "text") return parse_text(rest.substr(5), why);
    if (w.size() >= 3 && w[0] == "key" && (w[1] == "down" || w[1] == "up")) {
        // The key's name is the rest of the line: SDL names have spaces ("Left Shift").
        // From the name's own first word, not the first place its text shows up:
        // a key "p" is also in "up".
        const auto at = static_cast<std::size_t>(w[2].data() - rest.data());
        // In "key up p" the name starts at offset 7, while a search for "p" would stop at 5.
        return desktop::InputEvent::key_event(std::string(rest.substr(at)), w[1] == "down");
    }
    if (w.size() == 4 && w[0] == "pointer") return parse_pointer(w, why);
    // The exact word counts here and for the pointer are what let the two parsers index `w`
    // without checks: "pad", one word per axis, then the buttons as a single word.
    if (w.size() == 2 + desktop::kPadAxisCount && w[0] == "pad") return parse_pad(w, why);
    why = "not an event (key down|up NAME, pointer down|up|move X Y, pad ..., text [...])";
    return std::nullopt;
}

// The file's lines one by one, counted from 1.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        // The last line may lack its newline: find then gives npos, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    // The next line is "NAME value": its value.
    bool header(std::string_view name, std::string_view& value) {
        // The line is used up even when its name doesn't match, so number() points at the
        // offending line.
        std::string_view line;
        if (!next(line) || !line.starts_with(name) || line.size() <= name.size() ||
            line[name.size()] != ' ')
            return false;
        value = line.substr(name.size() + 1);
        return true;
    }
    int number() const { return std::max(number_, 1); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

bool read_window(std::string_view v, ReplayFile& f) {
    const auto wh = words(v);
    return wh.size() == 2 && read_number(wh[0], f.width) && read_number(wh[1], f.height) &&
           f.width >= 320 && f.height >= 240 && f.width <= 16384 && f.height <= 16384;
}

// Everything before the events; what is wrong, or empty.
std::string read_header(Lines& lines, ReplayFile& f) {
    std::string_view v;
    if (!lines.header("busgame-replay", v)) return "not a busgame replay (no 'busgame-replay 1')";
    // Compared as text, so "01" is not version 1. The message quotes at most 20 characters of
    // whatever stood there.
    if (v != std::to_string(kFormatVersion))
        return "replay format " + std::string(v.substr(0, 20)) + ", this game reads " +
               std::to_string(kFormatVersion);
    if (!lines.header("seed", v) || !read_number(v, f.seed)) return "needs 'seed N'";
    if (!lines.header("scene", v) || v.empty()) return "needs 'scene NAME'";
    f.scene = std::string(v);
    if (!lines.header("window", v) || !read_window(v, f))
        return "needs 'window W H' between 320 240 and 16384 16384";
    if (!lines.header("save", v)) return "needs 'save' with the save's text, or 'save none'";
    // "none" is not valid JSON, so it can't be confused with a real save. The save is only checked
    // for syntax and then kept exactly as written.
    if (v != "none") {
        if (!nlohmann::json::accept(v)) return "the save is not one line of JSON";
        f.save = std::string(v);
    }
    // The count has to be known before the events, because read_event checks each frame against
    // it.
    if (!lines.header("frames", v) || !read_number(v, f.frames) || f.frames < 0 ||
        f.frames > kMaxFrames)
        return "needs 'frames N' with N from 0 to " + std::to_string(kMaxFrames);
    std::string_view line;
    if (!lines.next(line) || line != "events") return "needs 'events' before the events";
    return {};
}

// One event line; what is wrong, or empty.
std::string read_event(std::string_view line, ReplayFile& f) {
    const std::size_t space = line.find(' ');
    TimedEvent t;
    if (space == std::string_view::npos || !read_number(line.substr(0, space), t.frame))
        return "an event starts with its frame number";
    // A run of 0 frames may still have events at frame 0: InputRecorder stamps them so when input
    // arrives before its first inject().
    if (t.frame < 0 || t.frame >= std::max<std::int64_t>(f.frames, 1))
        return "frame " + std::to_string(t.frame) + " is outside the run's " +
               std::to_string(f.frames) + " frames";
    // Equal frames are fine and keep their order in the file; ReplayPlayer depends on frames not
    // going back.
    if (!f.events.empty() && t.frame < f.events.back().frame) return "frames never go back";
    std::string why;
    auto e = parse_event(line.substr(space + 1), why);
    if (!e) return why;
    t.event = std::move(*e);
    f.events.push_back(std::move(t));
    return {};
}

std::string read_events(Lines& lines, ReplayFile& f) {
    std::string_view line;
    while (lines.next(line)) {
        // Blank lines are skipped but still counted, so later errors keep the right line number.
        // Among the header lines a blank one is an error.
        if (line.empty()) continue;
        if (std::string why = read_event(line, f); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string ReplayFile::text() const {
    std::string out = "busgame-replay " + std::to_string(kFormatVersion) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "scene " + scene + "\n";
    out += "window " + std::to_string(width) + " " + std::to_string(height) + "\n";
    // The save's text must already be a single line, since the reader takes one line for each
    // header entry.
    out += "save " + (save ? *save : std::string("none")) + "\n";
    out += "frames " + std::to_string(frames) + "\n";
    out += "events\n";
    for (const TimedEvent& t : events)
        out += std::to_string(t.frame) + " " + event_text(t.event) + "\n";
    return out;
}

std::optional<ReplayFile> ReplayFile::parse(std::string_view text, std::string& error) {
    Lines lines(text);
    ReplayFile f;
    // Exactly 64 MiB (67108864 bytes) still passes. Each later step runs only while `why` is
    // empty, so the first problem is the one reported.
    std::string why = text.size() > kMaxBytes ? "the file is larger than any replay" : "";
    if (why.empty()) why = read_header(lines, f);
    if (why.empty()) why = read_events(lines, f);
    if (why.empty()) return f;
    error = "replay line " + std::to_string(lines.number()) + ": " + why;
    return std::nullopt;
}

std::optional<ReplayFile> ReplayFile::load(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The error_code overloads return false instead of throwing; exists() then tells a missing
    // path from a directory or the like.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "replay '" + path.string() +
                "': " + (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
        error = "replay '" + path.string() + "' cannot be read";
        return std::nullopt;
    }
    auto f = parse(bytes.str(), error);
    if (!f) error = "replay '" + path.string() + "': " + error;
    return f;
}

std::string write_new_file(const std::filesystem::path& path, const std::string& text) {
    // O_EXCL together with O_CREAT makes checking and creating one step: if anything is at `path`,
    // even a dangling symlink, open fails with EEXIST.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal can interrupt write before it has taken a byte; that is no error, so the same
        // part is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is copied before close, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            return why;
        }
        // write may take fewer bytes than asked, so the next round goes on from what is done.
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so success is not certain until it
    // returns 0.
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

}  // namespace replay

#pragma once
// A test-only script of player actions for a window run, one command a line,
// timed on the game's unscaled clock (World time, which runs on while game time
// is frozen or the app is paused, so a script can close a full-screen ad):
//
//     # a comment; blank lines are skipped
//     at 0.5 screenshot menu.png       # a new PNG in the screenshot folder
//     at 1.0 click PlayButton          # press and release on the named button
//     at 1.0 click @ad-close           # the close button of the full-screen test ad
//     key Left down                    # no "at": the time of the line before
//     at 2.5 key Left up               # SDL key names: Left, Space, H, Escape, ...
//     at 3.0 pointer down 640 360      # pointer down / up / move at window pixels
//     at 3.2 press Accelerator         # pointer down on the named widget, held
//     at 3.4 drag 80 0                 # the held pointer moves by window pixels
//     at 3.9 release                   # the pointer comes up where it is
//     at 3.1 type Alice                # text typed into the field being edited
//     at 3.5 window focus-lost         # also focus-gained, minimize, restore
//     at 3.6 graphics high             # the drawing's quality from the next frame: low, medium,
//     high at 4.0 quit
//
// `click <name>` acts through the pointer, like a player: it presses at the centre
// of the active button of that object name and releases one frame later, so a
// button that is covered, or that cannot be pressed, is not clicked (the run
// reports it). `press <name>` goes down at the centre of the active button or
// dial of that object name and stays down until `release` (or a `pointer up`), so
// a held control (a pedal, a wheel being turned) can be driven. `@ad-close`, `@consent-accept` and
// `@consent-refuse` name the window's own buttons on the test ads. Times never go back; lines with
// equal times run in their order.
// A screenshot is a single file name inside the screenshot folder, and never
// replaces a file already there (the run reports it instead).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace desktop {

enum class PointerAction { Down, Up, Move };

struct ScriptCommand {
    enum class Kind {
        Click,
        Key,
        Pointer,
        Press,
        Drag,
        Release,
        Type,
        Screenshot,
        Window,
        Graphics,
        Quit
    };
    Kind kind = Kind::Quit;
    double at = 0;
    int line = 0;
    // click, press: object name; key: key name; type: text; screenshot: file;
    // window: event; graphics: the quality's name
    std::string argument;
    bool down = false;  // key
    PointerAction pointer = PointerAction::Move;
    engine::Vec2 position{};  // pointer: where; drag: by how much
};

// A screenshot's name is one file name inside the screenshot folder: no folder
// part, no "." or "..", no control characters, at most 255 bytes. What is wrong
// with `name`, or empty.
inline constexpr std::size_t kMaxScreenshotNameBytes = 255;
std::string screenshot_name_problem(std::string_view name);

class InputScript {
public:
    // `error` names the line and what is wrong with it when the result is empty.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    // Real scripts are a few kilobytes: a bigger file is refused before it is read.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The commands due at `now` that were not taken yet, in script order.
    std::vector<ScriptCommand> take_due(double now);
    bool finished() const { return next_ == commands_.size(); }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace desktop

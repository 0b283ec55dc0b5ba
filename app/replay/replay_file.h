#pragma once
// A run's input, kept in a small text file that plays the run again to the same
// story, bit for bit: the game runs on its own clock, one 1/60 s frame after the
// other, and the file holds everything from outside that the run depended on.
//
//     busgame-replay 1                  format and version
//     seed 11                           the run's --seed (ad network, chaos player)
//     scene GamePlayBus                 where it started
//     window 1280 720                   the size the UI was laid out and pressed at
//     save {"checksum":...}             the save it started from, on one line
//                                       ("save none": a new player's)
//     frames 54000                      how many frames it ran
//     events
//     0 key down Up                     frame, then what the hands did in it, in order:
//     31 pointer down 640 360           key down|up NAME (SDL key names), pointer
//     32 pointer up 640 360             down|up|move X Y (window pixels), pad and six
//     90 pad 0 0 0 0 0 1 00000000000000 axes then fourteen buttons (0/1), or
//     95 text ["Name Field","Ana"]      text ["FIELD","TEXT"] (JSON): an edit ended
//
// Numbers are written so that they read back to the same float. Frames never go
// back. A file that breaks any of this is refused with its line and what is wrong.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/input_event.h"

namespace replay {

inline constexpr int kFormatVersion = 1;

struct TimedEvent {
    std::int64_t frame = 0;
    desktop::InputEvent event;
};

struct ReplayFile {
    std::uint64_t seed = 1;
    std::string scene;
    int width = 1280;
    int height = 720;
    std::optional<std::string> save;  // the prefs file's text; none: no save yet
    std::int64_t frames = 0;
    std::vector<TimedEvent> events;

    std::string text() const;
    // `error` says which line is wrong and how when the result is empty.
    static std::optional<ReplayFile> parse(std::string_view text, std::string& error);
    static std::optional<ReplayFile> load(const std::filesystem::path& path, std::string& error);
};

// Writes `text` to a new file at `path`; never over anything already there.
// Empty on success, else why not.
std::string write_new_file(const std::filesystem::path& path, const std::string& text);

}  // namespace replay

#pragma once
// Reading a file the game did not write itself: content, input scripts,
// configuration. One reader for all of them, so that no path given on the
// command line or found in a folder can hang the game or fill its memory:
//
// - only a regular file is opened (a link to one is followed); a named pipe,
//   a device, a socket or a folder at the name is refused by what it is,
//   before anything opens it, and never waited on;
// - a file over the caller's size cap is refused by its size, not read, and a
//   file that grows while it is read is cut off at the cap, not taken in;
// - the error is one line naming the file (printable, shortened) and saying
//   what is wrong with it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct OutsideFile {
    // What the file is, for the error ("the level file", "the input script").
    std::string_view what;
    std::size_t max_bytes = std::size_t{4} << 20;
};

// The whole content, or nothing with `error` set.
std::optional<std::string> read_outside_file(const std::filesystem::path& path,
                                             const OutsideFile& kind, std::string& error);

}  // namespace engine

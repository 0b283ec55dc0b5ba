#pragma once
// Text from outside (a name typed on the command line, a path, a line of a
// script) as it may go into a log line or onto a terminal: control characters
// (ESC, BEL, a newline, the C1 range) and bytes that are not UTF-8 become '?',
// and a long text is shortened, so that a name can neither drive the terminal
// nor bury the line it is in.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kShownTextBytes = 80;
inline constexpr std::size_t kShownPathBytes = 160;

// Length of the well-formed UTF-8 sequence at the start of `s` (Unicode table
// 3-7: no overlong forms, no surrogates, nothing above U+10FFFF), 0 if none.
std::size_t utf8_sequence_length(std::string_view s);

// At most `max_bytes` of it (whole characters), then "...".
std::string printable(std::string_view text, std::size_t max_bytes = kShownTextBytes);
// A path keeps its start and its file name: the middle goes first.
std::string printable_path(const std::filesystem::path& path,
                           std::size_t max_bytes = kShownPathBytes);

}  // namespace engine

#pragma once
// The prefs file, format version 1. A JSON object, members in byte order,
// two-space indentation, one entry per line:
//
//   {
//     "checksum": "fnv1a64:70e08bcfb20dc117",
//     "floats": {
//       "MY_Sound": "1",
//       "MY_music": "0.5"
//     },
//     "format": "busgame-prefs",
//     "ints": {
//       "TotalCash": 500,
//       "TotalCash_Diomnd": 100,
//       "UnlockLevel3": 1
//     },
//     "strings": {
//       "PlayerName": "Ana"
//     },
//     "version": 1
//   }
//
// - "ints" hold JSON integers in the range of a 32-bit int.
// - "floats" hold text: the shortest decimal that reads back as the very same
//   32-bit float ("0.1", "-0", "1e-45", "3.4028235e+38", "inf"), or
//   "nan:0x7fc00000" with the bits of a NaN, so that every float round-trips
//   bit for bit. JSON numbers are not used for floats: readers parse them as
//   doubles, and inf / NaN have no JSON form.
// - A key lives in exactly one of the three sections.
// - "checksum" is FNV-1a 64 (offset basis 0xcbf29ce484222325, prime
//   0x100000001b3) over the canonical payload, as 16 lowercase hex digits:
//     {"floats":{...},"format":"busgame-prefs","ints":{...},"strings":{...},"version":1}
//   that is the object without "checksum", with no whitespace, members and keys
//   in byte order, and strings escaped only where JSON requires it: quote and
//   backslash as \" and \\, control bytes as \b \f \n \r \t or \u00xx
//   (lowercase hex); everything else is raw UTF-8.
//   The reader rebuilds the canonical payload from the values it decoded, so
//   layout is free but every key, type and value is covered. Any other member,
//   a missing member, or another "format" or "version" is an error.
// - Text that is not valid UTF-8 (key or string value) is written with U+FFFD
//   in place of each bad sequence.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

inline constexpr int kPrefsFormatVersion = 1;

std::string encode_prefs_file(const PrefsValues& values);

struct PrefsDecodeResult {
    PrefsValues values;
    std::string error;  // what is wrong with the file, in words for the log; empty when valid
    // A prefs file of a later format version: not damaged, only not ours to read.
    bool newer_version = false;
    bool ok() const { return error.empty(); }
};

// Never throws, whatever the bytes.
PrefsDecodeResult decode_prefs_file(std::string_view text);

// Whether `text` is, or was cut from, a file of this format, valid or not: it
// opens as every written file opens, up to the checksum's "fnv1a64:", or it
// names the format ("format": "busgame-prefs"), whatever the spacing. A file
// cut shorter than that opening cannot be told from any other file.
bool looks_like_prefs_file(std::string_view text);

std::uint64_t fnv1a64(std::string_view bytes);
std::string float_to_prefs_text(float value);
// False unless the whole text reads as a 32-bit float: a decimal or "inf" text
// within float range, or a NaN in the "nan:0x<8 hex digits>" form.
bool float_from_prefs_text(std::string_view text, float& out);

}  // namespace engine

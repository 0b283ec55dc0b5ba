/*
 * Turns preference values into a checksummed JSON text and back. Encoding writes each key and
 * value once as a JSON piece, joins the pieces compactly to compute the checksum, then joins them
 * again with line breaks for the file. Decoding checks the nesting, parses, checks the members,
 * reads the sections into one map and rebuilds the compact form from that map to compare
 * checksums. The checksum therefore covers the values and not the file's spacing, and any change
 * to the compact form makes existing files fail to load.
 */
#include "engine/prefs/prefs_file_format.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "engine/printable.h"
#include "engine/std_compat.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The format name and the checksum prefix are also spelled out as literals in
// looks_like_prefs_file() and in an error text of check_members(); they have to change together.
constexpr std::string_view kFormatName = "busgame-prefs";
constexpr std::string_view kChecksumPrefix = "fnv1a64:";
constexpr std::string_view kNanPrefix = "nan:0x";
constexpr const char* kSections[] = {"ints", "floats", "strings"};
// A save file nests two levels (the document, its sections). The parser builds
// a node per level, so a file of a million "[" would cost gigabytes: deeper
// files are refused before parsing.
constexpr int kMaxNesting = 8;

bool is_valid_utf8(std::string_view s) {
    while (!s.empty()) {
        if (static_cast<unsigned char>(s[0]) < 0x80) {
            s.remove_prefix(1);
            continue;
        }
        const std::size_t n = utf8_sequence_length(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

// Replaces each byte that starts no valid sequence with U+FFFD and moves on by one byte, so good
// text after a bad byte survives: 'a', 0xFF, 'b' (3 bytes) becomes 'a', U+FFFD, 'b' (5 bytes).
std::string valid_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    while (!s.empty()) {
        const std::size_t n = utf8_sequence_length(s);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            s.remove_prefix(1);
        } else {
            out.append(s.substr(0, n));
            s.remove_prefix(n);
        }
    }
    return out;
}

// ---- writing: the canonical payload and the file share these ----

void append_json_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run of bytes copied as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // JSON requires escapes only for control characters, the quote and the backslash;
        // multi-byte UTF-8 stays in the plain run. For a"b the run "a" is copied at the quote,
        // `plain` moves to 2, and "b" is copied after the loop.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
    }
    out.append(s.substr(plain));
    out += '"';
}

// For string values, which are repaired here as they are written. The checksum is computed over
// the repaired text, so it still matches when the file is read back.
void append_text(std::string& out, std::string_view s) {
    if (is_valid_utf8(s)) {
        append_json_string(out, s);
    } else {
        append_json_string(out, valid_utf8(s));
    }
}

// Floats are written as JSON strings, so the JSON parser never rounds them through a double, and
// NaN and infinity, which JSON numbers lack, can be stored. The longest int, -2147483648, takes 11
// characters of the buffer.
void append_value(std::string& out, const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        char buf[16];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
    } else if (const float* f = std::get_if<float>(&value)) {
        append_json_string(out, float_to_prefs_text(*f));
    } else {
        append_text(out, std::get<std::string>(value));
    }
}

using Entry = PrefsValues::value_type;
// The entries of one type, in key order, each key and value already written as
// JSON: the canonical payload and the file are made of the same pieces, so each
// is escaped and each float formatted once, not once per document.
struct Sections {
    explicit Sections(const PrefsValues& values) {
        text.reserve(values.size() * 32);
        for (const Entry& e : values) {
            Piece p;
            p.begin = text.size();
            append_json_string(text, e.first);
            p.key_end = text.size();
            append_value(text, e.second);
            p.end = text.size();
            // The variant index picks the list. document() counts on 0 being int, 1 float and 2
            // string, so reordering the variant's types would put values in the wrong sections.
            by_type[e.second.index()].push_back(p);
        }
    }
    // Offsets into `text`, not views, because `text` may reallocate while it grows. The key is
    // [begin, key_end) and the value [key_end, end): key a with int 5 is stored as "a"5, giving 0,
    // 3 and 4.
    struct Piece {
        std::size_t begin, key_end, end;
    };
    std::string text;
    std::vector<Piece> by_type[std::variant_size_v<PrefsValue>];
};

// `kCompact` gives the canonical payload, `kPretty` the file.
struct Layout {
    std::string_view newline, indent, colon;
};
constexpr Layout kCompact{"", "", ":"};
constexpr Layout kPretty{"\n", "  ", ": "};

// Joins the pieces of one type into an object. Entries sit two levels deep, hence the double
// indent. The closing line break is written only after an entry, so an empty section is {} in both
// layouts.
void append_section(std::string& out, const Sections& sections, std::size_t type,
                    const Layout& layout) {
    out += '{';
    bool first = true;
    const std::string_view text = sections.text;
    for (const Sections::Piece& p : sections.by_type[type]) {
        if (!first) out += ',';
        first = false;
        out += layout.newline;
        out += layout.indent;
        out += layout.indent;
        out += text.substr(p.begin, p.key_end - p.begin);
        out += layout.colon;
        out += text.substr(p.key_end, p.end - p.key_end);
    }
    if (!first) {
        out += layout.newline;
        out += layout.indent;
    }
    out += '}';
}

// Members in byte order of their names: checksum, floats, format, ints,
// strings, version. The canonical payload is this without the checksum.
std::string document(const Sections& sections, std::size_t count, std::string_view checksum,
                     const Layout& l) {
    std::string out;
    out.reserve(128 + count * 48);
    out += '{';
    const auto member = [&](std::string_view name, bool first) {
        if (!first) out += ',';
        out += l.newline;
        out += l.indent;
        append_json_string(out, name);
        out += l.colon;
    };
    // An empty checksum asks for the canonical payload; "floats" is then the first member and must
    // not get a comma before it.
    const bool with_checksum = !checksum.empty();
    if (with_checksum) {
        member("checksum", true);
        append_json_string(out, checksum);
    }
    member("floats", !with_checksum);
    append_section(out, sections, 1, l);
    member("format", false);
    append_json_string(out, kFormatName);
    member("ints", false);
    append_section(out, sections, 0, l);
    member("strings", false);
    append_section(out, sections, 2, l);
    member("version", false);
    out += std::to_string(kPrefsFormatVersion);
    out += l.newline;
    out += '}';
    return out;
}

// Two keys that differ only in bytes that are not UTF-8 become one key.
PrefsValues with_valid_keys(const PrefsValues& values) {
    PrefsValues out;
    // When two keys become the same, the value visited later replaces the earlier one: a key
    // ending in byte 0xFE and the same key ending in 0xFF both end in U+FFFD after repair.
    for (const auto& [key, value] : values) out.insert_or_assign(valid_utf8(key), value);
    return out;
}

bool keys_are_valid(const PrefsValues& values) {
    for (const auto& entry : values)
        if (!is_valid_utf8(entry.first)) return false;
    return true;
}

// Padded to 16 digits, plus the terminator in the buffer, so that checksums can be compared as
// plain text: a hash of 0xff gives fnv1a64:00000000000000ff.
std::string checksum_text(std::string_view canonical) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a64(canonical)));
    return std::string(kChecksumPrefix) + hex;
}

// The checksum member is left out because a checksum cannot cover itself. `count` only sizes the
// reserved memory.
std::string canonical_checksum(const Sections& sections, std::size_t count) {
    return checksum_text(document(sections, count, {}, kCompact));
}

// An indent of -1 keeps the output on one line. The replace handler substitutes bytes that are not
// UTF-8, where the default handler would throw.
std::string dump_compact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keys go into log lines: quoted, escaped, and short.
std::string quote_key(std::string_view key) {
    constexpr std::size_t kMax = 40;
    const bool cut = key.size() > kMax;
    // The cut is made by bytes and may split a character; valid_utf8() then turns the remains into
    // U+FFFD. The dots go in before the closing quote, so they stand inside the quoted text.
    std::string q = dump_compact(Json(valid_utf8(key.substr(0, kMax))));
    if (cut) q.insert(q.size() - 1, "...");
    return q;
}

std::string parse_error_text(const Json::parse_error& e, std::size_t size) {
    // The parser counts bytes from 1 and reports a position past the end when it runs out of
    // input. An error on the very last byte gets the same wording.
    if (e.byte >= size) return "truncated: the JSON ends early";
    return "not valid JSON (error at byte " + std::to_string(e.byte) + ")";
}

// Each returns an error text, empty when the section was read into `out`.
std::string read_ints(const Json& section, PrefsValues& out) {
    for (const auto& [key, v] : section.items()) {
        if (!v.is_number_integer()) return "int " + quote_key(key) + " is not an integer";
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would be -1 and pass the range test. Negative numbers take the signed branch.
        const bool fits =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
        if (!fits) return "int " + quote_key(key) + " is out of range";
        // No duplicate test is needed as long as this section is read first: `out` is still empty,
        // and a parsed JSON object holds each key once.
        out.emplace(key, static_cast<int>(v.get<std::int64_t>()));
    }
    return {};
}

std::string read_floats(const Json& section, PrefsValues& out) {
    for (const auto& [key, v] : section.items()) {
        float f = 0.0f;
        if (!v.is_string() || !float_from_prefs_text(v.get_ref<const std::string&>(), f))
            return "float " + quote_key(key) + " is not a float text";
        // All sections share one map, so a failed insert means that an int already has this key.
        if (!out.emplace(key, f).second) return "key " + quote_key(key) + " is in two sections";
    }
    return {};
}

std::string read_strings(const Json& section, PrefsValues& out) {
    for (const auto& [key, v] : section.items()) {
        if (!v.is_string()) return "string " + quote_key(key) + " is not a string";
        if (!out.emplace(key, v.get<std::string>()).second)
            return "key " + quote_key(key) + " is in two sections";
    }
    return {};
}

// Returns the first problem found, or an empty text. decode_document() indexes the sections and
// the checksum of a const document, which is valid only for members that exist, so this must pass
// before it does.
std::string check_members(const Json& doc) {
    for (const auto& [name, v] : doc.items()) {
        // Extra members are refused because the checksum is rebuilt from the values read and would
        // not notice them.
        const bool known = name == "format" || name == "version" || name == "checksum" ||
                           name == "ints" || name == "floats" || name == "strings";
        if (!known) return "unexpected member " + quote_key(name);
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != kFormatName)
        return "not a prefs file (no \"format\": \"busgame-prefs\")";
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "no format version";
    // Only the exact version is read; an older one is refused like a newer one.
    if (*version != kPrefsFormatVersion)
        return "unsupported format version " + dump_compact(*version) + " (this build reads " +
               std::to_string(kPrefsFormatVersion) + ")";
    for (const char* name : kSections) {
        const auto s = doc.find(name);
        if (s == doc.end() || !s->is_object()) return std::string("no \"") + name + "\" object";
    }
    const auto checksum = doc.find("checksum");
    if (checksum == doc.end() || !checksum->is_string()) return "no checksum";
    return {};
}

PrefsDecodeResult decode_document(const Json& doc) {
    PrefsDecodeResult r;
    if (!doc.is_object()) {
        r.error = "not a prefs file (not a JSON object)";
        return r;
    }
    r.error = check_members(doc);
    const auto version = doc.find("version");
    // Tested apart from the error text, because a newer file may already have failed on a member
    // unknown here, before its version was looked at. The format name must match too, so another
    // program's file is not taken for a newer save.
    r.newer_version = !r.error.empty() && version != doc.end() && version->is_number_integer() &&
                      doc.find("format") != doc.end() && *doc.find("format") == kFormatName &&
                      *version > kPrefsFormatVersion;
    // Each step runs only if the ones before it succeeded, so `error` keeps the first failure.
    if (r.error.empty()) r.error = read_ints(doc["ints"], r.values);
    if (r.error.empty()) r.error = read_floats(doc["floats"], r.values);
    if (r.error.empty()) r.error = read_strings(doc["strings"], r.values);
    if (r.error.empty()) {
        const std::string& stored = doc["checksum"].get_ref<const std::string&>();
        // Rebuilt from the values, not from the file's text: a float stored as "1.50" counts as
        // "1.5" here.
        const std::string actual = canonical_checksum(Sections(r.values), r.values.size());
        if (stored != actual) r.error = "checksum mismatch (content changed or cut short)";
    }
    // A failed decode hands back no values, not the part read before the error.
    if (!r.error.empty()) r.values.clear();
    return r;
}

// True when arrays and objects (counted outside strings) nest deeper than `limit`.
bool nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 8, the ninth bracket open at once ends the scan.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Matches `tokens` at the start of `text`, with JSON whitespace before each.
bool starts_with_tokens(std::string_view text, std::initializer_list<std::string_view> tokens) {
    for (const std::string_view token : tokens) {
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return false;
        text.remove_prefix(start);
        // Tokens match as prefixes, so the last one may stop in the middle of a string.
        if (!text.starts_with(token)) return false;
        text.remove_prefix(token.size());
    }
    return true;
}

}  // namespace

// Searches the raw text without parsing it, so a damaged or cut-off file can still be recognised.
// The first test matches the opening that document() writes; the checksum token has no closing
// quote because the digits follow it.
bool looks_like_prefs_file(std::string_view text) {
    if (starts_with_tokens(text, {"{", "\"checksum\"", ":", "\"fnv1a64:"})) return true;
    constexpr std::string_view kMember = "\"format\"";
    // Goes on after a mismatch, because a preference may itself be named "format": in the floats
    // section it comes before the real member and is followed by some other text.
    for (std::size_t at = text.find(kMember); at != std::string_view::npos;
         at = text.find(kMember, at + 1)) {
        if (starts_with_tokens(text.substr(at + kMember.size()), {":", "\"busgame-prefs\""}))
            return true;
    }
    return false;
}

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // Without the cast, a byte such as 0xC3 would be sign-extended where char is signed and
        // flip the upper bits too, giving another hash on such platforms. The multiplication wraps
        // modulo 2^64.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string float_to_prefs_text(float value) {
    // The bits are written out because a plain "nan" would lose the payload: bits 7fc00000 give
    // nan:0x7fc00000. The reader insists on all eight digits, hence the padding.
    if (std::isnan(value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*s%08x", static_cast<int>(kNanPrefix.size()),
                      kNanPrefix.data(), std::bit_cast<std::uint32_t>(value));
        return buf;
    }
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // such as 0.1.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Accepts a text only if all of it is used, and leaves `out` untouched on failure.
bool float_from_prefs_text(std::string_view text, float& out) {
    if (text.starts_with(kNanPrefix)) {
        const std::string_view hex = text.substr(kNanPrefix.size());
        std::uint32_t bits = 0;
        const auto res = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        if (hex.size() != 8 || res.ec != std::errc() || res.ptr != hex.data() + hex.size())
            return false;
        const float f = std::bit_cast<float>(bits);
        // Bits of an ordinary number are refused in this form: nan:0x3f800000 would be 1.0.
        if (!std::isnan(f)) return false;
        out = f;
        return true;
    }
    float f = 0.0f;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), f);
    // "1.5x" stops before the x, "1e99" is out of range for a float, and an empty text has no
    // number; all three are refused.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    // NaN has only the bit form above, so that its payload is never lost.
    if (std::isnan(f)) return false;
    out = f;
    return true;
}

std::string encode_prefs_file(const PrefsValues& values) {
    // Recurses once at most, since the repaired keys pass the check. The map is copied only when a
    // key needs repair.
    if (!keys_are_valid(values)) return encode_prefs_file(with_valid_keys(values));
    const Sections sections(values);
    std::string text =
        document(sections, values.size(), canonical_checksum(sections, values.size()), kPretty);
    text += '\n';
    return text;
}

PrefsDecodeResult decode_prefs_file(std::string_view text) {
    if (text.empty()) return {{}, "empty file"};
    if (nests_deeper_than(text, kMaxNesting)) {
        return {{},
                "not a prefs file (nested deeper than " + std::to_string(kMaxNesting) + " levels)"};
    }
    try {
        return decode_document(Json::parse(text));
    } catch (const Json::parse_error& e) {
        return {{}, parse_error_text(e, text.size())};
    } catch (const std::exception& e) {
        return {{}, std::string("unreadable content (") + e.what() + ")"};
    }
}

}  // namespace engine

#include "engine/printable.h"

namespace engine {
namespace {

constexpr std::string_view kCut = "...";

// The bytes of one character as shown: itself, or '?' for anything a terminal
// would act on or cannot show.
std::string_view shown_character(std::string_view s, std::size_t& length) {
    length = utf8_sequence_length(s);
    if (length == 0) {
        length = 1;
        return "?";
    }
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (length == 1 && (b0 < 0x20 || b0 == 0x7f)) return "?";
    // U+0080..U+009F, the C1 controls (CSI among them), in UTF-8.
    if (length == 2 && b0 == 0xC2 && static_cast<unsigned char>(s[1]) < 0xA0) return "?";
    return s.substr(0, length);
}

// As much of `text` as fits in `budget` bytes once shown; `used` is how much of
// `text` that took.
std::string shown_prefix(std::string_view text, std::size_t budget, std::size_t& used) {
    std::string out;
    used = 0;
    while (used < text.size()) {
        std::size_t length = 0;
        const std::string_view c = shown_character(text.substr(used), length);
        if (out.size() + c.size() > budget) break;
        out += c;
        used += length;
    }
    return out;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view s) {
    if (s.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < len; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return len;
}

std::string printable(std::string_view text, std::size_t max_bytes) {
    std::size_t used = 0;
    std::string out = shown_prefix(text, max_bytes, used);
    if (used < text.size()) out += kCut;
    return out;
}

std::string printable_path(const std::filesystem::path& path, std::size_t max_bytes) {
    const std::string& text = path.native();
    std::size_t used = 0;
    std::string whole = shown_prefix(text, max_bytes, used);
    if (used == text.size()) return whole;
    // The file name says which file it is, the start where: keep both ends.
    const std::size_t head_budget = max_bytes / 2;
    std::string head = shown_prefix(text, head_budget, used);
    std::size_t tail_start =
        text.size() > max_bytes - head_budget ? text.size() - (max_bytes - head_budget) : used;
    if (tail_start < used) tail_start = used;
    // Start the tail on a character boundary.
    while (tail_start < text.size() &&
           (static_cast<unsigned char>(text[tail_start]) & 0xC0) == 0x80)
        ++tail_start;
    std::size_t tail_used = 0;
    std::string tail =
        shown_prefix(std::string_view(text).substr(tail_start), max_bytes - head_budget, tail_used);
    return head + std::string(kCut) + tail;
}

}  // namespace engine

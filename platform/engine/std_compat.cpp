/*
 * Writes floats as the shortest decimal text that reads back to the same value and reads decimal
 * numbers strictly, for a libc++ older than 14. Writing goes from digits to both a fixed and a
 * scientific form, of which the shorter is copied out; reading passes a check of the opening
 * characters and then leaves the parsing to strtof or strtod. Separately, under Emscripten, it
 * supplies a posix_spawnp that just reports failure.
 */
#include "engine/std_compat.h"

#include <cerrno>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace {

// The digits and decimal exponent of the fewest significant digits that read
// back to `value` (finite, not negative).
struct ShortestDigits {
    std::string digits;  // no leading or trailing zero, "0" for zero
    int exponent = 0;    // of the first digit
};

ShortestDigits shortest_digits(float value) {
    char buf[48];
    // Precision counts digits after the point, so this tries one to nine significant digits. Nine
    // are enough for every float, so the buffer reads back even when only the last round fits.
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    ShortestDigits out;
    const char* e = std::strchr(buf, 'e');
    // Gathers the digits around the point: 1500 is printed as "1.5e+03" and gives digits "15" with
    // exponent 3.
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') out.digits += *p;
    out.exponent = std::atoi(e + 1);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

std::string scientific(const ShortestDigits& d) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

// Places the point by the exponent. With digits "15", exponent -2 gives "0.015", 3 gives "1500"
// and 0 gives "1.5".
std::string fixed(const ShortestDigits& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= n)
        return d.digits + std::string(static_cast<size_t>(d.exponent + 1 - n), '0');
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

std::string float_text(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0f) return sign + "0";
    const ShortestDigits d = shortest_digits(std::fabs(value));
    const std::string f = fixed(d);
    const std::string e = scientific(d);
    // 100000 becomes "1e+05", one character shorter, while 10000 ties at five characters and stays
    // fixed.
    return sign + (e.size() < f.size() ? e : f);
}

bool starts_as_a_decimal_number(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last) return false;
    // strtof would take hexadecimal, and also leading spaces and a plus sign, which the last test
    // here turns away.
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    const char c = *p;
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

}  // namespace

to_chars_result to_chars(char* first, char* last, float value) {
    const std::string text = float_text(value);
    // On failure the buffer is left untouched; on success no terminating null is added.
    if (last - first < static_cast<ptrdiff_t>(text.size())) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

template <class Float>
from_chars_result read_float(const char* first, const char* last, Float& value,
                             Float (*parse)(const char*, char**)) {
    if (!starts_as_a_decimal_number(first, last)) return {first, errc::invalid_argument};
    // The range need not end in a null, which strtof needs, so it parses a copy and the end is
    // mapped back by offset.
    const std::string text(first, last);
    char* end = nullptr;
    // The parser sets errno only on failure, so an old ERANGE would otherwise look like a new one.
    errno = 0;
    const Float f = parse(text.c_str(), &end);
    const char* ptr = first + (end - text.c_str());
    // Text such as "-." passes the opening check but holds no number.
    if (ptr == first) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = f;
    return {ptr, errc()};
}

from_chars_result from_chars(const char* first, const char* last, float& value) {
    return read_float<float>(first, last, value, std::strtof);
}

from_chars_result from_chars(const char* first, const char* last, double& value) {
    return read_float<double>(first, last, value, std::strtod);
}

}  // namespace std

#endif

#if defined(__EMSCRIPTEN__)

#include <spawn.h>

// A page starts no programs (a link opens through the browser instead):
// Emscripten declares posix_spawnp but has none.
extern "C" int posix_spawnp(pid_t* /*pid*/, const char* /*file*/,
                            const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const /*argv*/[],
                            char* const /*envp*/[]) {
    // The error is the return value itself, as posix_spawnp does not report through errno.
    return ENOSYS;
}

#endif

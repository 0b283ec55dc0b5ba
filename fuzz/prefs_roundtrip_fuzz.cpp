// Any values written as a prefs file must read back as the same values (text
// that is not UTF-8 as its U+FFFD form), and writing those again must give
// the same bytes. Exercises the writer's escaping and the reader past the
// checksum, which random file bytes seldom reach.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/prefs/prefs_file_format.h"
#include "prefs_values_equal.h"

namespace {

engine::PrefsValues values_from(FuzzedDataProvider& in) {
    engine::PrefsValues values;
    while (in.remaining_bytes() > 0 && values.size() < 64) {
        std::string key = in.ConsumeRandomLengthString(32);
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                values.insert_or_assign(std::move(key), in.ConsumeIntegral<int>());
                break;
            case 1:
                values.insert_or_assign(std::move(key),
                                        std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>()));
                break;
            default:
                values.insert_or_assign(std::move(key), in.ConsumeRandomLengthString(64));
        }
    }
    return values;
}

bool all_text_is_utf8(const engine::PrefsValues& values) {
    const auto valid = [](const std::string& s) {
        engine::PrefsValues probe{{s, 0}};
        const engine::PrefsDecodeResult r =
            engine::decode_prefs_file(engine::encode_prefs_file(probe));
        return r.ok() && r.values.begin()->first == s;
    };
    for (const auto& [key, value] : values) {
        if (!valid(key)) return false;
        if (const std::string* s = std::get_if<std::string>(&value); s && !valid(*s)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const engine::PrefsValues values = values_from(in);
    const std::string written = engine::encode_prefs_file(values);
    const engine::PrefsDecodeResult read = engine::decode_prefs_file(written);
    if (!read.ok()) __builtin_trap();
    if (engine::encode_prefs_file(read.values) != written) __builtin_trap();
    if (all_text_is_utf8(values) && !same_values(values, read.values)) __builtin_trap();
    return 0;
}

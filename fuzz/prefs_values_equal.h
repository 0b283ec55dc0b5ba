#pragma once
// Equality of two sets of saved values for the prefs fuzz targets: floats by their
// bits, so a NaN read back must be the very same NaN.

#include <bit>
#include <cstdint>
#include <variant>

#include "engine/prefs/prefs_file_format.h"

inline bool same_values(const engine::PrefsValues& a, const engine::PrefsValues& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(j->second)))
                return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

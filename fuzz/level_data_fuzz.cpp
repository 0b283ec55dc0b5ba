// Level layout files are data a designer edits by hand: any bytes must give a
// layout or a clear error, never a crash, and a layout that parses is complete.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/level_data.h"
#include "content/level_fields.h"
#include "content/mode2_sections.h"
#include "content/mode3_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto layout = content::parse_mode_layout(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (layout) {
        if (layout->levels.empty()) __builtin_trap();
        for (const auto& level : layout->levels) {
            if (level.route.size() < 2 || level.road.size() < 2) __builtin_trap();
            // Mode 1's levels always carry a stop and a toll plaza.
            if (layout->mode == "Mode 1" && (!level.has_stop || level.toll_plazas.empty())) {
                __builtin_trap();
            }
            if (layout->mode == "Mode 2" && !level.has_stop) __builtin_trap();
        }
        // Mode 2's own sections: read, or refused with the field named.
        try {
            const auto sections = content::read_mode2_sections(*layout, {9.0, 13.0, 40.0});
            if (sections.size() != layout->levels.size()) __builtin_trap();
            for (std::size_t i = 0; i < sections.size(); ++i) {
                if (sections[i].has_intro != (i < 3)) __builtin_trap();
                const auto& keys = sections[i].flight;
                for (std::size_t k = 1; k < keys.size(); ++k) {
                    if (!(keys[k - 1].time < keys[k].time)) __builtin_trap();
                }
            }
        } catch (const content::fields::BadField& e) {
            if (std::string(e.what()).empty()) __builtin_trap();
        }
        // The traffic-rule levels' sections: judged before every finish, or refused.
        std::string rules_error;
        if (const auto rules = content::parse_mode3_levels(*layout, rules_error)) {
            for (const auto& level : *rules) {
                if (level.rule_checks().empty()) __builtin_trap();
            }
        } else if (rules_error.empty()) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}

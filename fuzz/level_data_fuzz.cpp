// Level layout files are data a designer edits by hand: any bytes must give a
// layout or a clear error, never a crash, and a layout that parses is complete.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/level_data.h"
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

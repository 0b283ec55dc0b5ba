// The build list is read at every start: any bytes give a list of unique,
// non-empty names or a clear error.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/build_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto list = engine::BuildList::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!list) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string* name = list->name_at(static_cast<int>(i));
        if (!name || name->empty() || !seen.insert(*name).second) __builtin_trap();
        if (list->index_of(*name) != static_cast<int>(i)) __builtin_trap();
    }
    return 0;
}

// The ad network's config file is data a tester edits: any bytes give a config
// or a clear error, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads_sdk/network_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto config = ads_sdk::NetworkConfig::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!config && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}

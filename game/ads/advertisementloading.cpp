/*
 * Schedules a delayed call on each activation and uses it to request an interstitial from the
 * shared ads manager.
 */
#include "game/ads/advertisementloading.h"

#include "engine/time.h"
#include "game/ads/ads_manager.h"

namespace {
constexpr double kAdDelay = 1.0;
}

const engine::InvokeTable& advertisementloading::invocables() const {
    static const auto table = engine::InvokeTable::of<advertisementloading>({
        {"adDelay", &advertisementloading::adDelay},
    });
    return table;
}

void advertisementloading::on_enable() {
    invoke("adDelay", kAdDelay);
}
void advertisementloading::on_start() {
    time().set_time_scale(1.0f);
}
void advertisementloading::adDelay() {
    // The manager instance must exist by the time the delay has run out.
    AdsManager::instance->showAdmobInterstitial();
}

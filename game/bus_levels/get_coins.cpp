/*
 * Shows the saved cash each frame and pays the claim one step per call of Clim, saving the step
 * that comes next.
 */
#include "game/bus_levels/get_coins.h"

#include "engine/log.h"
#include "game/services/saved_keys.h"

namespace {
constexpr int kLastStep = 7;
constexpr int kCoinsPerStep = 50;  // step n pays n x 50
}  // namespace

void Get_coins::on_start() {
    // A missing key starts at step 1, while a stored 0 stays 0.
    Count = SavedKeys::counter.exists(prefs()) ? SavedKeys::counter.get(prefs()) : 1;
}

void Get_coins::on_update() {
    const std::string balance = std::to_string(SavedKeys::TotalCash.get(prefs()));
    for (const auto& text : totalCoins) {
        if (text) text->set_text(balance);
    }
}

void Get_coins::Clim() {
    if (Count < 1 || Count > kLastStep) return;
    const int step = Count;
    SavedKeys::TotalCash.add(prefs(), step * kCoinsPerStep);
    // Step 7 pays 350 and stores 0, which the range test above then refuses.
    Count = step == kLastStep ? 0 : step + 1;
    SavedKeys::counter.set(prefs(), Count);
    engine::log_line(std::to_string(step));
}

/*
 * Pays a seven-step coin claim and redraws the balance and the offer on each update. Count is the
 * step on offer; Clim() moves it on and saves it, so the next start resumes there.
 */
#include "game/bus_levels/get_coins.h"

#include "engine/log.h"
#include "game/services/saved_keys.h"

namespace {
constexpr int kLastStep = 7;
constexpr int kCoinsPerStep = 50;  // step n pays n x 50
}  // namespace

void Get_coins::on_start() {
    // No saved key means nothing has been claimed, so step 1 is on offer; a saved 0 means step 7
    // was paid.
    Count = SavedKeys::counter.exists(prefs()) ? SavedKeys::counter.get(prefs()) : 1;
}

void Get_coins::on_update() {
    const std::string balance = std::to_string(SavedKeys::TotalCash.get(prefs()));
    for (const auto& text : totalCoins) {
        if (text) text->set_text(balance);
    }
    if (offer) {
        const int coins = coins_on_offer();
        offer->set_text(coins > 0 ? "+" + std::to_string(coins) + " coins" : "All claimed");
    }
}

int Get_coins::coins_on_offer() const {
    return Count >= 1 && Count <= kLastStep ? Count * kCoinsPerStep : 0;
}

void Get_coins::Clim() {
    if (Count < 1 || Count > kLastStep) return;
    const int step = Count;
    SavedKeys::TotalCash.add(prefs(), step * kCoinsPerStep);
    // Step 3 pays 150 and leaves 4; step 7 pays 350 and leaves 0, which the range test above
    // refuses.
    Count = step == kLastStep ? 0 : step + 1;
    SavedKeys::counter.set(prefs(), Count);
    engine::log_line(std::to_string(step));
}

#pragma once
// Get_coins: the coin balance on up to four texts, and a seven-step coin claim
// (50, 100, ... 350) whose step is saved under "counter", with the claim on
// offer shown on `offer` ("+150 coins"), so the player sees what Claim gives.

#include <array>

#include "engine/behaviour.h"
#include "engine/ui/text.h"

class Get_coins : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::Text>, 4> totalCoins{};
    int Count = 0;
    engine::Ref<engine::Text> offer;

    // The coins Clim() pays now; 0 once every step is claimed.
    int coins_on_offer() const;

    void on_start() override;
    void on_update() override;
    void Clim();
};

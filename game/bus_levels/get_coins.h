#pragma once
// Get_coins: the coin balance on up to four texts, and a seven-step coin claim
// (50, 100, ... 350) whose step is saved under "counter".

#include <array>

#include "engine/behaviour.h"
#include "engine/ui/text.h"

class Get_coins : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::Text>, 4> totalCoins{};
    int Count = 0;

    void on_start() override;
    void on_update() override;
    void Clim();
};

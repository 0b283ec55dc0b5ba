#pragma once
// The second campaign's splash: shows the top banner and opens "main menu" 5 s
// after it starts, whether or not a banner could be loaded.

#include "engine/behaviour.h"

class Splash : public engine::Behaviour {
public:
    void on_start() override;
    engine::Sequence Delay();
};

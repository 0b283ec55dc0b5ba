#pragma once
// Asks for an interstitial when its scene starts.

#include "engine/behaviour.h"

class AdsCalling : public engine::Behaviour {
public:
    void on_start() override;
};

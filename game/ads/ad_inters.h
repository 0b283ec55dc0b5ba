#pragma once
// Asks for an interstitial when its scene starts.

#include "engine/behaviour.h"

class Ad_Inters : public engine::Behaviour {
public:
    void on_start() override;
};

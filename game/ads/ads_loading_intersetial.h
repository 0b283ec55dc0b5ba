#pragma once
// Asks for an interstitial every time its object becomes active.

#include "engine/behaviour.h"

class AdsLoadingIntersetial : public engine::Behaviour {
public:
    void on_enable() override;
};

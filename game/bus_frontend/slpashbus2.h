#pragma once
// The second splash: opens the scene at build index 2 (the bus main menu) 4 s
// after it starts, whatever time scale the previous scene left.

#include "engine/behaviour.h"

class Slpashbus2 : public engine::Behaviour {
public:
    void on_start() override;
    engine::Sequence Loaod();
};

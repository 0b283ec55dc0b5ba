#pragma once
// The bus splash: resets the music and vehicle-sound volumes to full on every
// pass (whatever a level stored), shows the top banner and opens "Main" 5 s after
// it starts. It sets the time scale itself, so a frozen earlier scene cannot
// hold it.

#include "engine/behaviour.h"

class Slpashbus : public engine::Behaviour {
public:
    void on_start() override;
    engine::Sequence Delay_Load();
};

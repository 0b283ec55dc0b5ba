#pragma once
// A horn on a level's button: press plays it, release stops it.

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

class audio : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> AS;  // taken from its own object when the scene starts

    void on_start() override;
    void Playhorn();
    void Stophorn();
};

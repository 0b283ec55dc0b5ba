#pragma once
// A horn button of a level scene.

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

class audiomanger : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> Audio;  // scene data

    void Horn();
};

#pragma once
// The one music player that survives scene changes. Its object carries the music
// source; its first child carries the effect source. The first manager created
// becomes Instance; every manager marks its object to survive scene loads, so a
// later duplicate lives on beside the first, never the instance and never called.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

class SoundManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Scene data.
    Clip menu;
    Clip beep;
    Clip click;  // no operation plays it
    Clip engine;
    Clip game;
    Clip game1;
    Clip menuSound;
    engine::Ref<engine::AudioSource> Click;  // no operation uses it

    static inline engine::Ref<SoundManager> Instance;

    void on_created() override;

    void PlaymenuSound();
    void PlaymenuSoundoff();
    void PlayMenuMusic();
    void PlayGameMusic();
    void PlayGameMusicoff();
    void PlayGameMusic1();
    void PlayGameMusic1off();
    void PlayChristmasMusic();
    void StopMusic();
    void PlayClickSound();
    void PlayEngineStartSound();
    void PlayBeepSound();

    // The source whose volume the levels set from "MY_music".
    engine::AudioSource& music_source() const;
    engine::AudioSource& effect_source() const;
};

/*
 * Plays music and effects through two sources, looked up again on every call. Most operations pick
 * a source and a clip and pass both to play() or stop() below. The music tracks share one source,
 * so choosing a track replaces the clip of the one before.
 */
#include "game/services/sound_manager.h"

#include <stdexcept>

#include "engine/object.h"

void SoundManager::on_created() {
    if (!Instance) Instance = this;
    object().set_survives_scene_load();
}

// A missing source throws with the object's name, so callers get a reference they need not test.
engine::AudioSource& SoundManager::music_source() const {
    auto* source = object().get_component<engine::AudioSource>();
    if (!source) {
        throw std::runtime_error("SoundManager on '" + object().name() +
                                 "' has no AudioSource; add the music source to its object");
    }
    return *source;
}

engine::AudioSource& SoundManager::effect_source() const {
    // The effect source is found by position, so reordering the object's children breaks the
    // effects.
    auto* source = object().child(0).get_component<engine::AudioSource>();
    if (!source) {
        throw std::runtime_error("SoundManager on '" + object().name() +
                                 "': its first child has no AudioSource; add the effect source "
                                 "there");
    }
    return *source;
}

namespace {
void play(engine::AudioSource& source, const SoundManager::Clip& clip) {
    // The clip goes in first because play() takes no clip of its own.
    source.set_clip(clip);
    source.play();
}
void stop(engine::AudioSource& source, const SoundManager::Clip& clip) {
    source.set_clip(clip);
    source.stop();
}
}  // namespace

void SoundManager::PlaymenuSound() {
    play(music_source(), menuSound);
}
void SoundManager::PlaymenuSoundoff() {
    stop(music_source(), menuSound);
}
void SoundManager::PlayMenuMusic() {
    play(music_source(), menu);
}
void SoundManager::PlayGameMusic() {
    play(music_source(), game);
}
void SoundManager::PlayGameMusicoff() {
    stop(music_source(), game);
}
void SoundManager::PlayGameMusic1() {
    play(music_source(), game1);
}
void SoundManager::PlayGameMusic1off() {
    stop(music_source(), game1);
}
void SoundManager::PlayChristmasMusic() {
    // Sets no clip, so what is heard depends on the clip the music source already holds.
    music_source().play();
}
void SoundManager::StopMusic() {
    music_source().stop();
}
void SoundManager::PlayClickSound() {
    music_source().play();
}
void SoundManager::PlayEngineStartSound() {
    play(effect_source(), engine);
}
void SoundManager::PlayBeepSound() {
    play(effect_source(), beep);
}

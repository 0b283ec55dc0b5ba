/*
 * Forwards horn presses to the AudioSource that on_start() must have fetched first.
 */
#include "game/services/audio.h"

#include "engine/object.h"

void audio::on_start() {
    AS = get_component<engine::AudioSource>();
}
void audio::Playhorn() {
    AS->play();
}
void audio::Stophorn() {
    AS->stop();
}

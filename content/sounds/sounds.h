#pragma once
// The game's sounds, registered with the engine: one recipe for every clip
// name of sound_names.h. A world plays none of the game's sounds until
// install_sounds() has run on it (content::register_scenes does).

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

#include "engine/audio/sound_library.h"

namespace engine {
class World;
}

namespace content {

void register_sounds(engine::SoundLibrary& library);
// The library above, made once and shared by every world.
std::shared_ptr<const engine::SoundLibrary> game_sounds();
void install_sounds(engine::World& world);
// A clip of the library's sound `name`, as long as its recipe makes it.
std::shared_ptr<const engine::AudioClip> sound_clip(std::string_view name);

}  // namespace content

/*
 * Fills one sound library from the four recipe groups on first use, then shares it between the
 * worlds that play sounds and the clips that take their length from it.
 */
#include "content/sounds/sounds.h"

#include "content/sounds/recipes.h"
#include "engine/world.h"

namespace content {

void register_sounds(engine::SoundLibrary& library) {
    sound::add_bus_sounds(library);
    sound::add_street_sounds(library);
    sound::add_interface_sounds(library);
    sound::add_music(library);
}

std::shared_ptr<const engine::SoundLibrary> game_sounds() {
    static const std::shared_ptr<const engine::SoundLibrary> library = [] {
        auto l = std::make_shared<engine::SoundLibrary>();
        register_sounds(*l);
        return l;
    }();
    return library;
}

void install_sounds(engine::World& world) {
    world.audio().sounds = game_sounds();
}

std::shared_ptr<const engine::AudioClip> sound_clip(std::string_view name) {
    // A name with no recipe still gives a clip, with a length of zero seconds.
    const engine::SoundRecipe* r = game_sounds()->find(name);
    return engine::AudioClip::make(std::string(name), r ? r->seconds : 0.0);
}

}  // namespace content

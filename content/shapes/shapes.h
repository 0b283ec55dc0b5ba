#pragma once
// The game's art, registered with the engine: every shape recipe of
// shape_names.h and every picture of pictures.h. A world draws nothing of the
// game's own until install_art() has run on it (content::register_scenes does).

#include <memory>

#include "engine/render/shape_library.h"
#include "engine/render/sprite_library.h"

namespace engine {
class World;
}

namespace content {

void register_shapes(engine::ShapeLibrary& library);
void register_pictures(engine::SpriteLibrary& library);
// The libraries above, made once and shared by every world.
std::shared_ptr<const engine::ShapeLibrary> game_shapes();
std::shared_ptr<const engine::SpriteLibrary> game_pictures();
void install_art(engine::World& world);

}  // namespace content

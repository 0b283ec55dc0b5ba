#pragma once
// The game's art, registered with the engine: every shape recipe of
// shape_names.h and every picture of pictures.h. A world draws nothing of the
// game's own until install_art() has run on it (content::register_scenes does).

#include <memory>
#include <vector>

#include "engine/math.h"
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

// What of a shape stands solid in the way, as boxes in the shape's own box
// (centred, of the size the renderer gives it), for the colliders a scene puts
// under it: the toll plaza's islands with their booths. The lanes between them
// stay open.
struct SolidBox {
    engine::Vec3 centre;
    engine::Vec3 size;
};
std::vector<SolidBox> toll_plaza_islands(const engine::Vec3& size);
// What of a shape stands in the way of the cameras alone (camera-only colliders,
// engine/physics/collider.h), in the same frame: the toll plaza's canopy over the
// lanes, a tree's crown.
SolidBox toll_plaza_canopy(const engine::Vec3& size);
SolidBox tree_crown(const engine::Vec3& size);

}  // namespace content

/*
 * Fills the shape and sprite libraries through the registration functions, builds one of each on
 * first request and hands both to a world's render settings. Worlds share the same const
 * libraries, so everything must be registered while they are being built.
 */
#include "content/shapes/shapes.h"

#include "content/shapes/shape_kit.h"
#include "engine/world.h"

namespace content {

void register_shapes(engine::ShapeLibrary& library) {
    shape_kit::register_vehicles(library);
    shape_kit::register_street(library);
    shape_kit::register_people(library);
    shape_kit::register_animals(library);
    shape_kit::register_country(library);
}

std::shared_ptr<const engine::ShapeLibrary> game_shapes() {
    // The static's initialiser runs once, even if several threads make the first call together.
    static const std::shared_ptr<const engine::ShapeLibrary> library = [] {
        auto l = std::make_shared<engine::ShapeLibrary>();
        register_shapes(*l);
        return l;
    }();
    return library;
}

std::shared_ptr<const engine::SpriteLibrary> game_pictures() {
    static const std::shared_ptr<const engine::SpriteLibrary> library = [] {
        auto l = std::make_shared<engine::SpriteLibrary>();
        register_pictures(*l);
        return l;
    }();
    return library;
}

void install_art(engine::World& world) {
    world.render_settings().shapes = game_shapes();
    world.render_settings().sprites = game_pictures();
}

}  // namespace content

#include "content/scenes/placeholder_scene.h"

#include "content/scene_kit.h"
#include "engine/render/camera.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace content {

void build_placeholder_scene(engine::Scene& scene, const std::string& name) {
    scene.create("Camera").add_component<engine::Camera>();
    engine::Object& ui = canvas(scene, "Placeholder UI");
    engine::Object& card = panel(ui, "Placeholder Panel", Place::centre(760, 360));
    text(card, "Placeholder Title", name, Place::top(720, 70, 30), 44);
    text(card, "Placeholder Text", "This screen is on its way.", Place::centre(700, 50, 0, -10),
         28);
    engine::World& world = scene.world();
    // Only the exact name "Main" gets the way into the levels; every other name, an empty one
    // included, gets the way back.
    const bool is_menu = name == "Main";
    if (is_menu) {
        // The handler runs on a later click, so it holds the scene's world and no local object.
        button(card, "Play Mode 1", "Play Mode 1", Place::centre(300, 70, 0, 90),
               [&world] { world.scenes().load("GamePlayBus"); });
    } else {
        button(card, "Back", "Back to the menu", Place::centre(320, 70, 0, 90),
               [&world] { world.scenes().load("Main"); });
    }
}

}  // namespace content

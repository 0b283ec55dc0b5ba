/*
 * Puts up a full backdrop with a title and a line of text; the wait and the move to the next scene
 * are left to Slpashbus, which gets no link to them.
 */
#include "content/scenes/splash_scene.h"

#include "content/scene_kit.h"
#include "engine/render/camera.h"
#include "game/bus_frontend/slpashbus.h"

namespace content {

void build_splash_scene(engine::Scene& scene) {
    scene.create("Camera").add_component<engine::Camera>();
    scene.create("Splash").add_component<Slpashbus>();
    engine::Object& ui = canvas(scene, "Splash UI");
    engine::Object& card = panel(ui, "Splash Backdrop", Place::fill(), palette::cover);
    text(card, "Splash Title", "City Bus Driver", Place::centre(900, 120, 0, -40), 72);
    text(card, "Splash Subtitle", "Passengers are waiting...", Place::centre(700, 50, 0, 60), 30);
}

}  // namespace content

#pragma once
// Building blocks for the scene builders: UI widgets placed on the 1280x720
// reference canvas, world props drawn by the game's shapes, and tagged trigger
// volumes.
// Every builder uses these, so screens and levels look and behave alike.

#include <functional>
#include <string>
#include <string_view>

#include "content/level_data.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content {

// Where a widget sits: anchors and pivot in 0..1 of its parent, offset and size
// in reference pixels.
struct Place {
    engine::Vec2 anchor_min{0.5f, 0.5f};
    engine::Vec2 anchor_max{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 offset{};
    engine::Vec2 size{200, 60};

    static Place fill();  // stretch over the parent
    static Place centre(float w, float h, float dx = 0, float dy = 0);
    static Place top(float w, float h, float dy = 0);     // top centre, dy down
    static Place bottom(float w, float h, float dy = 0);  // bottom centre, dy up
    static Place top_left(float w, float h, float dx, float dy);
    static Place top_right(float w, float h, float dx, float dy);
    static Place bottom_left(float w, float h, float dx, float dy);
    static Place bottom_right(float w, float h, float dx, float dy);
};

namespace palette {
inline constexpr engine::Color panel{0.08f, 0.1f, 0.16f, 1.0f};
inline constexpr engine::Color cover{0.02f, 0.03f, 0.06f, 1.0f};
inline constexpr engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color button{0.95f, 0.62f, 0.1f, 1.0f};
inline constexpr engine::Color button_blue{0.2f, 0.5f, 0.9f, 1.0f};
// The choice not taken of two (Off while On holds), and the answer not offered first.
inline constexpr engine::Color unchosen{0.36f, 0.4f, 0.48f, 1.0f};
// A switch that is on (the headlights): the warm face of a lamp.
inline constexpr engine::Color lit{1.0f, 0.86f, 0.32f, 1.0f};
inline constexpr engine::Color text{1, 1, 1, 1};
inline constexpr engine::Color dark_text{0.1f, 0.1f, 0.12f, 1};
inline constexpr engine::Color bar{0.25f, 0.85f, 0.35f, 1};
// A box of its own on a panel: a little lighter than the panel under it.
inline constexpr engine::Color box{0.16f, 0.2f, 0.3f, 1.0f};
inline constexpr engine::Color notice{0.1f, 0.45f, 0.8f, 0.9f};
}  // namespace palette

// Marks the screen's or panel's main action, where the keyboard's and gamepad's
// focus starts when it opens (Play, Next, Resume); returns it.
engine::Button& main_action(engine::Button& button);

// Dark text on light colours, white on dark ones: a label reads on its colour.
engine::Color readable_text_on(engine::Color colour);

engine::Object& canvas(engine::Scene& scene, const std::string& name, int sort_order = 0);
// A canvas inside another object (a level root), drawn only while that object is
// shown: UI that belongs to one level of a scene.
engine::Object& canvas(engine::Object& parent, const std::string& name, int sort_order = 0);
engine::Object& panel(engine::Object& parent, const std::string& name, const Place& place,
                      engine::Color color = palette::panel);
// A dialog over a screen: a full-screen dim backdrop named `name`, which is what
// shows and hides and keeps the pointer off the screen under it, and the card on it
// ("<name> Card", at `place`) that holds the dialog's content.
struct Modal {
    engine::Object& backdrop;
    engine::Object& card;
};
Modal modal(engine::Object& parent, const std::string& name, const Place& place);
engine::Text& text(engine::Object& parent, const std::string& name, const std::string& words,
                   const Place& place, int font_size = 28, engine::Color color = palette::text);
engine::Button& button(engine::Object& parent, const std::string& name, const std::string& label,
                       const Place& place, std::function<void()> on_click,
                       engine::Color color = palette::button);
engine::Image& fill_bar(engine::Object& parent, const std::string& name, const Place& place,
                        engine::Color color = palette::bar);
engine::Slider& slider(engine::Object& parent, const std::string& name, const Place& place,
                       float value);
// A notice strip with a line of text, hidden until the game shows it.
engine::Object& notice(engine::Object& parent, const std::string& name, const std::string& words,
                       const Place& place);

// A prop drawn by a shape of the game's library (content/shapes/shape_names.h),
// placed in its parent's frame; `color` paints it (white keeps the shape's own).
engine::Object& prop(engine::Object& parent, const std::string& name, std::string_view shape,
                     engine::Vec3 size, engine::Color color, engine::Vec3 at = {}, float yaw = 0);
// A prop drawn as one plain primitive; `surface` names a procedural surface
// ("grass", "asphalt", ...: engine::surface_named), empty for a plain colour.
engine::Object& prop(engine::Object& parent, const std::string& name, engine::Primitive primitive,
                     engine::Vec3 size, engine::Color color, engine::Vec3 at = {}, float yaw = 0,
                     std::string_view surface = {});
// A static trigger volume with a tag, invisible unless debug drawing is on.
engine::Object& trigger(engine::Object& parent, const std::string& name, const std::string& tag,
                        const Volume& volume);
void place(engine::Object& object, const Pose& pose);

// The dialog that says a link did not open (no browser on the machine), on a
// canvas of its own over the rest of `scene`'s UI, right of the rectangle ad's
// corner and below the top banner: "Link Failed", closed by "Link Failed OK".
engine::Object& link_failed_dialog(engine::Scene& scene);
inline constexpr const char* kLinkFailedOk = "Link Failed OK";

// Listeners that show or hide an object while it lives (a panel's close button).
std::function<void()> shows(engine::Object& object);
std::function<void()> hides(engine::Object& object);

}  // namespace content

/*
 * Builds the touch controls as sibling sets under one holder object and hands their pointers to
 * the OnScreenDriving component there, which switches between them. The sets start inactive, so
 * nothing shows until that component has run. Two small helpers tell whether the bus can be
 * driven: one finds and remembers an object's rigid body, the other judges that body's state.
 */
#include "content/driving_controls.h"

#include <algorithm>
#include <string>

#include "content/scene_kit.h"
#include "engine/physics/rigid_body.h"

namespace content {

using engine::Object;
using kit::OnScreenDriving;

const engine::RigidBody* BodyOf::operator()(Object& object) {
    // A remembered null never counts as an answer, so an object without a body is searched again
    // on each call.
    if (!body_ || object_.get() != &object) {
        object_ = &object;
        body_ = object.get_component<engine::RigidBody>();
    }
    return body_;
}

// The limit itself counts as held: a drag of 0.19 leaves the bus free, 1.0 or 5 does not.
bool bus_free(const engine::RigidBody* body) {
    return !body || (!body->is_kinematic() && body->drag() < kHeldDrag);
}

OnScreenDriving& build_on_screen_driving(Object& parent, const OnScreenPlaces& places,
                                         engine::Button* own_brake) {
    Object& holder = parent.add_child("On-Screen Driving");
    auto& d = holder.add_component<OnScreenDriving>();
    const auto set = [&holder](const char* name) -> Object& { return holder.add_child(name); };
    // The bottom-left rectangle ad comes only with a panel, which the controls
    // step aside for.
    Object& wheels = set("Wheel Controls");
    Object& wheel_object =
        panel(wheels, std::string(kSteeringWheel), places.wheel, engine::Color::clear());
    auto& wheel = wheel_object.add_component<engine::Dial>();
    wheel.set_colors({0.12f, 0.12f, 0.14f, 0.95f}, {0.62f, 0.64f, 0.68f, 0.95f});
    Object& arrows = set("Arrow Controls");
    auto& left =
        button(arrows, std::string(kSteerLeft), "<", places.left, nullptr, palette::button_blue);
    auto& right =
        button(arrows, std::string(kSteerRight), ">", places.right, nullptr, palette::button_blue);
    Object& pedals = set("Pedals");
    auto& accelerator = button(pedals, std::string(kAccelerator), "GO", places.accelerator, nullptr,
                               engine::Color{0.2f, 0.72f, 0.3f, 1});
    // The level's own brake stays where it is in the object tree, outside the pedal set, so hiding
    // that set does not hide it.
    auto& brake = own_brake ? *own_brake
                            : button(pedals, std::string(kBrakePedal), "BRAKE", places.brake,
                                     nullptr, engine::Color{0.85f, 0.22f, 0.18f, 1});
    for (engine::Button* b : {&left, &right, &accelerator, &brake}) {
        // Leaves the level's own brake with the caption size it came with.
        if (b == own_brake) continue;
        if (auto* t = b->object().get_component_in_children<engine::Text>(true))
            t->set_font_size(b == &brake ? 22 : 40);
    }
    d.lit_face = palette::button;
    d.unlit_face = palette::button_blue;
    d.wheel_set = &wheels;
    d.arrow_set = &arrows;
    d.pedal_set = &pedals;
    d.mode_set = &set("Input Modes");
    d.wheel = &wheel;
    d.left = &left;
    d.right = &right;
    d.accelerator = &accelerator;
    d.brake = &brake;
    // Hidden until the first frame has asked the level whether the player drives.
    for (Object* s : {&wheels, &arrows, &pedals, d.mode_set.get()}) s->set_active(false);
    return d;
}

}  // namespace content

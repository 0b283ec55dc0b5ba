/*
 * Builds the on-screen driving controls and, on each update, turns what is held on them into one
 * throttle and one steering value on the input's screen axes. build_on_screen_driving() creates
 * the widgets and hands them to the component; on_update() shows the sets that fit the input mode,
 * reads the widgets and passes the result to drive(). BodyOf and bus_free() stand apart from this:
 * one finds and remembers an object's rigid body, the other tells whether a body is free to move.
 */
#include "content/driving_controls.h"

#include <algorithm>
#include <string>

#include "content/scene_kit.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "vehicle/player_input.h"

namespace content {

using engine::Object;
using vehicle::MobileInputMode;
using vehicle::PlayerInput;

namespace {

// Each takes what its handle resolved to: a handle read costs a table look-up,
// and these run every frame.
void show_if(Object* o, bool on) {
    // Compares the object's own flag, so set_active runs only on a change, not every frame.
    if (o && o->active_self() != on) o->set_active(on);
}

bool held(const engine::Button* b) {
    return b && b->held() && b->is_active_and_enabled();
}

}  // namespace

bool OnScreenDriving::open() const {
    const bool covered =
        std::any_of(panels.begin(), panels.end(), [](const engine::Ref<Object>& p) {
            const Object* o = p.get();
            return o && o->active_in_hierarchy();
        });
    // With no player_drives set, the player is taken to be driving; one active panel is enough to
    // close the controls either way.
    return !covered && (!player_drives || player_drives());
}

void OnScreenDriving::on_update() {
    const bool open = this->open();
    engine::World& here = world();
    const MobileInputMode mode = vehicle::mobile_input_mode(here);
    // The sets are switched before any widget is read, so a control hidden in this update no
    // longer counts in the same update, even if a finger is still on it.
    show_if(wheel_set.get(), open && mode == MobileInputMode::SteeringWheel);
    show_if(arrow_set.get(), open && mode == MobileInputMode::TouchButtons);
    show_if(pedal_set.get(), open);
    show_if(mode_set.get(), open);
    // Which button is lit is only the picture's, and is put right every frame
    // the world presents.
    if (here.presents()) light_mode_buttons(mode);

    float steer = 0;
    if (engine::Dial* w = wheel.get()) {
        // In unscaled time: a wheel let go under a frozen level still comes back.
        if (!w->held() && w->value() != 0) {
            // A full turn of 1 takes kWheelReturnSeconds to come back. The max and min stop it at
            // the centre: a value of 0.03 with a step of 0.05 ends at 0, not at -0.02 on the other
            // side.
            const float step = time().unscaled_delta_time() / kWheelReturnSeconds;
            w->set_value(w->value() > 0 ? std::max(0.0f, w->value() - step)
                                        : std::min(0.0f, w->value() + step));
        }
        // A hidden wheel still turns back above, but does not steer.
        if (w->is_active_and_enabled()) steer = w->value();
    }
    // Both arrows held give 1 - 1 = 0, and so do both pedals in the next line.
    steer += (held(right.get()) ? 1.0f : 0.0f) - (held(left.get()) ? 1.0f : 0.0f);
    drive((held(accelerator.get()) ? 1.0f : 0.0f) - (held(brake.get()) ? 1.0f : 0.0f), steer);
}

void OnScreenDriving::light_mode_buttons(MobileInputMode mode) {
    // The images are looked up again only when the number of buttons changes. A button that is
    // missing gets a null entry, which keeps faces_ and mode_buttons matched by index.
    if (faces_.size() != mode_buttons.size()) {
        faces_.clear();
        for (const ModeButton& m : mode_buttons)
            faces_.emplace_back(m.button ? m.button->get_component<engine::Image>() : nullptr);
    }
    for (std::size_t i = 0; i < mode_buttons.size(); ++i) {
        engine::Image* face = faces_[i].get();
        if (!face) continue;
        const engine::Color lit =
            mode_buttons[i].mode == mode ? palette::button : palette::button_blue;
        if (!(face->color() == lit)) face->set_color(lit);
    }
}

// A disabled component gets no more updates to replace the last values written, so both axes are
// zeroed here.
void OnScreenDriving::on_disable() {
    drive(0, 0);
}

void OnScreenDriving::drive(float throttle, float steer) {
    engine::Input& in = input();
    in.set_screen_axis(PlayerInput::kThrottleAxis, throttle);
    in.set_screen_axis(PlayerInput::kSteeringAxis, steer);
}

const engine::RigidBody* BodyOf::operator()(Object& object) {
    // An object without a body is searched again on each call, so a body added later is found; a
    // body already found is reused while the same object is passed.
    if (!body_ || object_.get() != &object) {
        object_ = &object;
        body_ = object.get_component<engine::RigidBody>();
    }
    return body_;
}

// No body at all counts as free. A drag of exactly kHeldDrag already counts as held.
bool bus_free(const engine::RigidBody* body) {
    return !body || (!body->is_kinematic() && body->drag() < kHeldDrag);
}

// The panels, player_drives and mode_buttons are not filled in here, and the "Input Modes" set is
// created empty.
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
    // A brake passed in stays where its owner put it, outside the "Pedals" set, so hiding that set
    // does not hide it.
    auto& brake = own_brake ? *own_brake
                            : button(pedals, std::string(kBrakePedal), "BRAKE", places.brake,
                                     nullptr, engine::Color{0.85f, 0.22f, 0.18f, 1});
    for (engine::Button* b : {&left, &right, &accelerator, &brake}) {
        // The caller's own brake keeps its text size; of the buttons made here, the longer word
        // BRAKE gets the smaller one.
        if (b == own_brake) continue;
        if (auto* t = b->object().get_component_in_children<engine::Text>(true))
            t->set_font_size(b == &brake ? 22 : 40);
    }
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

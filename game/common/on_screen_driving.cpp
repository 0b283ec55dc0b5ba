#include "game/common/on_screen_driving.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/panels_in_front.h"
#include "vehicle/player_input.h"

namespace kit {

using engine::Object;
using vehicle::MobileInputMode;
using vehicle::PlayerInput;

namespace {

// Each takes what its handle resolved to: a handle read costs a table look-up,
// and these run every frame.
void show_if(Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

bool held(const engine::Button* b) {
    return b && b->held() && b->is_active_and_enabled();
}

}  // namespace

bool OnScreenDriving::open() const {
    return !any_in_front(panels) && (!player_drives || player_drives());
}

void OnScreenDriving::on_update() {
    const bool open = this->open();
    engine::World& here = world();
    const MobileInputMode mode = vehicle::mobile_input_mode(here);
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
            const float step = time().unscaled_delta_time() / kWheelReturnSeconds;
            w->set_value(w->value() > 0 ? std::max(0.0f, w->value() - step)
                                        : std::min(0.0f, w->value() + step));
        }
        if (w->is_active_and_enabled()) steer = w->value();
    }
    steer += (held(right.get()) ? 1.0f : 0.0f) - (held(left.get()) ? 1.0f : 0.0f);
    drive((held(accelerator.get()) ? 1.0f : 0.0f) - (held(brake.get()) ? 1.0f : 0.0f), steer);
}

void OnScreenDriving::light_mode_buttons(MobileInputMode mode) {
    if (faces_.size() != mode_buttons.size()) {
        faces_.clear();
        for (const ModeButton& m : mode_buttons)
            faces_.emplace_back(m.button ? m.button->get_component<engine::Image>() : nullptr);
    }
    for (std::size_t i = 0; i < mode_buttons.size(); ++i) {
        engine::Image* face = faces_[i].get();
        if (!face) continue;
        const engine::Color lit = mode_buttons[i].mode == mode ? lit_face : unlit_face;
        if (!(face->color() == lit)) face->set_color(lit);
    }
}

void OnScreenDriving::on_disable() {
    drive(0, 0);
}

void OnScreenDriving::drive(float throttle, float steer) {
    engine::Input& in = input();
    in.set_screen_axis(PlayerInput::kThrottleAxis, throttle);
    in.set_screen_axis(PlayerInput::kSteeringAxis, steer);
}

}  // namespace kit

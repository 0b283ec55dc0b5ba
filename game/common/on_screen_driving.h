#pragma once
// The on-screen driving controls of a level, for a player with a mouse or a
// touch screen, in the input mode the player chose (vehicle/mobile_input_mode.h):
//   steering wheel   a wheel to drag left and right, and the two pedals
//   touch buttons    left and right arrow buttons, and the two pedals
//   tilt             the pedals alone (the device steers)
// and, with any of them, the level's input-mode buttons (mode_set), so the
// player can switch whenever there is driving to do; the chosen one is lit.
// The accelerator drives forward; the brake pedal brakes and, once the bus
// stands, reverses, as the Down key does. Both are held, and the wheel centres
// itself when let go.
//
// They drive through the input model's screen share of the vehicle's axes
// (engine/input.h, vehicle/player_input.h), so the keys and a gamepad drive
// alongside and the autopilot still takes over. They show while the level says
// the player drives (player_drives; always, when it is not set), and go away,
// their share falling to 0, with the object that holds them and while any of
// `panels` is in front of the road.

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/dial.h"
#include "engine/ui/image.h"
#include "vehicle/mobile_input_mode.h"

namespace kit {

class OnScreenDriving : public engine::Behaviour {
public:
    // From a full turn back to the centre, once let go.
    static constexpr float kWheelReturnSeconds = 0.35f;

    engine::Ref<engine::Object> wheel_set;
    engine::Ref<engine::Object> arrow_set;
    engine::Ref<engine::Object> pedal_set;
    engine::Ref<engine::Object> mode_set;
    struct ModeButton {
        vehicle::MobileInputMode mode;
        engine::Ref<engine::Button> button;
    };
    std::vector<ModeButton> mode_buttons;
    engine::Ref<engine::Dial> wheel;
    engine::Ref<engine::Button> left, right, accelerator, brake;
    std::vector<engine::Ref<engine::Object>> panels;
    std::function<bool()> player_drives;
    // The mode buttons' faces: the chosen mode's, and the others'.
    engine::Color lit_face = engine::Color::white();
    engine::Color unlit_face = engine::Color::white();

    void on_update() override;
    void on_disable() override;

private:
    bool open() const;
    void light_mode_buttons(vehicle::MobileInputMode mode);
    void drive(float throttle, float steer);

    // The mode buttons' faces, found once: looking a component up runs every frame.
    std::vector<engine::Ref<engine::Image>> faces_;
};

}  // namespace kit

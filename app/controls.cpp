#include "app/controls.h"

#include <string>

#include "content/controls.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/common/level_events.h"
#include "game/common/player_gate.h"
#include "vehicle/player_input.h"

desktop::InputBindings game_controls() {
    using desktop::PadAxis;
    using desktop::PadButton;
    namespace c = content::controls;
    using Player = vehicle::PlayerInput;
    desktop::InputBindings b;
    b.axes = {
        {std::string(Player::kThrottleAxis),
         {"Up", "W"},
         {"Down", "S"},
         {{PadAxis::RightTrigger, 1}, {PadAxis::LeftTrigger, -1}, {PadAxis::LeftY, -1}},
         {PadButton::DpadUp},
         {PadButton::DpadDown}},
        {std::string(Player::kSteeringAxis),
         {"Right", "D"},
         {"Left", "A"},
         {{PadAxis::LeftX, 1}},
         {PadButton::DpadRight},
         {PadButton::DpadLeft}},
    };
    b.buttons = {
        {std::string(Player::kBrakeButton), {"Space"}, {PadButton::B}},
        {std::string(c::kHorn), {"H"}, {PadButton::A}},
        {std::string(c::kLights), {"L"}, {PadButton::X}},
        {std::string(c::kCamera), {"C"}, {PadButton::Y}},
        {std::string(c::kIndicatorLeft), {"Q"}, {PadButton::LeftShoulder}},
        {std::string(c::kIndicatorRight), {"E"}, {PadButton::RightShoulder}},
        {std::string(c::kPause), {"Escape"}, {PadButton::Start}},
        {std::string(c::kSkip), {"Return"}, {PadButton::Back}},
        // In menus B has nothing to brake; in a level the way back is Pause's keys.
        {std::string(c::kBack), {"Escape"}, {PadButton::B}},
    };
    return b;
}

bool keys_drive_the_bus(engine::World& world) {
    const engine::Object* controller = world.find_object("GameController");
    const kit::LevelEvents* level =
        controller ? controller->get_component<kit::LevelEvents>() : nullptr;
    return level && level->is_active_and_enabled() && kit::player_has_bus(*level);
}

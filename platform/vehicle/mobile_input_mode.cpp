/*
 * Stores the mode in a component on a named root object of the World's persistent scene, so
 * separate worlds keep separate settings. Getter and setter share find_setting, but only the
 * setter creates the holder; reading changes nothing and gives TouchButtons until a mode has been
 * set.
 */
#include "vehicle/mobile_input_mode.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace vehicle {

namespace {

// The setting lives on an object of the persistent root, so that it belongs to
// its World, outlives scene loads and goes with the World.
constexpr std::string_view kHolderName = "(vehicle input settings)";

class InputModeSetting final : public engine::Component {
public:
    MobileInputMode mode = MobileInputMode::TouchButtons;
};

InputModeSetting* find_setting(engine::World& world) {
    for (const auto& root : world.scenes().persistent().roots()) {
        // A root with the right name but no setting component is passed over, and the search goes
        // on.
        if (root->name() != kHolderName) continue;
        if (auto* s = root->get_component<InputModeSetting>()) return s;
    }
    return nullptr;
}

}  // namespace

MobileInputMode mobile_input_mode(engine::World& world) {
    const InputModeSetting* s = find_setting(world);
    return s ? s->mode : MobileInputMode::TouchButtons;
}

void set_mobile_input_mode(engine::World& world, MobileInputMode mode) {
    InputModeSetting* s = find_setting(world);
    if (!s) {
        s = &world.scenes()
                 .persistent()
                 .create(std::string(kHolderName))
                 .add_component<InputModeSetting>();
    }
    s->mode = mode;
}

std::string_view to_string(MobileInputMode mode) {
    switch (mode) {
        case MobileInputMode::SteeringWheel:
            return "steering wheel";
        case MobileInputMode::TouchButtons:
            return "touch buttons";
        case MobileInputMode::Tilt:
            return "tilt";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

}  // namespace vehicle

#pragma once
// The dashboard's indicator buttons: left, right and hazard, acting on one
// vehicle's indicator state, with a hook through which the game records presses.
//
// A button toggles its own state: left turns the indicator to left, or off when
// it already shows left; right likewise; hazard to hazard or off. After the state
// changed, the hook runs with the button and the new state (the game stores its
// own keys there). The lamps blink at 1.25 Hz on scaled game time, so they hold
// while the game is frozen.

#include <functional>
#include <utility>

#include "engine/component.h"
#include "engine/handle.h"
#include "vehicle/indicator.h"

namespace vehicle {

class VehicleController;

enum class IndicatorButton { Left, Right, Hazard };

class Dashboard final : public engine::Component {
public:
    using ButtonHook = std::function<void(IndicatorButton button, Indicator now)>;

    // The vehicle the buttons act on; without one they act on nothing.
    void set_vehicle(engine::Ref<VehicleController> vehicle) { vehicle_ = vehicle; }
    VehicleController* vehicle() const;
    void set_button_hook(ButtonHook hook) { hook_ = std::move(hook); }

    // Button handlers, bound to the dashboard's buttons.
    void press_left() { press(IndicatorButton::Left); }
    void press_right() { press(IndicatorButton::Right); }
    void press_hazard() { press(IndicatorButton::Hazard); }
    void press(IndicatorButton button);

    Indicator indicator() const;
    bool left_lamp_lit() const;
    bool right_lamp_lit() const;

private:
    engine::Ref<VehicleController> vehicle_;
    ButtonHook hook_;
};

}  // namespace vehicle

#pragma once
// Small components of the traffic-rule levels that turn what the game sets (an
// animator's bools, the dashboard's indicator) into what the player sees.
//
//   SignalLamp       a traffic signal drawn red while its animator's "signalon"
//                    is true and green otherwise
//   ShowWhileBool    shows its target while an animator bool is true (the
//                    instruction card while its panel's "popen" holds)
//   IndicatorLamps   the HUD's arrows blink with the dashboard's lamps, and a
//                    label says which indicator is on

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "vehicle/dashboard.h"

class SignalLamp : public engine::Behaviour {
public:
    static constexpr engine::Color kRed{0.95f, 0.1f, 0.08f, 1};
    static constexpr engine::Color kGreen{0.1f, 0.85f, 0.25f, 1};

    // Painted too: the signal heads the driver sees from afar (over the lane).
    std::vector<engine::Ref<engine::Renderer>> lamps;

    void on_update() override;
};

class ShowWhileBool : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::string bool_name;
    engine::Ref<engine::Object> target;

    void on_update() override;
};

class IndicatorLamps : public engine::Behaviour {
public:
    engine::Ref<vehicle::Dashboard> dashboard;
    engine::Ref<engine::Object> left_lamp;
    engine::Ref<engine::Object> right_lamp;
    engine::Ref<engine::Text> label;

    void on_update() override;
};

#pragma once
// What the pick-up levels' animators mean on screen. The game only sets named
// bools ("Manwalk" on a passenger, "Dooropner" on the bus's door); these two
// pieces of the scene pose the models from them:
//   - PassengerGait swings a passenger's legs and arms while it walks its path,
//     shows a passenger who steps out of the bus only once it starts walking, and
//     takes one who boards away at the end of its path (it went in);
//   - DoorSwing turns the door leaf on its hinge towards open or shut.

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace content {

class PassengerGait : public engine::Behaviour {
public:
    static constexpr float kStepsPerSecond = 1.8f;
    static constexpr float kSwingDegrees = 30.0f;

    engine::Ref<engine::Object> figure;  // what is drawn
    // Swung about their x axis, each against the one before: left leg, right leg,
    // left arm, right arm.
    std::vector<engine::Ref<engine::Object>> limbs;
    bool hidden_until_walking = false;  // a passenger still in the bus
    bool boards = false;                // walks into the bus

    void on_update() override;
    // Walking now: told to ("Manwalk"), its follower on and not at the end.
    bool walking() const;
    float swing() const { return swing_; }

private:
    float phase_ = 0;
    float swing_ = 0;
};

class DoorSwing : public engine::Behaviour {
public:
    static constexpr float kOpenDegrees = -100.0f;
    static constexpr float kDegreesPerSecond = 200.0f;

    void on_update() override;
    float angle() const { return angle_; }

private:
    float angle_ = 0;
};

}  // namespace content

#pragma once
// The bus's own sounds beside its engine: tyres on the road, the reversing
// beeper, the air brake as it comes to rest, the indicator relay in step with
// the dashboard's lamps, the doors, a knock at a kerb, and the passengers at
// the door while they board. It reads what the vehicle does (speed,
// gear, indicator lamps, the door animator's "open") and plays them. In a
// world nobody hears (AudioSettings::heard false as it starts: a headless run
// with no recording, a window with no sound device) it switches itself off and
// costs nothing a frame.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "vehicle/dashboard.h"
#include "vehicle/vehicle_controller.h"

namespace kit {

class BusSounds final : public engine::Behaviour {
public:
    // Moving faster than this, then slower than kRest: the brake's air is let out.
    static constexpr float kUnderWay = 2.5f;  // m/s
    static constexpr float kRest = 0.3f;      // m/s
    // A change of vertical speed in one frame this big is a wheel meeting a kerb.
    static constexpr float kKnock = 1.4f;  // m/s

    engine::Ref<vehicle::VehicleController> vehicle;
    // The dashboard whose lamps the relay follows; found on the first indicator
    // when the scene leaves it empty.
    engine::Ref<vehicle::Dashboard> dashboard;
    engine::Ref<engine::Animator> door;
    engine::Ref<engine::AudioSource> tyres, reverse, air_brake, tick, bump, door_open, door_close;

    void on_start() override;
    void on_update() override;

private:
    void follow_lamps();
    void follow_door();
    void follow_motion(const vehicle::VehicleController& v, float volume);

    bool under_way_ = false;
    bool lamp_lit_ = false;
    bool door_open_ = false;
    bool looked_for_dashboard_ = false;
    float last_vertical_ = 0;
};

}  // namespace kit

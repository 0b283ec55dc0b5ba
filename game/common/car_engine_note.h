#pragma once
// A traffic car's engine note: idling while the car waits, rising with its
// speed while it drives. Off, like the bus's sounds (bus_sounds.h), in a
// world nobody hears.

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "vehicle/waypoint_follower.h"

namespace kit {

class CarEngineNote final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> engine_sound;
    engine::Ref<vehicle::WaypointFollower> follower;

    void on_start() override;
    void on_update() override;
};

}  // namespace kit

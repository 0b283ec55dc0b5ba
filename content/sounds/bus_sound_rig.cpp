/*
 * Hangs spatial audio sources on a bus, its door and an optional boarding group, and wires those
 * of the bus and door into one BusSounds component. The vehicle controller and door animator are
 * looked up once, during the call, so components added to the bus or door afterwards are not
 * picked up. The rig keeps plain pointers into child objects of the bus and the door.
 */
#include "content/sounds/bus_sound_rig.h"

#include <string>

#include "content/sounds/sound_names.h"
#include "content/sounds/sounds.h"
#include "engine/object.h"

namespace content {

namespace {

engine::AudioSource& source(engine::Object& parent, const char* name, std::string_view clip,
                            bool loop, float min_distance = 6.0f) {
    auto& s = parent.add_child(name).add_component<engine::AudioSource>();
    s.set_clip(sound_clip(clip));
    s.set_loop(loop);
    s.set_spatial(true);
    s.set_distances(min_distance, 120.0f);
    return s;
}

}  // namespace

kit::BusSounds& add_bus_sounds(engine::Object& bus, engine::Object& door,
                               engine::Object* boarding) {
    engine::Object& sounds = bus.add_child("Sounds");
    auto& rig = sounds.add_component<kit::BusSounds>();
    rig.vehicle = bus.get_component<vehicle::VehicleController>();
    rig.door = door.get_component<engine::Animator>();
    rig.tyres = &source(sounds, "Tyres", sound::kTyres, true);
    rig.reverse = &source(sounds, "Reverse Beeper", sound::kReverseBeep, true);
    rig.air_brake = &source(sounds, "Air Brake", sound::kAirBrake, false);
    rig.tick = &source(sounds, "Indicator Relay", sound::kIndicatorTick, false);
    rig.bump = &source(sounds, "Kerb Knock", sound::kKerbBump, false);
    rig.door_open = &source(door, "Door Opening", sound::kDoorOpen, false);
    rig.door_close = &source(door, "Door Closing", sound::kDoorClose, false);
    // Without a boarding group there are no footsteps or voices. The rig gets no pointer to these
    // two, as being enabled starts them.
    if (boarding) {
        for (const auto clip : {sound::kFootsteps, sound::kVoices}) {
            // Once as the boarding begins: a group shown for a boarding may stay shown.
            auto& s = source(*boarding, clip == sound::kFootsteps ? "Footsteps" : "Voices", clip,
                             false, 4.0f);
            s.set_play_on_enable(true);
            // The door's local position is copied unconverted, so it marks the door only where
            // both parents share a frame.
            s.object().transform().set_local_position(door.transform().local_position());
        }
    }
    return rig;
}

}  // namespace content

#include "content/sounds/bus_sound_rig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds/sound_names.h"
#include "content/sounds/sounds.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/live_components.h"
#include "engine/world.h"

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

void play_unless_playing(engine::AudioSource& s) {
    if (!s.is_playing()) s.play();
}

}  // namespace

void BusSounds::on_start() {
    if (!world().audio().heard) set_enabled(false);
}

void BusSounds::on_update() {
    const vehicle::VehicleController* v = vehicle.get();
    if (!v) return;
    // The game's sound switch reaches the whole bus through its engine's volume.
    follow_motion(*v, v->engine_sound_volume());
    follow_lamps();
    follow_door();
}

void BusSounds::follow_motion(const vehicle::VehicleController& v, float volume) {
    const float speed = std::fabs(v.forward_speed());
    if (engine::AudioSource* t = tyres.get()) {
        play_unless_playing(*t);
        const float roll = std::clamp(speed / 16.0f, 0.0f, 1.0f);
        t->set_volume(volume * roll * std::sqrt(roll));
        t->set_pitch(0.7f + 0.6f * roll);
    }
    if (engine::AudioSource* r = reverse.get()) {
        r->set_volume(volume);
        if (v.in_reverse()) {
            play_unless_playing(*r);
        } else if (r->is_playing()) {
            r->stop();
        }
    }
    if (speed > kUnderWay) under_way_ = true;
    if (under_way_ && speed < kRest) {
        under_way_ = false;
        if (engine::AudioSource* a = air_brake.get()) {
            a->set_volume(volume);
            a->play();
        }
    }
    if (const engine::RigidBody* body = v.body()) {
        const float vertical = body->velocity().y;
        if (std::fabs(vertical - last_vertical_) > kKnock && speed > 1.0f) {
            if (engine::AudioSource* b = bump.get()) {
                b->set_volume(volume);
                b->play();
            }
        }
        last_vertical_ = vertical;
    }
}

void BusSounds::follow_lamps() {
    const vehicle::VehicleController* v = vehicle.get();
    if (!dashboard && v->indicator() != vehicle::Indicator::Off && !looked_for_dashboard_) {
        looked_for_dashboard_ = true;
        for (vehicle::Dashboard* d : engine::active_components<vehicle::Dashboard>(world())) {
            if (d->vehicle() == v) dashboard = d;
        }
    }
    const vehicle::Dashboard* d = dashboard.get();
    const bool lit = d && (d->left_lamp_lit() || d->right_lamp_lit());
    // The relay clicks as the lamp goes on and again as it goes off.
    if (lit != lamp_lit_) {
        if (engine::AudioSource* t = tick.get()) {
            t->set_volume(v->engine_sound_volume());
            t->play();
        }
    }
    lamp_lit_ = lit;
}

void BusSounds::follow_door() {
    const engine::Animator* a = door.get();
    if (!a) return;
    const bool open = a->get_bool("open");
    if (open == door_open_) return;
    door_open_ = open;
    engine::AudioSource* s = open ? door_open.get() : door_close.get();
    if (s) {
        s->set_volume(vehicle ? vehicle->engine_sound_volume() : 1.0f);
        s->play();
    }
}

void CarEngineNote::on_start() {
    if (!world().audio().heard) set_enabled(false);
}

void CarEngineNote::on_update() {
    engine::AudioSource* s = engine_sound.get();
    const vehicle::WaypointFollower* f = follower.get();
    if (!s || !f) return;
    const bool driving = f->is_active_and_enabled() && !f->finished();
    // The recipe turns at 2000 rpm: idle near 800, a town's cruise near 2500.
    s->set_pitch(driving ? 0.6f + f->speed() / 20.0f : 0.4f);
}

BusSounds& add_bus_sounds(engine::Object& bus, engine::Object& door, engine::Object* boarding) {
    engine::Object& sounds = bus.add_child("Sounds");
    auto& rig = sounds.add_component<BusSounds>();
    rig.vehicle = bus.get_component<vehicle::VehicleController>();
    rig.door = door.get_component<engine::Animator>();
    rig.tyres = &source(sounds, "Tyres", sound::kTyres, true);
    rig.reverse = &source(sounds, "Reverse Beeper", sound::kReverseBeep, true);
    rig.air_brake = &source(sounds, "Air Brake", sound::kAirBrake, false);
    rig.tick = &source(sounds, "Indicator Relay", sound::kIndicatorTick, false);
    rig.bump = &source(sounds, "Kerb Knock", sound::kKerbBump, false);
    rig.door_open = &source(door, "Door Opening", sound::kDoorOpen, false);
    rig.door_close = &source(door, "Door Closing", sound::kDoorClose, false);
    if (boarding) {
        for (const auto clip : {sound::kFootsteps, sound::kVoices}) {
            // Once as the boarding begins: a group shown for a boarding may stay shown.
            auto& s = source(*boarding, clip == sound::kFootsteps ? "Footsteps" : "Voices", clip,
                             false, 4.0f);
            s.set_play_on_enable(true);
            s.object().transform().set_local_position(door.transform().local_position());
        }
    }
    return rig;
}

}  // namespace content

/*
 * Each frame the vehicle's speed, gear and vertical motion, the dashboard lamps and the door
 * animator are polled and turned into audio calls. One-shot sounds come from comparing this frame
 * with state remembered from earlier ones, so each change plays once. The steps run from on_update
 * after its vehicle check, and each audio source is optional.
 */
#include "game/common/bus_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/render/live_components.h"
#include "engine/world.h"

namespace kit {

namespace {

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
        // The tyre sound keeps running at a standstill, where its volume is zero, so it fades in
        // as the bus pulls away.
        play_unless_playing(*t);
        const float roll = std::clamp(speed / 16.0f, 0.0f, 1.0f);
        // Volume grows as roll to the power 1.5, quieter at low speed than a straight line. At 4
        // m/s roll is 0.25, which gives 0.125 of the volume and a pitch of 0.85.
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
    // The gap between the two thresholds keeps jitter near a standstill from replaying the brake:
    // after a stop, the speed must pass 2.5 m/s again before another release can sound.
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
        // Stored on every frame with a body, knock or not, so the next difference spans a single
        // frame.
        last_vertical_ = vertical;
    }
}

void BusSounds::follow_lamps() {
    const vehicle::VehicleController* v = vehicle.get();
    // The search runs at most once: the flag is set before it, so a world with no matching
    // dashboard is not scanned again each frame. The vehicle is used unchecked here because
    // on_update has already returned on null.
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
    // Remembered even when no source is set, so a missing sound does not make the change look new
    // next frame.
    door_open_ = open;
    engine::AudioSource* s = open ? door_open.get() : door_close.get();
    if (s) {
        s->set_volume(vehicle ? vehicle->engine_sound_volume() : 1.0f);
        s->play();
    }
}

}  // namespace kit

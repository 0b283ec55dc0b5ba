/*
 * A level's shared flow sits here: its single result, its guarded transitions, and the scene loads
 * that end them. A leaving button begins a transition, which raises the cover, and leave() later
 * picks the scene to load. The level number lives behind a pointer in the rules, outside this
 * object, so raising it before a reload is what moves the player on.
 */
#include "game/common/level_controller.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/services.h"
#include "game/services/level_records.h"
#include "game/services/saved_keys.h"
#include "vehicle/mobile_input_mode.h"

namespace kit {

std::string LevelController::story_level() const {
    return LevelRecords::level_name(rules_.story, level());
}

// --- 2. the result ------------------------------------------------------------------

bool LevelController::begin_result(LevelResult result) {
    if (result_begun()) return false;
    result_ = result;
    return true;
}

// --- 3. leaving ---------------------------------------------------------------------

bool LevelController::begin_transition() {
    // The time check comes first so that a press during a freeze never takes the guard, which
    // would otherwise stay busy with no sequence to release it.
    if (time().time_scale() == 0.0f || !guard_.begin()) return false;
    show(cover());
    return true;
}

void LevelController::end_transition() {
    // The guard reports whether a freeze was requested during the transition. Freezing sooner
    // would have stalled the transition's own waits.
    if (guard_.release()) time().set_time_scale(0.0f);
}

bool LevelController::begin_transition_unfreezing() {
    // Tested before time is touched, so a second tap cannot unfreeze the level while a transition
    // runs. Time must then be running again before begin_transition(), which refuses at scale
    // zero.
    if (transition_running()) return false;
    time().set_time_scale(1.0f);
    return begin_transition();
}

void LevelController::leave(Leave where) {
    switch (where) {
        case Leave::Next:
            // With five levels, Next on level 3 raises the number to 4 and reloads; on level 4 it
            // goes home and leaves the number unchanged.
            if (on_last_level()) {
                load_home();
            } else {
                next_level_number();
                reload_level();
            }
            break;
        case Leave::Restart:
            reload_level();
            break;
        case Leave::Home:
            load_home();
            break;
    }
}

void LevelController::reload_level() {
    scenes().load(scenes().active_build_index());
}

void LevelController::load_home() {
    scenes().load(rules_.home_scene);
}

// --- 4. the bus ---------------------------------------------------------------------

void LevelController::place_bus_at(const engine::Object& pose) {
    bus().transform().set_pose_from(pose.transform());
}

engine::RigidBody& LevelController::bus_body() {
    return component_of<engine::RigidBody>(bus());
}

void LevelController::set_bus_drag(float drag) {
    bus_body().set_drag(drag);
}

void LevelController::set_bus_kinematic(bool kinematic) {
    bus_body().set_kinematic(kinematic);
}

// --- 5. the HUD ---------------------------------------------------------------------

void LevelController::HornPlay() {
    horn().play();
}

void LevelController::HornPlayStop() {
    horn().stop();
}

void LevelController::Steering() {
    // The preference is written just for campaigns that store it, but the input mode changes
    // either way.
    if (rules_.stores_control) SavedKeys::MyControl.set(prefs(), SavedValues::SteeringWheel);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::SteeringWheel);
}

void LevelController::Touch() {
    if (rules_.stores_control) SavedKeys::MyControl.set(prefs(), SavedValues::TouchButtons);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::TouchButtons);
}

}  // namespace kit

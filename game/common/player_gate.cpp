/*
 * Decides from the level's present state whether the player's input may reach the bus, and hands
 * that decision to the input component as a gate.
 */
#include "game/common/player_gate.h"

#include "engine/physics/rigid_body.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/level_events.h"
#include "vehicle/player_input.h"

namespace kit {

namespace {

bool shown(const engine::Object* panel) {
    return panel && panel->active_in_hierarchy();
}

bool held(const engine::Object& bus) {
    const auto* body = bus.get_component<engine::RigidBody>();
    // A drag of 12 counts as held and 0.01 as driven; a bus without a body is not held.
    return body && (body->is_kinematic() || body->drag() >= kHeldFromDrag);
}

}  // namespace

bool player_has_bus(const LevelEvents& level) {
    if (!level.driving() || level.transition_running()) return false;
    if (shown(level.result_panel()) || shown(level.fail_panel())) return false;
    if (level.world().time().time_scale() == 0.0f) return false;
    return !held(level.bus());
}

void gate_player_input(engine::Object& bus, LevelEvents& level) {
    auto* hands = bus.get_component<vehicle::PlayerInput>();
    if (!hands) return;
    // The gate keeps a handle to the level, so it answers false once the level is gone.
    hands->set_gate(
        [self = engine::Ref<LevelEvents>(&level)] { return self && player_has_bus(*self); });
}

}  // namespace kit

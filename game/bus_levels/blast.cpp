/*
 * Answers a player's entry by pushing the body, activating the sound object, scheduling removal
 * and reporting an event.
 */
#include "game/bus_levels/blast.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/game_events.h"

void blast::on_trigger_enter(engine::Collider& other) {
    engine::Object& victim = other.object();
    // A substring match, so "Player2" passes as well as "Player".
    if (victim.tag().find("Player") == std::string::npos) return;
    if (auto* body = victim.get_component<engine::RigidBody>()) {
        body->add_force({0.0f, kLift, 0.0f}, engine::ForceMode::Acceleration);
    }
    if (blastsound) blastsound->set_active(true);
    victim.destroy(kRemoveAfter);
    kit::game_event("level event: blast");
}

/*
 * Answers the base trigger handler with a level number read afresh from cross-scene storage, and
 * brakes the bus before failing the level.
 */
#include "game/second_campaign/player_md.h"

#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "game/services/cross_scene.h"

int Player_MD::level_no() const {
    return cross_scene::extra_mode_level;  // LevelSelection_D::LevelNo
}

void Player_MD::fail_zone(Gameplay& g) {
    engine::log_line("Fail");
    kit::component_of<engine::RigidBody>(object()).set_drag(kFailDrag);
    g.fail1();
}

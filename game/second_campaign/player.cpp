/*
 * Reads the shared number afresh at each call, caching nothing.
 */
#include "game/second_campaign/player.h"

#include "game/services/cross_scene.h"

int Player::level_no() const {
    return cross_scene::school_bus_level;  // LevelSelection::LevelNo
}

#pragma once
// The complete panel's figures: how long the level took, the passengers it
// carried, the rules it kept (in the modes that judge rules) and what it paid,
// and the level's best time, kept in the player's records
// (game/services/level_records.h).
//
// It tallies from its level's start, hearing the game's story (game_events.h):
// the time counts while the player has the bus (player_gate.h: not during the
// introductions, stops, holds, pauses and panels), each served stop ("passengers
// aboard") adds the passengers who board there, and each rule check adds a rule
// judged, kept or not. When its level completes ("level complete: Mode 1 level
// 3") it writes its lines into `figures` and records the finish under that name,
// so it sits on an object of the level that stays active all level long, not on
// the panel it fills.

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui/text.h"
#include "game/common/level_events.h"

namespace kit {

class ResultFigures final : public engine::Behaviour {
public:
    engine::Ref<LevelEvents> level;
    engine::Ref<engine::Text> figures;
    // The passengers who board at a stop of level n; unset: the level carries
    // none and shows no passenger line.
    std::function<int(int level)> boarding;
    bool judges_rules = false;
    std::string reward;  // "+500 cash ..."

    void on_enable() override;
    void on_disable() override;
    void on_update() override;

    float seconds() const { return seconds_; }
    int passengers() const { return passengers_; }

private:
    void hear(const std::string& line);
    void complete(const std::string& level_name);
    int boarding_here() const;

    int listener_ = 0;
    float seconds_ = 0;
    int passengers_ = 0;
    int rules_kept_ = 0;
    int rules_judged_ = 0;
    bool done_ = false;
};

}  // namespace kit

#pragma once
// Plays a Mode 1 level: waits for the level to hand over to the player, drives
// the level's route with the autopilot (which stops while the stop, a toll plaza
// or the finish holds the bus), and presses "Next" on the complete panel.

#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/journey.h"
#include "content/level_data.h"
#include "engine/handle.h"
#include "game/bus_levels/game_playe_busss.h"

namespace autoplay {

class Mode1Player : public ScenePlayer {
public:
    // With a journey the bot goes home after each level, as the journey asks;
    // without one it goes on through "Next".
    explicit Mode1Player(const content::ContentPaths& paths, Journey* journey = nullptr);
    bool plays(const std::string& scene_name) const override;
    void enter(Context& ctx) override;
    void tick(Context& ctx) override;

private:
    std::optional<content::ModeLayout> layout_;
    Journey* journey_;
    engine::Ref<GamePlayeBusss> controller_;  // looked up once per scene
    bool driving_ = false;
    bool completed_ = false;
    double complete_seen_at_ = -1;
};

}  // namespace autoplay

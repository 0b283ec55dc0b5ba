#pragma once
// The bot on the front-end screens: the privacy notice and the bus main menu
// (with its garage, mode selection and level list), following the journey.

#include "app/autoplay/autoplay.h"
#include "app/autoplay/journey.h"
#include "app/autoplay/task_runner.h"

namespace autoplay {

class PrivacyPlayer : public ScenePlayer {
public:
    bool plays(const std::string& scene_name) const override {
        return scene_name == "PrivacyPolicy";
    }
    void enter(Context& ctx) override;
    void tick(Context& ctx) override;

private:
    TaskRunner tasks_;
};

class MenuPlayer : public ScenePlayer {
public:
    explicit MenuPlayer(Journey& journey) : journey_(journey) {}
    bool plays(const std::string& scene_name) const override;
    void enter(Context& ctx) override;
    void tick(Context& ctx) override;

private:
    void plan_home(Context& ctx);
    void plan_profile();
    void plan_garage_look();
    void plan_buy_cheapest(Context& ctx);
    void plan_next_offer(int bus);
    void plan_back_to_an_owned_bus(int steps_left);
    static constexpr int kGarageBuses = 5;
    void plan_level_pick();
    TaskRunner tasks_;
    Journey& journey_;
    bool planned_ = false;
};

}  // namespace autoplay

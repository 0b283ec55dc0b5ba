#pragma once
// The bot on the front-end screens: the privacy notice, the bus main menu (with
// its garage, mode selection and level lists) and the second campaign's menu,
// following the journey.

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
    void plan_mode_selection(Context& ctx);
    TaskRunner tasks_;
    Journey& journey_;
    bool planned_ = false;
};

// "main menu": on the first visit a look at the settings and the three lists,
// then the school-bus list's second level; on the next, a level of the pick-up
// list; on the last, back to the bus campaign through the pick-up list. On the
// way through every level: back to the bus campaign while Mode 3 has levels to
// play, then each level of the school-bus list and of the pick-up list.
class SecondMenuPlayer : public ScenePlayer {
public:
    explicit SecondMenuPlayer(Journey& journey) : journey_(journey) {}
    bool plays(const std::string& scene_name) const override { return scene_name == "main menu"; }
    void enter(Context& ctx) override;
    void tick(Context& ctx) override;

private:
    void plan(Context& ctx);
    // The journey's next level of the list whose buttons begin with `list`.
    void plan_list_level(Context& ctx, const std::string& list);
    TaskRunner tasks_;
    Journey& journey_;
    bool planned_ = false;
};

}  // namespace autoplay

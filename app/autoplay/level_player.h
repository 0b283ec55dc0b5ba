#pragma once
// Plays the levels of one mode: waits for the level to hand over to the player,
// drives the level's route with the autopilot (which stops while a stop, a toll
// plaza or the finish holds the bus), and presses on from the result or the
// failed panel. One row per mode says where its levels are and which buttons
// lead on. The level is any kit::LevelEvents (the bus campaign's controllers and
// Gameplay).

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/driver_policy.h"
#include "app/autoplay/journey.h"
#include "app/autoplay/person_driver.h"
#include "content/level_data.h"
#include "engine/handle.h"
#include "game/common/level_events.h"

namespace autoplay {

struct LevelMode {
    const char* scene;       // the level scene, "GamePlayBus"
    const char* level_file;  // its layout, "mode1.json"
    const char* name;        // "Mode 1", for the story
    int* level_no;           // the level list's static
    const char* next_button = "Next";
    const char* home_button = "Home Complete";
    // A level that can fail: the bot leaves its fail panel through this button.
    const char* fail_button = "Home Fail";
    // A panel the level shows before it hands over (Mode 3's instruction), closed
    // by this button once the bot has read it.
    const char* start_button = nullptr;
    // What the driver does beyond the route (the traffic rules); none: just drive.
    DriverPolicyFactory driver = nullptr;
    // A button a level offers for a while and a player presses once when it shows
    // (the Mode 2 introduction's skip); null for none.
    const char* press_once = nullptr;
};

extern const LevelMode kMode1Levels;
extern const LevelMode kMode2Levels;
// Mode 3 driven by the rules, and by a driver who ignores them (its levels fail).
extern const LevelMode kMode3Levels;
extern const LevelMode kMode3RecklessLevels;
// The second campaign's five Gameplay levels; a failed one is tried again.
extern const LevelMode kGameplayLevels;
// The ten pick-up levels (Gameplay2); a failed one is tried again.
extern const LevelMode kTerrainLevels;
// Each level scene's row once (Mode 3 by the rules), for whoever needs to know
// which scene plays which layout file (the window's road help).
const std::vector<const LevelMode*>& level_modes();

class LevelPlayer : public ScenePlayer {
public:
    // With a journey the bot goes home after each level, as the journey asks;
    // without one it goes on through the next button.
    LevelPlayer(const LevelMode& mode, const content::ContentPaths& paths,
                Journey* journey = nullptr);
    // Drives by the keys, as `person` sees the level, instead of the autopilot; a
    // failed level is tried again up to kPersonTries times through its Retry.
    void drive_as(std::unique_ptr<PersonDriver> person) { person_ = std::move(person); }
    static constexpr int kPersonTries = 3;
    // A drive that long has lost its way: the person stops there.
    static constexpr double kPersonGivesUpSeconds = 900;

    bool plays(const std::string& scene_name) const override;
    void enter(Context& ctx) override;
    void tick(Context& ctx) override;

private:
    bool person_drives_on(Context& ctx, kit::LevelEvents& level, double now);
    void start_driving(Context& ctx, kit::LevelEvents& level);
    void on_result(Context& ctx);
    void press_once(Context& ctx);
    void on_fail(Context& ctx);
    void drive_by_keys(Context& ctx, kit::LevelEvents& level);
    std::string where(Context& ctx, kit::LevelEvents& level) const;
    const char* button_after(Context& ctx) const;
    std::string level_name() const;

    LevelMode mode_;
    std::optional<content::ModeLayout> layout_;
    Journey* journey_;
    engine::Ref<kit::LevelEvents> controller_;  // looked up once per scene
    engine::Ref<vehicle::Autopilot> autopilot_;
    std::unique_ptr<DriverPolicy> driver_;
    std::unique_ptr<PersonDriver> person_;
    double drive_started_at_ = 0;
    double entered_at_ = 0;
    bool started_ = false;
    bool driving_ = false;
    bool completed_ = false;
    bool failed_ = false;
    double complete_seen_at_ = -1;
    double offer_seen_at_ = -1;
    bool pressed_once_ = false;
};

}  // namespace autoplay

// The road help over real levels, played headless by the bot: it shows while the
// bot drives and never over a panel or cover (the test pauses once and resumes),
// leads through the level's
// objectives in order to the finish, never calls the bot's route off the road,
// reads the bus's speed, and stays clear of every control of the level's HUD.

#include "app/road_help/road_help_overlay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/level_player.h"
#include "app/road_help/help_layout.h"
#include "app/windowed.h"
#include "content/content.h"
#include "desktop/ui_layout.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/common/game_events.h"
#include "game/common/level_events.h"
#include "game/services/cross_scene.h"

namespace {

bool up(engine::World& world, const char* name) {
    // A missing object counts as not up, so callers can ask for names that a level does not have.
    // An object that is on under a parent that is off is not up either.
    const engine::Object* o = world.find_object(name);
    return o && o->active_in_hierarchy();
}

// The level's panels and covers, by the names the level scenes give them.
bool a_panel_is_up(engine::World& world) {
    for (const char* name : {"Pause Panel", "Complete Panel", "Fail Panel", "Before Loading",
                             "Loading Panel", "Wait Overlay"}) {
        if (up(world, name)) return true;
    }
    return false;
}

bool click(engine::World& world, const char* name) {
    engine::Object* o = world.find_object(name);
    auto* b = o ? o->get_component<engine::Button>() : nullptr;
    // False when there is no such object, when it has no button, or when the button does not take
    // the click, so a caller can try again on the next frame.
    return b && b->click();
}

// Pauses once the help has been up a while, and resumes a few seconds later.
struct PauseOnce {
    // Both are counts of frames. At 60 a second, 300 is 5 seconds of help on screen and 240 is a
    // pause of 4 seconds.
    int shown_before = 300;
    int held_for = 240;
    int frames = -1;  // since the pause; -1: not yet, -2: resumed
    bool paused_seen = false;

    void tick(engine::World& world, int frames_shown) {
        // The click comes last in the condition, so nothing is pressed before the help has been up
        // long enough. A click that fails leaves frames at -1 and is tried again on the next tick.
        if (frames == -1 && frames_shown >= shown_before && click(world, "Pause")) frames = 0;
        if (frames < 0) return;
        paused_seen = paused_seen || up(world, "Pause Panel");
        // The tick that pauses already counts as 1, so Resume is first pressed on the 240th tick
        // and then on each one after it until it works. The -2 set then is not -1, so there is no
        // second pause.
        if (++frames >= held_for && click(world, "Resume")) frames = -2;
    }
};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Touching edges, or an overlap of up to one unit, do not count: a box ending at 100 and
    // another starting at 99.5 share only 0.5.
    return w > 1 && h > 1;
}

struct Row {
    const autoplay::LevelMode* mode;
    // The finish and what comes before it on level 1's route; the pick-up levels
    // keep their stops in their own section and end at the last one.
    std::size_t objectives;
    const char* last;  // the arrow's title at the last objective
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// Row. It puts the mode's name in the test output in place of the raw bytes of a Row.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.mode->name;
}

class RoadHelpOverALevel : public ::testing::TestWithParam<Row> {};

// One whole level is played per row. What goes wrong on single frames is gathered in flags and
// judged after the run, so that a fault lasting many frames is reported once.
TEST_P(RoadHelpOverALevel, LeadsToTheFinishWhileDrivingAndStaysClearOfTheHud) {
    const autoplay::LevelMode& mode = *GetParam().mode;
    engine::LogCapture quiet;
    engine::World world;
    const auto paths = content::default_content_paths();
    content::register_scenes(world.scenes(), paths);
    *mode.level_no = 0;
    // This and the level number above are shared by all runs in the process, so each run sets them
    // before its scene loads rather than keep what the last one left.
    cross_scene::selected_bus = 0;
    world.scenes().load(mode.scene);
    autoplay::Autoplay bot(world, paths, /*quiet=*/true);
    bot.add_player(std::make_unique<autoplay::LevelPlayer>(mode, paths));
    road_help::RoadHelpOverlay help(road_help_sources(paths));

    bool finished = false;
    const int listener = kit::listen_to_game_events([&](const std::string& line) {
        finished = finished || line == "level event: finish reached";
    });
    int frames_shown = 0, shown_after_finish = 0;
    PauseOnce pause;
    bool over_panel = false;
    std::size_t last_next = 0, objectives = 0;
    bool went_back = false, off_road = false, reached_finish = false, over_result = false;
    float top_speed = 0;
    std::set<std::string> hud_hits;
    int frame = 0;
    const bool completed = world.run_until(
        [&] {
            // The order matters: the bot and the pause act first, then the help is brought up to
            // date. If sync came before the pause, the help shown would still be from before the
            // panel came up and would count as drawn over it.
            bot.tick();
            pause.tick(world, frames_shown);
            help.sync(world, {1280, 720});
            // Looked up again on each frame, since a pointer kept from before could outlive its
            // object. Without a controller there is no result panel either.
            const engine::Object* o = world.find_object("GameController");
            const auto* level = o ? o->get_component<kit::LevelEvents>() : nullptr;
            const bool result =
                level && level->result_panel() && level->result_panel()->active_in_hierarchy();
            if (const auto& shown = help.shown()) {
                over_result = over_result || result;
                over_panel = over_panel || a_panel_is_up(world);
                ++frames_shown;
                if (finished) ++shown_after_finish;
                const road_help::Guidance& g = shown->guidance;
                off_road = off_road || g.off_road;
                top_speed = std::max(top_speed, shown->kmh);
                if (g.next) {
                    went_back = went_back || *g.next < last_next;
                    last_next = *g.next;
                    // From an index to a count: leading to index 3 means there are 4 objectives.
                    objectives = std::max(objectives, *g.next + 1);
                    reached_finish = reached_finish || shown->title == GetParam().last;
                }
                // Twice a second, the help's places against the HUD's controls.
                if (++frame % 30 == 0) {
                    // Both layouts take the window's size as an argument, so a single run at
                    // 1280x720 can check wide and 4:3 windows alike.
                    for (const engine::Vec2 size :
                         {engine::Vec2{1280, 720}, engine::Vec2{1024, 768},
                          engine::Vec2{1920, 1080}}) {
                        const road_help::HelpLayout l = road_help::help_layout(size);
                        for (const desktop::UiItem& item : desktop::layout_ui(world, size)) {
                            // Only button faces and texts count as controls; the help may lie over
                            // other items, such as pictures.
                            const bool control = item.kind == desktop::UiItemKind::ButtonFace ||
                                                 item.kind == desktop::UiItemKind::Text;
                            if (!control || item.rect.width <= 0) continue;
                            for (const engine::Rect& r : {l.arrow, l.speedometer, l.map}) {
                                if (overlaps(r, item.rect)) hud_hits.insert(item.object->name());
                            }
                        }
                    }
                }
            }
            return bot.stats().levels_completed == 1;
        },
        400.0);
    // The listener holds a reference to a local variable, so it has to go before the ASSERT below,
    // which can leave the function early.
    kit::stop_listening(listener);
    ASSERT_TRUE(completed) << "the bot did not finish level 1 of " << mode.name;
    EXPECT_EQ(shown_after_finish, 0) << "the help stayed up through the level's ending";
    // At least 10 seconds of help: without this, a help that never appeared would pass the checks
    // that it covers nothing.
    EXPECT_GT(frames_shown, 60 * 10) << "the help was not on screen while the bot drove";
    EXPECT_FALSE(over_result) << "the help was drawn over the result panel";
    EXPECT_TRUE(pause.paused_seen) << "the test's pause did not bring up the pause panel";
    EXPECT_EQ(pause.frames, -2) << "the test's pause was never resumed";
    EXPECT_FALSE(over_panel) << "the help was drawn over a panel or cover";
    EXPECT_FALSE(went_back) << "the next objective went back along the route";
    EXPECT_TRUE(reached_finish) << "the help never led to the " << GetParam().last;
    EXPECT_EQ(objectives, GetParam().objectives) << "an objective was skipped or invented";
    EXPECT_FALSE(off_road) << "the bot's route was called off the road";
    EXPECT_GT(top_speed, 20) << "the speedometer did not read the bus's speed";
    // The message is only built when the check fails, so begin() is not read from an empty set.
    EXPECT_TRUE(hud_hits.empty()) << "the help covers " << *hud_hits.begin();
}

INSTANTIATE_TEST_SUITE_P(BusModes, RoadHelpOverALevel,
                         ::testing::Values(Row{&autoplay::kMode1Levels, 4, "Finish"},
                                           Row{&autoplay::kMode2Levels, 3, "Finish"},
                                           Row{&autoplay::kMode3Levels, 1, "Finish"},
                                           Row{&autoplay::kGameplayLevels, 4, "Finish"},
                                           Row{&autoplay::kTerrainLevels, 1, "Bus stop"}),
                         [](const auto& row) {
                             // GoogleTest allows only letters, digits and underscores in the names
                             // of parameterized tests, so everything but letters and digits is
                             // taken out of the mode's name.
                             std::string name = row.param.mode->name;
                             std::erase_if(name, [](char ch) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 return !std::isalnum(static_cast<unsigned char>(ch));
                             });
                             return name;
                         });

}  // namespace

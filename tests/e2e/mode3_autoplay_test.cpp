// The headless game end to end in the traffic-rule levels: the bot that obeys
// the rules plays all ten Mode 3 levels through "Next" to the main menu, and the
// saved progress is read back from disk; the reckless bot shows the fail path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "content/mode3_layout.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"

namespace {

// Matches the whole line, so "level complete: Mode 3 level 1" is not satisfied by the line for
// level 10.
bool told(const autoplay::Stats& st, const std::string& line) {
    return std::find(st.story.begin(), st.story.end(), line) != st.story.end();
}

// Unlike told(), this matches a fragment anywhere in a line and counts each line once, however
// often the fragment occurs in it.
int count_of(const autoplay::Stats& st, const std::string& fragment) {
    return static_cast<int>(std::count_if(st.story.begin(), st.story.end(), [&](const auto& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

// Reads the expected rule checks from the level file itself. It uses EXPECT because ASSERT cannot
// return from a function with a result; on a load or parse error the test is already marked failed
// and the caller gets an empty list.
std::vector<content::Mode3Level> shipped_levels() {
    std::string error;
    const auto layout =
        content::load_mode_layout(content::default_content_paths().level_file("mode3.json"), error);
    EXPECT_TRUE(layout) << error;
    // Parsing is tried only on a loaded layout, so a missing file is never dereferenced and shows
    // up as two failures.
    auto levels = layout ? content::parse_mode3_levels(*layout, error) : std::nullopt;
    EXPECT_TRUE(levels) << error;
    return levels ? *levels : std::vector<content::Mode3Level>{};
}

}  // namespace

TEST(Mode3Autoplay, TheBotObeysEveryRuleThroughAllTenLevelsAndTheProgressIsOnDisk) {
    const auto prefs_path = e2e_test::fresh_save("mode3");
    {
        // Declared before the world, so it is destroyed after it and still captures while the
        // world shuts down.
        engine::LogCapture log;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        // These globals outlive a world and may hold another test's values, so they are set before
        // the scene loads. The level index starts at 0: index 0 is "Mode 3 level 1" in the story.
        cross_scene::mode3_level = 0;
        cross_scene::selected_bus = 2;
        world.scenes().load("MOde3");
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, "MOde3");
        const bool ended = e2e_test::play_until_done(world, *bot, 2400.0);
        ASSERT_TRUE(ended) << "the bot did not finish Mode 3 in 2400 s of game time";
        EXPECT_TRUE(bot->succeeded());
        EXPECT_EQ(world.scenes().active_name(), "main menu");
        const autoplay::Stats& st = bot->stats();
        EXPECT_EQ(st.levels_completed, 10);
        EXPECT_EQ(st.levels_failed, 0);
        for (int n = 1; n <= 10; ++n) {
            EXPECT_TRUE(told(st, "level complete: Mode 3 level " + std::to_string(n))) << n;
        }
        EXPECT_EQ(count_of(st, "level event: rule broken"), 0);
        // Every rule check of the ten levels was judged, and followed; the bot
        // stopped at every red light.
        int checks = 0, signals = 0;
        // The expected totals come from the level data. A check tagged rulechek3 or rulechek5 adds
        // 1 to both totals, any other tag only to checks: tags 1, 3 and 5 would give 3 checks and
        // 2 signals.
        for (const content::Mode3Level& level : shipped_levels()) {
            for (const content::TaggedVolume* c : level.rule_checks()) {
                ++checks;
                signals += c->tag == "rulechek3" || c->tag == "rulechek5";
            }
        }
        // Zero broken rules would also hold if a check were never reached; equality with the total
        // rules that out.
        EXPECT_EQ(count_of(st, "level event: rule followed"), checks);
        EXPECT_EQ(count_of(st, "level event: signal red"), signals);
        EXPECT_EQ(count_of(st, "driver: red light"), signals);
        // The game's own lines in the debug log: the message numbers from level 4 on.
        EXPECT_TRUE(log.contains("PNg_Icr_Value = = 3"));
        EXPECT_FALSE(log.contains("level complete:"));
    }

    // A new store opened on the same path sees only what the first world wrote to disk.
    engine::PrefsStore store;
    store.open(prefs_path);
    // Ten levels at 500 cash and 100 of each gem.
    EXPECT_EQ(SavedKeys::TotalCash.get(store), 5000);
    EXPECT_EQ(SavedKeys::TotalCash_Diomnd.get(store), 1000);
    EXPECT_EQ(SavedKeys::TotalCash_Purple.get(store), 1000);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(SavedKeys::UnlockLevelM3(n).get(store), 1) << n;
    EXPECT_EQ(SavedKeys::Total_Mode_Complt_M13.get(store), 100);
    EXPECT_NEAR(SavedKeys::fillM3.get(store), 1.0f, 1e-4);
    EXPECT_EQ(SavedKeys::chek.get(store), SavedValues::RuleFollowed);
    EXPECT_EQ(SavedKeys::chek_L5.get(store), SavedValues::NoRuleBroken);
    // The Mode 1 list is untouched.
    EXPECT_EQ(SavedKeys::UnlockLevel(0).get(store), 0);
    // A failed ASSERT returns before this line and leaves the save folder behind; failed EXPECTs
    // still reach it.
    std::filesystem::remove_all(prefs_path.parent_path());
}

TEST(Mode3Autoplay, TheRecklessBotFailsAtTheFinishAndLevelFourAtItsSummary) {
    struct Case {
        int level;
        int broken;        // rules broken on the way
        bool final_check;  // level 4's last check saw a broken rule ("ok" in the log)
    };
    // Each case gets its own world, so no progress carries over. Case{2, 2, false} plays "Mode 3
    // level 3" and expects two broken rules and no "ok" in the log.
    for (const Case& c : {Case{0, 1, false}, Case{2, 2, false}, Case{4, 3, true}}) {
        SCOPED_TRACE(c.level);
        engine::LogCapture log;
        engine::World world;
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        cross_scene::mode3_level = c.level;
        cross_scene::selected_bus = 0;
        world.scenes().load("MOde3");
        auto bot =
            autoplay::make_bot(world, paths, /*quiet=*/true, "MOde3", autoplay::Driving::Reckless);
        ASSERT_TRUE(world.run_until(
            [&] {
                bot->tick();
                return bot->done();
            },
            600.0));
        // Success here means the bot reached its goal, which holds even though the level itself
        // failed.
        EXPECT_TRUE(bot->succeeded());
        const autoplay::Stats& st = bot->stats();
        const std::string name = "Mode 3 level " + std::to_string(c.level + 1);
        EXPECT_TRUE(told(st, "level failed: " + name));
        EXPECT_TRUE(told(st, "result: " + name + " failed"));
        EXPECT_EQ(count_of(st, "level event: rule broken"), c.broken);
        // Together with the broken count, this shows that the reckless bot passed none of the
        // checks it was judged on.
        EXPECT_EQ(count_of(st, "level event: rule followed"), 0);
        EXPECT_EQ(st.levels_completed, 0);
        // The search covers the whole captured log, so in the first two cases no line at all may
        // contain "ok".
        EXPECT_EQ(log.contains("ok"), c.final_check);
        EXPECT_EQ(world.scenes().active_name(), "main menu");
        // A failed level pays nothing. The values are read from the live world, as this test opens
        // no save file.
        EXPECT_EQ(SavedKeys::TotalCash.get(world.prefs()), 0);
        EXPECT_EQ(SavedKeys::chek.get(world.prefs()), SavedValues::RuleNotFollowed);
    }
}

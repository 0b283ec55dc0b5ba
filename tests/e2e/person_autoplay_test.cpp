// Every level of every mode, driven as a person drives: by the keys alone, from
// what the screen shows, late and a little off the line (app/autoplay/
// person_driver.h). A level this driver cannot finish is one a player cannot
// either. Each mode is played with a few hands (seeds), each a test of its own so
// that ctest spreads them over the cores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>

#include "app/autoplay/bot_setup.h"
#include "content/content.h"
#include "e2e/fresh_save.h"
#include "engine/engine.h"
#include "game/common/level_events.h"
#include "vehicle/autopilot.h"

namespace {

struct ModeRun {
    const char* scene;
    int levels;
};

constexpr ModeRun kModes[] = {
    {"GamePlayBus", 10}, {"GamePlayBusMode2", 10},    {"MOde3", 10},
    {"MOde_Raxo", 5},    {"SampleScene terrain", 10},
};

void PrintTo(const ModeRun& mode, std::ostream* os) {
    *os << mode.scene;
}

class PersonAutoplay : public ::testing::TestWithParam<std::tuple<ModeRun, int>> {};

bool autopilot_on_the_bus(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    auto* level = o ? o->get_component<kit::LevelEvents>() : nullptr;
    return level && level->bus().get_component<vehicle::Autopilot>() != nullptr;
}

TEST_P(PersonAutoplay, FinishesEveryLevelOfTheModeByTheKeys) {
    const auto [mode, seed] = GetParam();
    std::string name = mode.scene;
    for (char& c : name) c = c == ' ' ? '_' : c;
    const auto prefs_path = e2e_test::fresh_save("person-" + name + "-" + std::to_string(seed));
    {
        // The world saves on a writer thread of its own: it ends, and has written
        // its last save, before the folder goes.
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        world.scenes().load(mode.scene);
        auto bot = autoplay::make_bot(world, paths, /*quiet=*/true, mode.scene,
                                      autoplay::Driving::Person, static_cast<std::uint64_t>(seed));
        bool autopilot_seen = false;
        const bool done = world.run_until(
            [&] {
                bot->tick();
                autopilot_seen = autopilot_seen || autopilot_on_the_bus(world);
                return bot->done();
            },
            4000.0);
        const autoplay::Stats& st = bot->stats();
        const std::string table = autoplay::results_table(st.results);
        EXPECT_TRUE(done && bot->succeeded()) << table;
        EXPECT_FALSE(autopilot_seen) << "the person drives by the keys, never by the autopilot";
        EXPECT_EQ(std::count_if(st.story.begin(), st.story.end(),
                                [](const std::string& l) { return l.starts_with("press: "); }),
                  0)
            << "a panel's button was tapped, not reached by the keys";
        ASSERT_EQ(st.results.size(), static_cast<std::size_t>(mode.levels)) << table;
        for (const autoplay::LevelResult& r : st.results) {
            EXPECT_TRUE(r.finished) << r.level << "\n" << table;
            EXPECT_GT(r.seconds, 10) << r.level << ": a level is driven, not skipped";
        }
    }
    std::filesystem::remove_all(prefs_path.parent_path());
}

std::string test_name(const ::testing::TestParamInfo<std::tuple<ModeRun, int>>& param) {
    std::string out;
    for (const char c : std::string(std::get<0>(param.param).scene))
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out + "_seed" + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PersonAutoplay,
                         ::testing::Combine(::testing::ValuesIn(kModes),
                                            ::testing::Values(1, 2, 3)),
                         test_name);

}  // namespace

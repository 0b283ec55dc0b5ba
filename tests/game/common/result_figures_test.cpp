#include "game/common/result_figures.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"
#include "engine/ui/text.h"
#include "game/common/game_events.h"
#include "game/services/level_records.h"

namespace {

// A level that hands the bus over while `hands_over` holds, and shows `panel` as
// its result.
class StubLevel final : public kit::LevelEvents {
public:
    engine::Object* bus_object = nullptr;
    engine::Object* panel = nullptr;
    bool hands_over = false;
    int number = 0;
    engine::Object& bus() const override { return *bus_object; }
    int level() const override { return number; }
    int bus_index() const override { return 0; }
    void level_completed() override {}
    bool driving() const override { return hands_over; }
    engine::Object* result_panel() const override { return panel; }
};

struct FiguresFixture : engine_test::SceneFixture {
    explicit FiguresFixture(bool rules = false) {
        load([&](engine::Scene& s) {
            engine::Object& holder = s.create("Level");
            level = &holder.add_component<StubLevel>();
            level->bus_object = &s.create("Bus");
            engine::Object& panel = s.create("Complete Panel");
            level->panel = &panel;
            figures = &panel.add_component<engine::Text>();
            panel.set_active(false);
            tally = &holder.add_component<kit::ResultFigures>();
            tally->level = level;
            tally->figures = figures;
            tally->boarding = [](int n) { return 3 + n; };
            tally->judges_rules = rules;
            tally->reward = "+500 cash";
        });
    }
    void complete(const std::string& name) {
        level->panel->set_active(true);
        kit::game_event("level complete: " + name);
    }
    engine::Ref<StubLevel> level;
    engine::Ref<engine::Text> figures;
    engine::Ref<kit::ResultFigures> tally;
};

}  // namespace

// The time counts only while the player has the bus (not in the introduction,
// nor once the result is up); each served stop adds its level's passengers.
TEST(ResultFigures, CountTheDrivingTimeAndThePassengersOfEachStop) {
    FiguresFixture f;
    f.level->number = 1;
    f.world.run_for(5.0);  // the introduction: not the player's
    f.level->hands_over = true;
    f.world.run_for(62.0);
    kit::game_event("level event: passengers aboard");
    kit::game_event("level event: passengers aboard");
    kit::game_event("level event: passengers boarding");  // not aboard yet
    f.complete("Mode 2 level 2");
    f.world.run_for(10.0);
    EXPECT_NEAR(f.tally->seconds(), 62.0f, 0.05f);
    EXPECT_EQ(f.tally->passengers(), 8);
    EXPECT_EQ(f.figures->text(), "Driving time 1:02\nPassengers carried 8\n+500 cash");
    EXPECT_FLOAT_EQ(LevelRecords::of(f.world).best_time("Mode 2 level 2").value_or(-1),
                    f.tally->seconds());
}

// Mode 3 also says how many rule checks were kept; a later, slower finish of the
// same level names the best time, a faster one says it is a new best.
TEST(ResultFigures, TellTheRulesKeptAndTheBestTime) {
    const struct {
        float seconds;
        const char* time_line;
    } cases[] = {{90, "Driving time 1:30   Best 1:00"}, {45, "Driving time 0:45   New best!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time_line);
        FiguresFixture f(/*rules=*/true);
        f.tally->boarding = nullptr;
        LevelRecords::of(f.world).finished("Mode 3 level 1", 60.0f);
        f.level->hands_over = true;
        f.world.run_for(c.seconds);
        kit::game_event("level event: rule followed (Rule_Chek)");
        kit::game_event("level event: rule broken (signal)");
        kit::game_event("level event: rule followed (Rule_ChekL2)");
        f.complete("Mode 3 level 1");
        EXPECT_EQ(f.figures->text(), std::string(c.time_line) + "\nRules kept 2 of 3\n+500 cash");
    }
}

// A tally that has left its level (the scene unloaded) hears no more of the story.
TEST(ResultFigures, StopListeningWithTheirLevel) {
    FiguresFixture f;
    f.world.scenes().load("Other");
    f.world.step(0);
    kit::game_event("level complete: Mode 1 level 1");
    EXPECT_FALSE(LevelRecords::of(f.world).best_time("Mode 1 level 1"));
}

// The level clock's text, frame by frame: it is formatted only when the shown
// second changes, so what must hold is that it never reads anything else.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/bus_levels/timer.h"

namespace {

// A level with the clock on its label, loaded and past its first frame.
struct ClockLevel {
    engine::World world;
    engine::Ref<TIMER> timer;
    engine::Ref<engine::Text> text;
    ClockLevel() {
        world.scenes().set_build_list(engine::BuildList({"Level"}));
        world.scenes().register_simple_builder("Level", [&](engine::Scene& s) {
            engine::Object& o = s.create("clock");
            text = &o.add_component<engine::Text>();
            timer = &o.add_component<TIMER>();
            timer->timeText = text;
        });
        world.scenes().load("Level");
        world.step(0);
    }
};

}  // namespace

TEST(TIMER, TheTextReadsTheClockEveryFrameAndRecoversFromOtherWriters) {
    ClockLevel level;
    engine::World& world = level.world;
    engine::Ref<TIMER>& timer = level.timer;
    engine::Ref<engine::Text>& text = level.text;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 100) text->set_text("--:--");  // another writer
        if (frame == 250) timer->ResetTimer();
        if (frame == 300) {
            // The clock moves to another label mid-second.
            text = &world.scenes().active()->create("label").add_component<engine::Text>();
            timer->timeText = text;
        }
        world.step(1.0 / 60);
        ASSERT_EQ(text->text(), TIMER::format(timer->elapsedTime)) << "frame " << frame;
    }
    EXPECT_EQ(text->text(), "00:02");  // 150 frames since the reset
}

// Only the picture shows the clock: a world that does not present counts without
// writing the text, and the first frame it presents reads the time, even when
// the clock stopped in between.
TEST(TIMER, AWorldThatDoesNotPresentCountsAndShowsTheTimeOnceItPresents) {
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "stopped" : "counting");
        ClockLevel level;
        engine::World& world = level.world;
        engine::Ref<TIMER>& timer = level.timer;
        engine::Ref<engine::Text>& text = level.text;
        world.set_presents(false);
        for (int frame = 0; frame < 150; ++frame) world.step(1.0 / 60);
        EXPECT_EQ(text->text(), "00:00") << "written at the start only";
        EXPECT_NEAR(timer->elapsedTime, 2.5f, 1e-3f);
        if (stops) timer->StopCounting();
        world.set_presents(true);
        world.step(1.0 / 60);
        EXPECT_EQ(text->text(), TIMER::format(timer->elapsedTime));
        EXPECT_EQ(text->text(), "00:02");
    }
}

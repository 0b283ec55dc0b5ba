// Pause and resume against the level's own events (finish, stop, introduction),
// through the real scenes: whatever the order, the player is left with a control
// on screen that moves the game on, and pressing it does.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/level_selection_bsm2.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "mode1_fixture.h"
#include "mode2_fixture.h"
#include "mode3_fixture.h"

using content_test::kFrame;
using content_test::Mode1Fixture;
using content_test::Mode2Fixture;

namespace {

bool press(engine::World& world, const std::string& name) {
    engine::Button* b = engine::find_button(world, name);
    return b && b->click();
}

// What the player should find once the presses are done, and the control that
// leads on from there.
enum class Ends {
    Complete,  // the complete panel, uncovered; "Next" loads the next level
    Paused,    // the pause panel; "Home" loads the main menu
    Driving,   // the level runs again under the player's hands
};

// A level event and a press of "Pause" `pause_at` seconds into it; "Resume"
// `resume_after` seconds after the pause press (or never, if negative).
struct Case {
    const char* name;
    const char* event;  // "Finish" or "Bus Stop"
    double pause_at;
    double resume_after;
    Ends ends;
};

const Case kMode1Cases[] = {
    // The finish ends 14 s after the contact; a pause transition takes 7 s.
    {"pause late in the finish, completing under the cover, then resume", "Finish", 10.0, 9.0,
     Ends::Complete},
    {"pause late in the finish and stay paused", "Finish", 10.0, -1, Ends::Paused},
    {"pause early in the finish: it completes during the resume", "Finish", 2.0, 9.0,
     Ends::Complete},
    {"pause after the finish, over the complete panel", "Finish", 14.5, -1, Ends::Complete},
    {"pause and resume at the stop", "Bus Stop", 3.0, 9.0, Ends::Driving},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Mode1PauseAgainstEvents : public ::testing::TestWithParam<Case> {};

TEST_P(Mode1PauseAgainstEvents, LeavesAControlThatLeadsOn) {
    const Case& c = GetParam();
    Mode1Fixture f(1);
    f.load();
    f.until_driving();
    f.level_root().child(0).set_active(true);  // as after boarding
    engine::Object& volume = f.in_level(c.event);
    f.drive_into(volume);
    f.step_until_contact([&] { return !volume.active_self(); });

    f.world.run_for(c.pause_at, kFrame);
    press(f.world, "Pause");
    f.world.run_for(8.0, kFrame);
    if (c.resume_after >= 0) {
        f.world.run_for(c.resume_after - 8.0, kFrame);
        ASSERT_TRUE(press(f.world, "Resume"));
        f.world.run_for(8.0, kFrame);
    }

    EXPECT_FALSE(f.g().transition_running());
    EXPECT_FALSE(f.g().Before_Loading->active_self());
    EXPECT_FALSE(f.panel(3).active_self()) << "the loading panel stayed up";
    const std::size_t loads = f.world.scenes().switch_count();
    switch (c.ends) {
        case Ends::Complete:
            EXPECT_TRUE(f.panel(1).active_in_hierarchy());
            EXPECT_FALSE(f.panel(0).active_self());
            EXPECT_EQ(f.world.time().time_scale(), 0.0f);
            ASSERT_TRUE(press(f.world, "Next"));
            f.world.run_for(8.0, kFrame);
            EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
            EXPECT_EQ(LevelSelectionBusSimu::LevelNo, 2);
            break;
        case Ends::Paused:
            EXPECT_TRUE(f.panel(0).active_in_hierarchy());
            ASSERT_TRUE(press(f.world, "Home"));
            f.world.run_for(8.0, kFrame);
            EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
            break;
        case Ends::Driving:
            EXPECT_FALSE(f.panel(0).active_self());
            EXPECT_EQ(f.world.time().time_scale(), 1.0f);
            EXPECT_TRUE(f.g().driving());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Mode1PauseAgainstEvents, ::testing::ValuesIn(kMode1Cases),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// Mode 1's introduction: a pause during it, and a resume, hand the bus over at the
// introduction's end as without them.
TEST(Mode1PauseAgainstEvents, PauseDuringTheIntroductionResumesIntoTheLevel) {
    Mode1Fixture f(0);
    f.load();
    f.world.run_for(5.0, kFrame);  // the 10 s introduction has begun
    ASSERT_TRUE(press(f.world, "Pause"));
    f.world.run_for(8.0, kFrame);
    ASSERT_TRUE(press(f.world, "Resume"));
    EXPECT_TRUE(f.world.run_until([&] { return f.g().driving(); }, 20.0, kFrame));
    f.world.run_for(8.0, kFrame);
    EXPECT_FALSE(f.g().transition_running());
    EXPECT_FALSE(f.panel(3).active_self());
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
}

// Mode 2 holds the bus by drag: its pause panel and complete panel can both come
// up; either way a control leads on.
TEST(Mode2PauseAgainstEvents, PauseLateInTheFinishThenResumeLeavesTheCompletePanelWithItsNext) {
    Mode2Fixture f(5);
    f.start();
    engine::Object& finish = f.in_level("Finish");
    auto* collider = finish.get_component<engine::BoxCollider>();
    const double at = f.touch(finish, [&] { return !collider->enabled(); });
    f.run_to_after(at, 15.0);  // the finish completes at 17.5 s
    press(f.world, "Pause");
    f.run_to_after(at, 25.0);
    ASSERT_TRUE(press(f.world, "Resume"));
    f.run_to_after(at, 35.0);
    EXPECT_FALSE(f.g().transition_running());
    EXPECT_FALSE(f.panel(3).active_self()) << "the loading panel stayed up";
    ASSERT_TRUE(f.g().result_panel()->active_in_hierarchy());
    const std::size_t loads = f.world.scenes().switch_count();
    ASSERT_TRUE(press(f.world, "Next"));
    f.world.run_for(12.0, kFrame);
    EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
}

}  // namespace

namespace {

// Mode 3 holds the bus kinematic for its pause and keeps the level running: a
// pause pressed during the finish, resumed or not, leaves the result panel with
// its Next.
TEST(Mode3PauseAgainstEvents, PauseDuringTheFinishLeavesTheCompletePanelWithItsNext) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resumed" : "left paused");
        content_test::Mode3Fixture f(0);
        f.load();
        f.until_driving();
        f.press("Right Indicator");
        f.enter("Rule_Chek");
        f.enter("Finish");
        press(f.world, "Pause");
        f.world.run_for(3.0, kFrame);
        if (resume) press(f.world, "Resume");
        ASSERT_TRUE(
            f.world.run_until([&] { return f.panel(0).active_in_hierarchy(); }, 15.0, kFrame));
        f.world.run_for(3.0, kFrame);
        EXPECT_FALSE(f.g().transition_running());
        EXPECT_FALSE(f.panel(4).active_self()) << "the cover stayed up";
        const std::size_t loads = f.world.scenes().switch_count();
        ASSERT_TRUE(press(f.world, "Next"));
        f.world.run_for(6.0, kFrame);
        EXPECT_EQ(f.world.scenes().switch_count(), loads + 1);
    }
}

}  // namespace

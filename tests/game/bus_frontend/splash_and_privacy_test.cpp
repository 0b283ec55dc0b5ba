// The screens between the app's start and the menu: the privacy notice, asked
// once, and the two splashes.

#include "game/bus_frontend/pp.h"
#include "game/bus_frontend/slpashbus.h"
#include "game/bus_frontend/slpashbus2.h"

#include "frontend_fixture.h"
#include "game/services/saved_keys.h"

using frontend_test::child;
using frontend_test::FrontendFixture;
using frontend_test::kBefore;
using frontend_test::kFrame;

namespace {

// Returns the component so that a test can call its handlers. The scene keeps it, so the pointer
// is only good while that scene is loaded.
PP* build_privacy(engine::Scene& s) {
    PP& pp = s.create("Privacy").add_component<PP>();
    pp.pan = &child(s.create("UI"), "Privacy Panel", false);
    return &pp;
}

TEST(PP, OnlyAStoredFiveSkipsThePanel) {
    // The values around 5, and 50, make sure the stored number is compared for equality and not as
    // a minimum or as text.
    const struct {
        const char* name;
        int stored;  // -100: never stored
        bool panel;
    } cases[] = {{"fresh install", -100, true},
                 {"0", 0, true},
                 {"4", 4, true},
                 {"6", 6, true},
                 {"50", 50, true},
                 {"accepted", 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrontendFixture f;
        // The fresh install leaves the key out altogether, so that case covers what is read when
        // nothing is stored.
        if (c.stored != -100) SavedKeys::PPP.set(f.world.prefs(), c.stored);
        f.world.time().set_time_scale(0.0f);
        f.start(build_privacy);
        EXPECT_EQ(f.world.time().time_scale(), 1.0f);
        EXPECT_EQ(f.scene(), c.panel ? "First" : "Splash");
        if (c.panel) {
            EXPECT_TRUE(f.active("Privacy Panel"));
            // The panel has no timeout: ten seconds without an answer must not move on to the
            // splash.
            f.world.run_for(10.0);
            EXPECT_EQ(f.scene(), "First");
        }
    }
}

TEST(PP, AcceptOpensTheSplashAndEveryLaterLaunchSkipsThePanel) {
    FrontendFixture f;
    PP* pp = nullptr;
    f.start([&pp](engine::Scene& s) { pp = build_privacy(s); });
    pp->Open_Link("https://example.com/privacy");
    EXPECT_EQ(f.world.app().opened_urls().back(), "https://example.com/privacy");
    pp->Accept();
    // Accept writes the same 5 that the start compares with. If one changes without the other, the
    // notice comes back at each launch.
    EXPECT_EQ(SavedKeys::PPP.get(f.world.prefs()), 5);
    f.world.step(kFrame);
    EXPECT_EQ(f.scene(), "Splash");

    // The same fixture keeps its stored values, so this start finds the 5 and goes on to the
    // splash without Accept being called.
    f.start(build_privacy);  // the next launch
    EXPECT_EQ(f.scene(), "Splash");
}

TEST(Slpashbus, ResetsBothVolumesToFullAndOpensMainAfterFiveSeconds) {
    FrontendFixture f;
    // Neither volume is at 1 beforehand, so the checks below prove that the splash overwrites what
    // the player had stored.
    SavedKeys::MY_music.set(f.world.prefs(), 0.25f);
    SavedKeys::MY_Sound.set(f.world.prefs(), 0.0f);
    // Time stands still when the splash starts, and its five seconds must run out all the same.
    f.world.time().set_time_scale(0.0f);
    f.start([](engine::Scene& s) { s.create("Splash").add_component<Slpashbus>(); });
    EXPECT_EQ(SavedKeys::MY_music.get(f.world.prefs()), 1.0f);
    EXPECT_EQ(SavedKeys::MY_Sound.get(f.world.prefs()), 1.0f);
    // Stops just short of five seconds to show that the scene has not changed early; the single
    // frame after it crosses the limit.
    f.world.run_for(5.0 - kBefore);
    EXPECT_TRUE(f.top_banner_shown());
    EXPECT_EQ(f.scene(), "First");
    f.world.run_for(kFrame);
    EXPECT_EQ(f.scene(), "Main");
}

TEST(Slpashbus2, OpensBuildIndexTwoAfterFourSeconds) {
    FrontendFixture f;
    f.world.time().set_time_scale(0.0f);
    f.start([](engine::Scene& s) { s.create("Splash").add_component<Slpashbus2>(); });
    f.world.run_for(4.0 - kBefore);
    EXPECT_EQ(f.scene(), "First");
    f.world.run_for(kFrame);
    // This splash is checked by its position in the build list instead of by a scene name, so
    // reordering that list changes where it leads.
    EXPECT_EQ(f.world.scenes().active_build_index(), 2);
}

}  // namespace

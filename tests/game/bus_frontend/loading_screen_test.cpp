// The mode loading panel's wait: the background load starts `delay` seconds after
// the panel comes up, plus the one frame of AsynchronousLoad's own first wait.

#include "game/bus_frontend/scene_loading_screen.h"

#include <string>

#include "engine/ui/image.h"
#include "frontend_fixture.h"

using frontend_test::child;
using frontend_test::FrontendFixture;
using frontend_test::text_child;

namespace {

// Frames of a quarter second, so every time here is exact.
constexpr double kQuarter = 0.25;

// A hidden Mode 1 loading panel with its bar and percentage, set up by `tune`.
struct LoadingPanel {
    engine::Object* panel = nullptr;
    engine::Ref<engine::Text> label;

    template <class Tune>
    LoadingPanel(FrontendFixture& f, Tune tune) {
        f.start([&](engine::Scene& s) {
            panel = &child(s.create("UI"), "Mode 1 Loading", false);
            auto& loader = panel->add_component<LoadingMode1>();
            loader.SceneName = "GamePlayBus";
            tune(loader);
            loader.loadingImg = &panel->add_child("Bar").add_component<engine::Image>();
            label = engine::Ref<engine::Text>(&text_child(*panel, "Percent"));
            loader.precentage_lbl = label;
        });
    }
};

TEST(SceneLoadingScreen, TheLoadStartsTheDelayAndOneFrameAfterThePanelComesUp) {
    for (const float delay : {2.0f, 0.75f}) {
        SCOPED_TRACE(delay);
        FrontendFixture f;
        const LoadingPanel loading(f, [&](LoadingMode1& loader) { loader.delay = delay; });
        engine::Object* panel = loading.panel;
        const engine::Ref<engine::Text> label = loading.label;
        f.world.step(kQuarter);
        panel->set_active(true);  // as a level button's last step does
        const double shown_at = f.world.time().time();
        // The first frame of the load writes the percentage (a load this small may
        // also let the next scene in at that frame's end).
        ASSERT_TRUE(
            f.world.run_until([&] { return !label || !label->text().empty(); }, 5.0, kQuarter));
        EXPECT_DOUBLE_EQ(f.world.time().time() - shown_at, delay + kQuarter);
    }
}

// A level builds in a few frames; the full bar stays up `full_bar_seconds` (a
// scene setting) before the level comes in, so that the player sees it full.
// Without it the level replaces the bar in the frame that filled it.
TEST(SceneLoadingScreen, TheFullBarStaysUpItsSecondsBeforeTheSceneComesIn) {
    for (const float full_bar : {0.0f, 0.5f}) {
        SCOPED_TRACE(full_bar);
        FrontendFixture f;
        const LoadingPanel loading(
            f, [&](LoadingMode1& loader) { loader.full_bar_seconds = full_bar; });
        engine::Object* panel = loading.panel;
        const engine::Ref<engine::Text> label = loading.label;
        const std::string menu = f.world.scenes().active_name();
        panel->set_active(true);
        // Read after each frame: the frame that lets the level in ends with it.
        double full_at = -1, in_at = -1;
        ASSERT_TRUE(f.world.run_until(
            [&] {
                const double now = f.world.time().time();
                if (full_at < 0 && label && label->text() == "100 %") full_at = now;
                if (f.world.scenes().active_name() != menu) in_at = now;
                return in_at >= 0;
            },
            5.0, kQuarter));
        if (full_bar == 0) {
            // The level comes in at the end of the frame that filled the bar: the
            // player never sees it full.
            EXPECT_LT(full_at, 0);
        } else {
            ASSERT_GE(full_at, 0) << "the full bar was never up after a frame";
            EXPECT_DOUBLE_EQ(in_at - full_at, full_bar);
        }
    }
}

}  // namespace

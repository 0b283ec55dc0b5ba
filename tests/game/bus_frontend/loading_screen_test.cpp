// The mode loading panel's wait: the background load starts `delay` seconds after
// the panel comes up, plus the one frame of AsynchronousLoad's own first wait.

#include "game/bus_frontend/scene_loading_screen.h"

#include "engine/ui/image.h"
#include "frontend_fixture.h"

using frontend_test::child;
using frontend_test::FrontendFixture;
using frontend_test::text_child;

namespace {

// Frames of a quarter second, so every time here is exact.
constexpr double kQuarter = 0.25;

TEST(SceneLoadingScreen, TheLoadStartsTheDelayAndOneFrameAfterThePanelComesUp) {
    for (const float delay : {2.0f, 0.75f}) {
        SCOPED_TRACE(delay);
        FrontendFixture f;
        engine::Object* panel = nullptr;
        engine::Ref<engine::Text> label;
        f.start([&](engine::Scene& s) {
            panel = &child(s.create("UI"), "Mode 1 Loading", false);
            auto& loader = panel->add_component<LoadingMode1>();
            loader.SceneName = "GamePlayBus";
            loader.delay = delay;
            loader.loadingImg = &panel->add_child("Bar").add_component<engine::Image>();
            label = engine::Ref<engine::Text>(&text_child(*panel, "Percent"));
            loader.precentage_lbl = label;
        });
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

}  // namespace

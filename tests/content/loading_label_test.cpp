// The Mode 1 loading panel of the real menu, as the player watches it: a
// background load whose builder reports the progress step by step, and the
// panel's own component turning it into the bar and the percent label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "game/bus_frontend/scene_loading_screen.h"

namespace {

// One builder step a frame; the load reports 0.9 x each value until it is built.
// The last report is the whole 0.9 one step before the end, so that the full
// label stays up for a frame before the level takes over.
engine::BuildTask stepped_build(engine::Scene&) {
    co_yield 0.125f;
    co_yield 0.5f;
    co_yield 0.678f;
    co_yield 1.0f;
}

}  // namespace

TEST(LoadingLabel, RoundsThePercentHalfToEven) {
    content_test::FrontendScenes f;
    f.world.scenes().register_builder("GamePlayBus", stepped_build);
    f.world.scenes().set_load_budget({.max_steps = 1});
    f.open("Main");
    engine::Object* panel = f.world.find_object("Mode 1 Loading", true);
    ASSERT_TRUE(panel);
    const engine::Ref<LoadingMode1> loader = panel->get_component<LoadingMode1>();
    ASSERT_TRUE(loader);
    ASSERT_EQ(loader->SceneName, "GamePlayBus");
    const engine::Ref<engine::Text> label = loader->precentage_lbl;
    const engine::Ref<engine::Image> bar = loader->loadingImg;
    panel->set_active(true);

    struct Shown {
        std::string label;
        float bar;
    };
    std::vector<Shown> shown;
    for (int frame = 0; frame < 600 && label && bar; ++frame) {
        f.world.step(content_test::FrontendScenes::kFrame);
        if (!label || !bar) break;  // the level scene took over
        if (shown.empty() || shown.back().label != label->text() ||
            shown.back().bar != bar->fill_amount()) {
            shown.push_back({label->text(), bar->fill_amount()});
        }
    }
    EXPECT_EQ(f.scene(), "GamePlayBus");

    // 0.9 x 0.125 is shown as 12.5 %: the half goes to the even neighbour.
    const Shown expected[] = {
        {"0 %", 0.0f}, {"12 %", 0.125f}, {"50 %", 0.5f}, {"68 %", 0.678f}, {"100 %", 1.0f}};
    std::string seen;
    for (const Shown& s : shown) seen += s.label + " at " + std::to_string(s.bar) + "; ";
    ASSERT_EQ(shown.size(), std::size(expected)) << seen;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(shown[i].label, expected[i].label);
        EXPECT_NEAR(shown[i].bar, expected[i].bar, 1e-5f);
    }
}

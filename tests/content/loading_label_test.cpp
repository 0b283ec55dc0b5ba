#include <gtest/gtest.h>

#include "game/bus_frontend/scene_loading_screen.h"

TEST(LoadingLabel, RoundsThePercentHalfToEven) {
    struct Case {
        float progress;
        const char* label;
        float bar;
    };
    for (const Case c :
         {Case{0.0f, "0 %", 0.0f}, Case{0.45f, "50 %", 0.5f}, Case{0.1125f, "12 %", 0.125f},
          Case{0.9f, "100 %", 1.0f}, Case{1.0f, "100 %", 1.0f}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(SceneLoadingScreen::label_for(c.progress), c.label);
        EXPECT_FLOAT_EQ(SceneLoadingScreen::shown_progress(c.progress), c.bar);
    }
}

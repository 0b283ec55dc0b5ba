#include "engine/input.h"

#include <gtest/gtest.h>

// The screen's share of an axis adds to the front end's, which rewrites its own
// every frame, and stays until it is set again.
TEST(Input, TheScreensShareOfAnAxisAddsToTheDevicesAndOutlivesTheFrame) {
    engine::Input in;
    const struct {
        float device, screen, sum;
    } cases[] = {{0, 0.6f, 0.6f}, {0.5f, 0.7f, 1.0f}, {-1, 1, 0}, {-0.4f, 0, -0.4f}, {0, -3, -1}};
    for (const auto& c : cases) {
        in.set_axis("Horizontal", c.device);
        in.set_screen_axis("Horizontal", c.screen);
        in.end_frame();
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.sum) << c.device << " + " << c.screen;
    }
    in.set_screen_axis("Vertical", 1);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1) << "a share of an axis the device never wrote";
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1) << "each axis its own share";
}

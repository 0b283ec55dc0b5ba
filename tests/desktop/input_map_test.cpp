#include "desktop/input_map.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"

using desktop::InputMap;
using desktop::PadState;

namespace {
const std::string_view kButtons[] = {"Brake",         "Horn",           "Lights", "Camera",
                                     "IndicatorLeft", "IndicatorRight", "Pause",  "Skip"};
}

TEST(InputMap, EachKeyHoldsItsOwnButtonOnly) {
    struct Case {
        SDL_Keycode key;
        std::string_view button;
    };
    const Case cases[] = {{SDLK_SPACE, "Brake"},     {SDLK_h, "Horn"},
                          {SDLK_l, "Lights"},        {SDLK_c, "Camera"},
                          {SDLK_q, "IndicatorLeft"}, {SDLK_e, "IndicatorRight"},
                          {SDLK_ESCAPE, "Pause"},    {SDLK_RETURN, "Skip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button));
        InputMap map;
        engine::Input input;
        map.set_key(c.key, true);
        map.write(input, 0.016f);
        for (const std::string_view b : kButtons)
            EXPECT_EQ(input.button_held(b), b == c.button) << b;
        EXPECT_TRUE(input.button_down(c.button));
        input.end_frame();
        map.set_key(c.key, false);
        map.write(input, 0.016f);
        EXPECT_FALSE(input.button_held(c.button));
    }
}

// Keyboard axes move like a stick: toward the key at three units a second, back to
// rest at the same rate, straight through zero when the player reverses.
TEST(InputMap, KeyboardAxesRampTowardTheirKeys) {
    struct Step {
        SDL_Keycode press = 0, release = 0;
        float dt;
        float vertical, horizontal;
    };
    const Step steps[] = {
        {SDLK_w, 0, 0.1f, 0.3f, 0},
        {0, 0, 0.2f, 0.9f, 0},
        {0, 0, 0.2f, 1.0f, 0},
        {SDLK_RIGHT, 0, 0.1f, 1.0f, 0.3f},
        {0, SDLK_w, 0.1f, 0.7f, 0.6f},
        {SDLK_a, 0, 0.1f, 0.4f, 0.3f},
        {0, SDLK_RIGHT, 0.1f, 0.1f, -0.3f},
        {0, SDLK_a, 0.1f, 0, 0},
        {SDLK_DOWN, 0, 0.5f, -1.0f, 0},
    };
    InputMap map;
    engine::Input input;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (s.press) map.set_key(s.press, true);
        if (s.release) map.set_key(s.release, false);
        map.write(input, s.dt);
        EXPECT_NEAR(input.axis("Vertical"), s.vertical, 1e-5);
        EXPECT_NEAR(input.axis("Horizontal"), s.horizontal, 1e-5);
    }
}

TEST(InputMap, GamepadAddsToTheKeyboardWithinRange) {
    InputMap map;
    engine::Input input;
    PadState pad;
    pad.steer = -0.5f;
    pad.throttle = 0.8f;
    pad.held[static_cast<std::size_t>(desktop::Control::Horn)] = true;
    map.set_pad(pad);
    map.set_key(SDLK_UP, true);
    map.write(input, 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
    EXPECT_TRUE(input.button_held("Horn"));
    map.release_keys();
    map.set_pad({});
    map.write(input, 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_FALSE(input.button_held("Horn"));
}

TEST(InputMap, DeadZoneCutsSmallStickValuesAndKeepsTheFullRange) {
    const std::pair<float, float> cases[] = {{0.1f, 0},      {-0.15f, 0},    {1.0f, 1.0f},
                                             {-1.0f, -1.0f}, {0.575f, 0.5f}, {2.0f, 1.0f},
                                             {NAN, 0}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(desktop::apply_dead_zone(in), out, 1e-5) << in;
}

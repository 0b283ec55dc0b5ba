/*
 * Checks how held keys and pad state become named axis and button values through a binding table.
 * Each test builds an InputMap from a table, feeds it with set_key or set_pad, and reads the
 * engine::Input only after write has carried the state over. The time step given to write matters
 * because keyboard axes ramp, so a test that wants a full axis at once passes a whole second. The
 * dead zone is a separate function, tested alone at the end.
 */
#include "desktop/input_map.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/log.h"

using desktop::InputBindings;
using desktop::InputMap;
using desktop::PadAxis;
using desktop::PadButton;
using desktop::PadState;

namespace {

// A table as a program hands it to the window; the window knows none of these names.
InputBindings bindings() {
    InputBindings b;
    // An axis lists its name, the keys toward +1, the keys toward -1, the pad axes with their
    // scales, then the pad buttons toward +1 and toward -1.
    b.axes = {{"Drive",
               {"Up", "W"},
               {"Down", "S"},
               {{PadAxis::RightTrigger, 1}, {PadAxis::LeftTrigger, -1}, {PadAxis::LeftY, -1}},
               {PadButton::DpadUp},
               {PadButton::DpadDown}},
              {"Steer", {"Right", "D"}, {"Left", "A"}, {{PadAxis::LeftX, 1}}, {}, {}}};
    b.buttons = {{"Brake", {"Space"}, {PadButton::B}},
                 {"Horn", {"H"}, {PadButton::A}},
                 {"Blink", {"Q", "Keypad 4"}, {PadButton::LeftShoulder}}};
    return b;
}

// Must repeat the button names in bindings(), or the check for stray presses misses one.
const std::string_view kButtons[] = {"Brake", "Horn", "Blink"};

}  // namespace

TEST(InputMap, EachKeyHoldsItsOwnButtonOnly) {
    struct Case {
        SDL_Keycode key;
        std::string_view button;
    };
    // Q and Keypad 4 share Blink: either key alone is enough to hold it.
    const Case cases[] = {
        {SDLK_SPACE, "Brake"}, {SDLK_h, "Horn"}, {SDLK_q, "Blink"}, {SDLK_KP_4, "Blink"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button));
        InputMap map(bindings());
        engine::Input input;
        map.set_key(c.key, true);
        map.write(input, 0.016f);
        for (const std::string_view b : kButtons)
            EXPECT_EQ(input.button_held(b), b == c.button) << b;
        EXPECT_TRUE(input.button_down(c.button));
        // Closes the frame of the press, so the release is written in a frame of its own.
        input.end_frame();
        map.set_key(c.key, false);
        map.write(input, 0.016f);
        EXPECT_FALSE(input.button_held(c.button));
    }
}

// Keyboard axes move like a stick: toward the key at three units a second, back to
// rest at ten, straight through zero when the player reverses.
TEST(InputMap, KeyboardAxesRampTowardTheirKeys) {
    struct Step {
        SDL_Keycode press = 0, release = 0;
        float dt;
        float drive, steer;
    };
    // Each row continues from the one before, so their order matters. Steer reaches 0.45, then A
    // joins the held Right: the two cancel and it falls at ten a second, 0.45 - 10 * 0.02 = 0.25.
    // With Right released, it drops the remaining 0.25 at once and ramps from zero, -3 * 0.1 =
    // -0.3. Drive's last row would reach -1.5 and stops at -1.
    const Step steps[] = {
        {SDLK_w, 0, 0.1f, 0.3f, 0},      {0, 0, 0.2f, 0.9f, 0},
        {0, 0, 0.2f, 1.0f, 0},           {SDLK_RIGHT, 0, 0.1f, 1.0f, 0.3f},
        {0, SDLK_w, 0.05f, 0.5f, 0.45f}, {SDLK_a, 0, 0.02f, 0.3f, 0.25f},
        {0, SDLK_RIGHT, 0.1f, 0, -0.3f}, {0, SDLK_a, 0.02f, 0, -0.1f},
        {SDLK_DOWN, 0, 0.5f, -1.0f, 0},
    };
    InputMap map(bindings());
    engine::Input input;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        // Zero means no key in this step.
        if (s.press) map.set_key(s.press, true);
        if (s.release) map.set_key(s.release, false);
        map.write(input, s.dt);
        EXPECT_NEAR(input.axis("Drive"), s.drive, 1e-5);
        EXPECT_NEAR(input.axis("Steer"), s.steer, 1e-5);
    }
}

// Pad axes and buttons add up with the keyboard and stay within -1..1; a stick's y
// is flipped by its scale, so pushing it up drives forward.
TEST(InputMap, GamepadAddsToTheKeyboardWithinRange) {
    struct Case {
        const char* what;
        PadState pad;
        bool up_key;
        float drive, steer;
        bool horn;
    };
    const auto pad = [](auto&& fill) {
        PadState p;
        fill(p);
        return p;
    };
    // Key 1 plus trigger 0.8 gives 1.8, cut to 1; d-pad 1 minus trigger 0.25 gives 0.75.
    const Case cases[] = {
        {"trigger and key saturate", pad([](PadState& p) {
             p.axis(PadAxis::RightTrigger) = 0.8f;
             p.axis(PadAxis::LeftX) = -0.5f;
             p.button(PadButton::A) = true;
         }),
         true, 1.0f, -0.5f, true},
        {"stick pushed up", pad([](PadState& p) { p.axis(PadAxis::LeftY) = -0.6f; }), false, 0.6f,
         0, false},
        {"brake trigger against the d-pad", pad([](PadState& p) {
             p.axis(PadAxis::LeftTrigger) = 0.25f;
             p.button(PadButton::DpadUp) = true;
         }),
         false, 0.75f, 0, false},
        {"nothing", PadState{}, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputMap map(bindings());
        engine::Input input;
        map.set_pad(c.pad);
        if (c.up_key) map.set_key(SDLK_UP, true);
        map.write(input, 1.0f);
        EXPECT_FLOAT_EQ(input.axis("Drive"), c.drive);
        EXPECT_FLOAT_EQ(input.axis("Steer"), c.steer);
        EXPECT_EQ(input.button_held("Horn"), c.horn);
        // Keys and pad are separate sources, so both must be cleared; one second at ten a second
        // then brings the key's share to rest in a single write.
        map.release_keys();
        map.set_pad({});
        map.write(input, 1.0f);
        EXPECT_FLOAT_EQ(input.axis("Drive"), 0.0f);
        EXPECT_FALSE(input.button_held("Horn"));
    }
}

// A name SDL does not know is left out with a log line; the rest of the table works.
// Without a table the keys drive nothing.
TEST(InputMap, AnUnknownKeyNameIsReportedAndAnEmptyTableBindsNothing) {
    InputBindings b = bindings();
    b.buttons.push_back({"Wipers", {"NoSuchKey"}, {}});
    // Has to exist before the map, whose constructor reports the unknown name.
    engine::LogCapture log;
    InputMap map(b);
    EXPECT_TRUE(log.contains("'NoSuchKey' is not an SDL key name"));
    engine::Input input;
    map.set_key(SDLK_h, true);
    map.write(input, 0.016f);
    EXPECT_TRUE(input.button_held("Horn"));
    EXPECT_FALSE(input.button_held("Wipers"));

    InputMap empty;
    engine::Input quiet;
    empty.set_key(SDLK_h, true);
    empty.set_key(SDLK_w, true);
    empty.write(quiet, 1.0f);
    EXPECT_FALSE(quiet.button_held("Horn"));
    EXPECT_EQ(quiet.axis("Drive"), 0.0f);
}

TEST(InputMap, DeadZoneCutsSmallStickValuesAndKeepsTheFullRange) {
    // Up to 0.15 counts as rest and the remainder is stretched to the full range: (0.575 - 0.15) /
    // 0.85 = 0.5. Input beyond 1 is clamped and NaN becomes 0.
    const std::pair<float, float> cases[] = {{0.1f, 0},      {-0.15f, 0},    {1.0f, 1.0f},
                                             {-1.0f, -1.0f}, {0.575f, 0.5f}, {2.0f, 1.0f},
                                             {NAN, 0}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(desktop::apply_dead_zone(in), out, 1e-5) << in;
}

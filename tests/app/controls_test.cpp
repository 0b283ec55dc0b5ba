/*
 * Checks the control bindings from the table of names down to the axis values the game reads. The
 * tests start from the default table, as it stands or with one action changed, and input_bindings
 * turns a changed table into the form an InputMap takes. The map is given a gamepad state and then
 * writes the result into an engine::Input, in that order. No window or world is needed, since the
 * pad states are made by hand.
 */
#include "app/controls.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/controls.h"
#include "engine/input.h"
#include "vehicle/player_input.h"

// Every control the game reads is bound to a key SDL knows and to a gamepad
// button or axis; a name the table misspells would leave that control dead.
TEST(GameControls, EveryControlTheGameReadsHasAKeyAndAPadInput) {
    const desktop::InputBindings b = game_controls();
    namespace c = content::controls;
    const std::string buttons[] = {std::string(vehicle::PlayerInput::kBrakeButton),
                                   std::string(c::kHorn),
                                   std::string(c::kLights),
                                   std::string(c::kCamera),
                                   std::string(c::kIndicatorLeft),
                                   std::string(c::kIndicatorRight),
                                   std::string(c::kPause)};
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        const auto it =
            std::find_if(b.buttons.begin(), b.buttons.end(),
                         [&](const desktop::ButtonBinding& x) { return x.name == name; });
        // Stops the test here, because the lines below dereference the iterator.
        ASSERT_NE(it, b.buttons.end());
        ASSERT_FALSE(it->keys.empty());
        EXPECT_FALSE(it->pad_buttons.empty());
        // SDL_GetKeyFromName gives SDLK_UNKNOWN for a name it does not recognise, so a misspelt
        // key fails here with its name in the message.
        for (const std::string& key : it->keys)
            EXPECT_NE(SDL_GetKeyFromName(key.c_str()), SDLK_UNKNOWN) << key;
    }
    for (const std::string_view axis :
         {vehicle::PlayerInput::kThrottleAxis, vehicle::PlayerInput::kSteeringAxis}) {
        SCOPED_TRACE(std::string(axis));
        const auto it = std::find_if(b.axes.begin(), b.axes.end(),
                                     [&](const desktop::AxisBinding& x) { return x.name == axis; });
        ASSERT_NE(it, b.axes.end());
        // A key pushes an axis one way, so both ends need keys of their own, or the player could
        // steer to one side and not the other.
        EXPECT_FALSE(it->positive_keys.empty());
        EXPECT_FALSE(it->negative_keys.empty());
        EXPECT_FALSE(it->pad_axes.empty());
        for (const auto& keys : {it->positive_keys, it->negative_keys}) {
            for (const std::string& key : keys)
                EXPECT_NE(SDL_GetKeyFromName(key.c_str()), SDLK_UNKNOWN) << key;
        }
    }
}

// The gamepad as the default table reads it, and as a rebinding changes it: a
// stick's half bound to one action moves only that action's end of the axis.
TEST(GameControls, EachHalfOfAStickDrivesOnlyTheActionItIsBoundTo) {
    using desktop::PadAxis;
    // Up on a stick is negative, so -1 on LeftY must come out as a throttle of +1. Triggers report
    // positive values, and the left one has to be turned into -1. The half-pushed stick shows that
    // 0.5 arrives as 0.5.
    struct Case {
        const char* what;
        PadAxis axis;
        float value;
        float throttle, steering;
    } cases[] = {
        {"left stick up", PadAxis::LeftY, -1, 1, 0},
        {"left stick down", PadAxis::LeftY, 1, -1, 0},
        {"left stick right", PadAxis::LeftX, 0.5f, 0, 0.5f},
        {"left stick left", PadAxis::LeftX, -1, 0, -1},
        {"right trigger", PadAxis::RightTrigger, 1, 1, 0},
        {"left trigger", PadAxis::LeftTrigger, 1, -1, 0},
    };
    // One map serves all the cases. Each case sets a new pad state with a single axis moved, which
    // replaces the one before.
    desktop::InputMap map(game_controls());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::PadState pad;
        pad.axis(c.axis) = c.value;
        map.set_pad(pad);
        engine::Input input;
        map.write(input, 1.0f / 60);
        EXPECT_FLOAT_EQ(input.axis(vehicle::PlayerInput::kThrottleAxis), c.throttle);
        EXPECT_FLOAT_EQ(input.axis(vehicle::PlayerInput::kSteeringAxis), c.steering);
    }
    // Brake on the right stick down alone: the left stick's down no longer brakes.
    Bindings b = default_bindings();
    // Replaces Brake's whole pad list, so its default inputs, the left trigger and the left
    // stick's down, go with it.
    b[*find_action("Brake")].pad = {"RightStickDown"};
    desktop::InputMap rebound(input_bindings(b));
    for (const auto& [axis, expected] :
         {std::pair{PadAxis::LeftY, 0.0f}, std::pair{PadAxis::RightY, -1.0f}}) {
        desktop::PadState pad;
        // A value of 1 is down on either stick: on the left it must now give 0, on the right -1.
        pad.axis(axis) = 1;
        rebound.set_pad(pad);
        engine::Input input;
        rebound.write(input, 1.0f / 60);
        EXPECT_FLOAT_EQ(input.axis(vehicle::PlayerInput::kThrottleAxis), expected);
    }
}

// Hints join an action's keys with a slash and use short names, Esc for Escape. They follow the
// table passed in, so a rebound Horn shows J, and an action without keys gives an empty hint.
TEST(GameControls, KeyHintsShowTheKeysAsBound) {
    Bindings b = default_bindings();
    EXPECT_EQ(key_hint(b, "Throttle"), "Up / W");
    EXPECT_EQ(key_hint(b, "Pause"), "Esc");
    b[*find_action("Horn")].keys = {"J"};
    EXPECT_EQ(key_hint(b, "Horn"), "J");
    b[*find_action("Horn")].keys.clear();
    EXPECT_EQ(key_hint(b, "Horn"), "");
}

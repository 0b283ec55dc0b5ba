/*
 * Looks up the control names declared by the vehicle and content code in the table from
 * game_controls(), and checks that each entry has both keyboard and gamepad inputs. Key names go
 * through SDL's own lookup, so a misspelt key is found without pressing anything.
 */
#include "app/controls.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/controls.h"
#include "vehicle/player_input.h"

// Every control the game reads is bound to a key SDL knows and to a gamepad
// button or axis; a name the table misspells would leave that control dead.
TEST(GameControls, EveryControlTheGameReadsHasAKeyAndAPadInput) {
    const desktop::InputBindings b = game_controls();
    namespace c = content::controls;
    // The list is kept by hand: a new button is covered only once its constant is added here.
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
        // This must stop the test, because the iterator is dereferenced right after it.
        ASSERT_NE(it, b.buttons.end());
        ASSERT_FALSE(it->keys.empty());
        EXPECT_FALSE(it->pad_buttons.empty());
        for (const std::string& key : it->keys)
            EXPECT_NE(SDL_GetKeyFromName(key.c_str()), SDLK_UNKNOWN) << key;
    }
    for (const std::string_view axis :
         {vehicle::PlayerInput::kThrottleAxis, vehicle::PlayerInput::kSteeringAxis}) {
        SCOPED_TRACE(std::string(axis));
        const auto it = std::find_if(b.axes.begin(), b.axes.end(),
                                     [&](const desktop::AxisBinding& x) { return x.name == axis; });
        ASSERT_NE(it, b.axes.end());
        EXPECT_FALSE(it->positive_keys.empty());
        EXPECT_FALSE(it->negative_keys.empty());
        EXPECT_FALSE(it->pad_axes.empty());
        // Both directions are checked, since an axis with keys on one side only could steer or
        // drive just one way.
        for (const auto& keys : {it->positive_keys, it->negative_keys}) {
            for (const std::string& key : keys)
                EXPECT_NE(SDL_GetKeyFromName(key.c_str()), SDLK_UNKNOWN) << key;
        }
    }
}

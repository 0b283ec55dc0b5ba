#pragma once
// Draws the ads SDK's test ads over the game with Dear ImGui, clearly marked as
// test ads, and lets the player close them: banners where the SDK put them,
// a full-screen ad as a dark overlay with its countdown and a close button
// (MobileAds::close_full_screen), and the consent form with its two answers.
//
// While a full-screen ad or the consent form is up, they take every press; a
// banner takes the presses on it. Like the UI, answers are applied after the
// frame is drawn.

#include <optional>
#include <string_view>

#include "desktop/pointer_frame.h"
#include "engine/math.h"

namespace engine {
class World;
}
namespace ads_sdk {
class MobileAds;
}

namespace desktop {

class FontSet;

class AdOverlay {
public:
    explicit AdOverlay(const FontSet& fonts) : fonts_(fonts) {}

    // Tells the SDK the screen it is on, so adaptive banners fit the window.
    static void sync_screen(engine::World& world, engine::Vec2 window);
    // True when a test ad covers `point`, so the game's UI must not take it.
    static bool covers(engine::World& world, engine::Vec2 window, engine::Vec2 point);
    // Window pixels of the overlay's own buttons: "@ad-close", "@consent-accept",
    // "@consent-refuse"; empty when that button is not on screen.
    static std::optional<engine::Vec2> button_centre(engine::World& world, engine::Vec2 window,
                                                     std::string_view name);

    // Inside an ImGui frame, after the UI: draws on top of it.
    void frame(engine::World& world, engine::Vec2 window, const PointerFrame& pointer);
    void apply(engine::World& world);
    // The overlay button that fired in the last apply(), or empty.
    std::string_view clicked() const { return clicked_; }

private:
    enum class Answer { None, Close, Accept, Refuse };
    const FontSet& fonts_;
    Answer pressed_ = Answer::None;
    Answer pending_ = Answer::None;
    std::string_view clicked_;
};

}  // namespace desktop

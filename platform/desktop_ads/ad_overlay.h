#pragma once
// Draws the ads SDK's test ads over the game with Dear ImGui, clearly marked as
// test ads, and lets the player close them: banners where the SDK put them,
// a full-screen ad as a dark overlay with its countdown and a close button
// (MobileAds::close_full_screen), and the consent form with its two answers.
//
// While a full-screen ad or the consent form is up, they take every press; a
// banner takes the presses on it. Like the UI, answers are applied after the
// frame is drawn. The program hands it to the window (desktop/overlay.h).

#include <optional>
#include <string_view>

#include "desktop/overlay.h"
#include "desktop/pointer_frame.h"
#include "engine/math.h"

namespace engine {
class World;
}
namespace ads_sdk {
class MobileAds;
}

namespace desktop_ads {

class AdOverlay final : public desktop::Overlay {
public:
    void open(const desktop::FontSet& fonts) override { fonts_ = &fonts; }
    // Tells the SDK the screen it is on, so adaptive banners fit the window.
    void sync(engine::World& world, engine::Vec2 window) override;
    // True when a test ad covers `point`, so the game's UI must not take it.
    bool covers(engine::World& world, engine::Vec2 window, engine::Vec2 point) override;
    // Window pixels of the overlay's own buttons: "@ad-close", "@consent-accept",
    // "@consent-refuse"; empty when that button is not on screen.
    std::optional<engine::Vec2> button_centre(engine::World& world, engine::Vec2 window,
                                              std::string_view name) override;
    // The full-screen ad's close button, or the consent form's two answers (Consent
    // first): they take the keyboard's and gamepad's focus while they show.
    std::vector<desktop::OverlayControl> focus_controls(engine::World& world,
                                                        engine::Vec2 window) override;
    bool press_control(engine::World& world, std::string_view name) override;
    void draw(engine::World& world, engine::Vec2 window,
              const desktop::PointerFrame& pointer) override;
    void apply(engine::World& world) override;
    std::string_view clicked() const override { return clicked_; }
    // A full-screen ad keeps the app paused until it is closed, as on a phone.
    bool holds_pause(engine::World& world) const override;

private:
    enum class Answer { None, Close, Accept, Refuse };
    static Answer answer_of(std::string_view name);
    const desktop::FontSet* fonts_ = nullptr;
    Answer pressed_ = Answer::None;
    Answer pending_ = Answer::None;
    std::string_view clicked_;
};

}  // namespace desktop_ads

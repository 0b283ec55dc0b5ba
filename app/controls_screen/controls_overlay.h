#pragma once
// The Controls screen drawn by the window over the game (desktop/overlay.h), as
// the test ads are: the game's Settings panels and pause panels carry a
// "Controls" button (content/controls.h, kControlsButton) that the game itself
// leaves unbound; this overlay binds it and opens the screen over the panel.
//
// While the screen is open it takes every press and alone has the keyboard's
// and gamepad's focus (one slot alone while it captures, so that an arrow key
// being bound does not also move the focus). It hears the window's input
// events through the program's input tap (hear()). While it is closed it draws
// the keys of the level's on-screen buttons as the player bound them.

#include <memory>
#include <optional>
#include <string>

#include "app/controls_screen/controls_screen.h"
#include "desktop/overlay.h"
#include "engine/handle.h"

namespace engine {
class Button;
}

class ControlsOverlay final : public desktop::Overlay {
public:
    explicit ControlsOverlay(std::shared_ptr<ControlsScreen> screen);

    void open(const desktop::FontSet& fonts) override { fonts_ = &fonts; }
    void sync(engine::World& world, engine::Vec2 window) override;
    bool covers(engine::World& world, engine::Vec2 window, engine::Vec2 point) override;
    std::optional<engine::Vec2> button_centre(engine::World& world, engine::Vec2 window,
                                              std::string_view name) override;
    std::vector<desktop::OverlayControl> focus_controls(engine::World& world,
                                                        engine::Vec2 window) override;
    bool press_control(engine::World& world, std::string_view name) override;
    void draw(engine::World& world, engine::Vec2 window,
              const desktop::PointerFrame& pointer) override;
    void apply(engine::World& world) override;
    std::string_view clicked() const override { return clicked_; }

    // An input event the window applied.
    void hear(engine::World& world, const desktop::InputEvent& event);

private:
    void hook_button(engine::World& world);
    // The keys on the level's on-screen buttons (key_hints.h).
    void draw_key_badges(engine::World& world, engine::Vec2 window);

    std::shared_ptr<ControlsScreen> screen_;
    const desktop::FontSet* fonts_ = nullptr;
    engine::Ref<engine::Button> hooked_;
    // Set by the game's button; shared, as the button may outlive this overlay.
    std::shared_ptr<bool> asked_ = std::make_shared<bool>(false);
    std::string pressed_;  // the control the pointer went down on
    std::string pending_;  // pressed, answered in apply()
    std::string clicked_;
};

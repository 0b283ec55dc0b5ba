#pragma once
// A layer the window draws over the game's UI for a platform piece that is not the
// game's (the ads SDK's test ads, desktop_ads/), as a backend added to the core:
// the program hands the window its overlays (FrontendOptions::overlays), the
// window calls them at fixed points of its frame (frontend.h) and knows nothing
// of what they show.
//
// Every hook has a default that does nothing, so an overlay overrides only what it
// uses. Overlays are asked in the order given; the first that answers wins.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/pointer_frame.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {
class World;
}

namespace desktop {

class FontSet;

// One of an overlay's own buttons, by the name an input script clicks ("@...").
struct OverlayControl {
    std::string name;
    engine::Rect rect;
};

class Overlay {
public:
    virtual ~Overlay() = default;

    // Once the window, OpenGL and ImGui are up.
    virtual void open(const FontSet& /*fonts*/) {}
    // Every frame before drawing: the window's size in pixels.
    virtual void sync(engine::World& /*world*/, engine::Vec2 /*window*/) {}
    // True when it covers `point`, so the game's UI must not take the press.
    virtual bool covers(engine::World& /*world*/, engine::Vec2 /*window*/, engine::Vec2 /*point*/) {
        return false;
    }
    // Window pixels of one of its buttons by the name an input script clicks
    // ("@..."); empty when that button is not on screen.
    virtual std::optional<engine::Vec2> button_centre(engine::World& /*world*/,
                                                      engine::Vec2 /*window*/,
                                                      std::string_view /*name*/) {
        return std::nullopt;
    }
    // Its buttons that take the keyboard's and gamepad's focus now, in their own order.
    // While any show, they alone have it (ui_focus.h): they are a dialog over everything.
    virtual std::vector<OverlayControl> focus_controls(engine::World& /*world*/,
                                                       engine::Vec2 /*window*/) {
        return {};
    }
    // The focused button `name` was pressed by a key or a gamepad button: answered in
    // the next apply(), as a click would be. False when it is not on screen.
    virtual bool press_control(engine::World& /*world*/, std::string_view /*name*/) {
        return false;
    }
    // Inside the frame's ImGui frame, after the UI: draws on top of it.
    virtual void draw(engine::World& /*world*/, engine::Vec2 /*window*/,
                      const PointerFrame& /*pointer*/) {}
    // After the frame is drawn: what the pointer did to it.
    virtual void apply(engine::World& /*world*/) {}
    // The button that fired in the last apply(), or empty.
    virtual std::string_view clicked() const { return {}; }
    // While true, the window does not resume an app it paused when it comes back to
    // the foreground (a full-screen ad holds the app paused until it closes).
    virtual bool holds_pause(engine::World& /*world*/) const { return false; }
};

}  // namespace desktop

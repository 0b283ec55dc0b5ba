#pragma once
// The keyboard's and gamepad's focus: which control the arrow keys, the d-pad and
// the left stick have reached, and where a move in a direction takes it. It knows
// controls by their laid-out rects and kinds (ui_layout.h), and an overlay's own
// buttons by the overlay's names for them, never by what they mean to a game.
//
// The candidates, taken afresh every frame:
// - a button, slider, dial or input field that the pointer's hit test would give a
//   press at its centre (shown, and covered by no other graphic and no overlay);
//   a button the player cannot press (a locked level) is one too, so that it can be
//   reached and read, but pressing it does nothing;
// - of those, only the ones drawn after the topmost backdrop (a graphic with no
//   control of its own over at least a fifth of the window): a panel opened over a
//   screen keeps the focus inside itself until it closes;
// - while an overlay shows buttons of its own (a full-screen ad, a consent form),
//   those alone.
//
// First focus: whenever the focused control stops being a candidate, or a control
// marked as main action (engine::Button::main_action) becomes one elsewhere than
// beside the focused one (a screen or panel opened; a main action that swaps in
// beside it, the garage's Buy for Select, leaves the focus alone), the focus goes to the first
// usable main action, else the first usable candidate in drawing order, else the first candidate.
// But a control that lost the focus because something covered it (the button that opened a panel)
// gets it back when it shows again: closing a list puts the focus back on the mode it came from.
//
// A move goes to the nearest candidate whose centre lies in that direction, those in
// line with the focused one (overlapping it across the direction) first; at the edge
// of the screen it stays where it is.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/overlay.h"
#include "desktop/ui_layout.h"
#include "engine/handle.h"

namespace desktop {

enum class FocusMove { Up, Down, Left, Right };

struct FocusControl {
    engine::Rect rect;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Dial> dial;
    engine::Ref<engine::InputField> field;
    std::string overlay_name;            // an overlay's own button; empty for the UI's widgets
    engine::Ref<engine::Object> parent;  // the control's object's parent
    bool main_action = false;
    bool usable = false;

    bool same_as(const FocusControl& other) const;
};

// The UI's candidates, in drawing order; `covered` tells the points an overlay covers.
std::vector<FocusControl> focus_candidates(const std::vector<UiItem>& items, engine::Vec2 window,
                                           const std::function<bool(engine::Vec2)>& covered);
std::vector<FocusControl> focus_candidates(const std::vector<OverlayControl>& overlay);

// The candidate a move from candidate `from` reaches; empty at the edge.
std::optional<std::size_t> focus_neighbour(const std::vector<FocusControl>& candidates,
                                           std::size_t from, FocusMove move);

class UiFocus {
public:
    void sync(std::vector<FocusControl> candidates);
    const FocusControl* focused() const;
    const std::vector<FocusControl>& candidates() const { return candidates_; }
    // False at the edge, or with nothing to focus.
    bool move(FocusMove move);
    // A pointer press at `point` hands the focus to the candidate there, if any.
    void focus_at(engine::Vec2 point);

private:
    void pick_first();

    bool restore_covered();

    std::vector<FocusControl> candidates_;
    std::optional<std::size_t> focused_;
    std::vector<FocusControl> covered_;  // lost the focus to what covered them, latest last
};

}  // namespace desktop

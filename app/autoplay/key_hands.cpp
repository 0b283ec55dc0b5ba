/*
 * Finds and presses controls by moving the focus, as the arrow keys would. press() and
 * focus_field() wrap their target in a FocusControl and hand it to reach(), which searches for the
 * shortest series of moves, plays it, checks where the focus landed and only then presses. Each
 * step passes through frame(), which lays the UI out afresh and feeds the events to the window's
 * own focus code.
 */
#include "app/autoplay/key_hands.h"

#include <deque>
#include <memory>
#include <optional>

#include "desktop/ui_layout.h"
#include "desktop_ads/ad_overlay.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"

namespace autoplay {

namespace {

using desktop::FocusControl;
using desktop::FocusMove;
using desktop::NavEvent;

constexpr engine::Vec2 kScreen = engine::Canvas::kReferenceSize;
constexpr FocusMove kMoves[] = {FocusMove::Up, FocusMove::Down, FocusMove::Left, FocusMove::Right};

// The fewest moves from candidate `from` to candidate `to`, as the keys make them.
std::optional<std::vector<FocusMove>> path(const std::vector<FocusControl>& cs, std::size_t from,
                                           std::size_t to) {
    struct Step {
        std::size_t before;
        FocusMove move;
    };
    std::vector<std::optional<Step>> came(cs.size());
    std::vector<bool> seen(cs.size());
    std::deque<std::size_t> open{from};
    seen[from] = true;
    // Breadth-first, so the first way found to a control is also a shortest one. The neighbours
    // come from the same focus_neighbour() rule for each direction, and seen stops the search from
    // circling.
    while (!open.empty()) {
        const std::size_t at = open.front();
        open.pop_front();
        if (at == to) break;
        for (const FocusMove m : kMoves) {
            const auto next = desktop::focus_neighbour(cs, at, m);
            if (!next || seen[*next]) continue;
            seen[*next] = true;
            came[*next] = Step{at, m};
            open.push_back(*next);
        }
    }
    if (!seen[to]) return std::nullopt;
    std::vector<FocusMove> moves;
    // Walks back from the target, so each move goes in at the front to end up in playing order.
    // When from equals to the list is empty, and reach() goes straight on to the press.
    for (std::size_t at = to; at != from; at = came[at]->before)
        moves.insert(moves.begin(), came[at]->move);
    return moves;
}

}  // namespace

KeyHands::KeyHands() {
    // The test ads cover what they cover in the window, and their buttons take the
    // focus while they show, headless too.
    overlays_.push_back(std::make_shared<desktop_ads::AdOverlay>());
}

void KeyHands::frame(engine::World& world, const std::vector<NavEvent>& nav) {
    keys_.frame(world, kScreen, desktop::layout_ui(world, kScreen), overlays_, {}, nav);
    keys_.apply();
    // Counts events, with Press and Release one each: a control three moves away adds five.
    keys_pressed_ += static_cast<int>(nav.size());
}

bool KeyHands::reach(engine::World& world, const FocusControl& target, std::string& why) {
    // A frame without events brings the candidates and the focus up to date with the present
    // screen before they are read.
    frame(world, {});
    const auto& cs = keys_.focus().candidates();
    const FocusControl* focused = keys_.focus().focused();
    std::optional<std::size_t> to;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (cs[i].same_as(target)) to = i;
    }
    if (!to || !focused) {
        why = "the focus cannot reach it here (hidden, covered or outside the open panel)";
        return false;
    }
    // The subtraction gives an index only because focused points into the candidates' own array.
    const auto moves = path(cs, static_cast<std::size_t>(focused - cs.data()), *to);
    if (!moves) {
        why = "no moves of the focus lead there from " + std::to_string(cs.size()) + " controls";
        return false;
    }
    std::vector<NavEvent> nav;
    for (const FocusMove m : *moves) nav.push_back({NavEvent::Kind::Move, m});
    frame(world, nav);
    // The UI was laid out again for the moves, so the focus may have ended elsewhere; without this
    // check the press would go to the wrong control.
    if (!keys_.focus().focused() || !keys_.focus().focused()->same_as(target)) {
        why = "the moves did not land on it";
        return false;
    }
    frame(world, {{NavEvent::Kind::Press}, {NavEvent::Kind::Release}});
    return true;
}

bool KeyHands::press(engine::World& world, engine::Button& target, std::string& why) {
    FocusControl c;
    c.button = &target;
    return reach(world, c, why);
}

bool KeyHands::focus_field(engine::World& world, engine::InputField& field, std::string& why) {
    FocusControl c;
    c.field = &field;
    const bool reached = reach(world, c, why);
    keys_.take_field_to_edit();  // headless, the bot types into it itself
    return reached;
}

}  // namespace autoplay

/*
 * Turns one frame's laid-out items into a list of controls that a directional move can land on,
 * and keeps one of them focused from frame to frame. focus_candidates keeps an item if a press at
 * its centre would reach its own widget. UiFocus::sync stores that list and looks for the
 * previously focused control by identity, since its index may have shifted, then falls back to
 * restore_covered and pick_first. move and focus_at work on the list from the last sync, so call
 * it first.
 */
#include "desktop/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"

namespace desktop {

namespace {

// A backdrop keeps the focus on what is drawn over it.
constexpr float kBackdropShare = 0.2f;

// An image inside a button never counts, however large. In a 1280x720 window the bar is 184320
// square pixels, so a 640x300 panel (192000) passes. Clamping each side first keeps two negative
// sides from multiplying into a positive area.
bool is_backdrop(const UiItem& item, engine::Vec2 window) {
    if (item.kind != UiItemKind::Image || item.enclosing) return false;
    if (item.slider || item.dial || item.field) return false;
    const float area = std::max(0.0f, item.rect.width) * std::max(0.0f, item.rect.height);
    return area >= kBackdropShare * window.x * window.y;
}

// The control an item belongs to, as the hit test names it.
bool same_control(const UiTarget& t, const UiItem& item) {
    // hit_test fills in every widget kind found on one object, so an object with both a button and
    // a slider is claimed through its button alone; the !t.button tests reject its slider item.
    switch (item.kind) {
        case UiItemKind::Slider:
            return t.slider == item.slider && !t.button;
        case UiItemKind::Dial:
            return t.dial == item.dial && !t.button;
        case UiItemKind::InputField:
            return t.field == item.field && !t.button;
        case UiItemKind::Image:
        case UiItemKind::ButtonFace:
            // The null check matters: a plain image over a blocked spot has no button on either
            // side, and two nulls would compare equal.
            return item.button && t.button == item.button;
        case UiItemKind::Text:
            return false;
    }
    return false;
}

FocusControl control_of(const UiItem& item, const UiTarget& t) {
    FocusControl c;
    c.rect = item.rect;
    c.button = t.button;
    c.slider = t.slider;
    c.dial = t.dial;
    c.field = t.field;
    c.main_action = t.button && t.button->main_action();
    // sync compares parents to tell a main action that appears beside the focused control from one
    // that appears elsewhere.
    c.parent = item.object ? item.object->parent() : nullptr;
    c.usable = t.usable();
    return c;
}

float centre_along(const engine::Rect& r, FocusMove m) {
    const engine::Vec2 c = r.center();
    return m == FocusMove::Left || m == FocusMove::Right ? c.x : c.y;
}

// The span of `r` across the direction of a move.
std::pair<float, float> across(const engine::Rect& r, FocusMove m) {
    if (m == FocusMove::Left || m == FocusMove::Right) return {r.y, r.y + r.height};
    return {r.x, r.x + r.width};
}

// Lower is nearer; empty when `to` does not lie in that direction from `from`.
std::optional<float> move_cost(const engine::Rect& from, const engine::Rect& to, FocusMove m) {
    const float sign = m == FocusMove::Right || m == FocusMove::Down ? 1.0f : -1.0f;
    const float ahead = sign * (centre_along(to, m) - centre_along(from, m));
    // Centres less than one pixel apart along the move count as level, so rounding in the layout
    // cannot make a neighbour in the same row reachable by Up or Down.
    if (ahead < 1.0f) return std::nullopt;
    const auto [a0, a1] = across(from, m);
    const auto [b0, b1] = across(to, m);
    // Zero when the two spans overlap or just touch, otherwise the empty distance between them.
    const float gap = std::max({0.0f, b0 - a1, a0 - b1});
    const float offset = std::fabs((a0 + a1) / 2 - (b0 + b1) / 2);
    // In line first: a control off to the side costs far more than one further ahead.
    constexpr float kOutOfLine = 100000.0f;
    // Moving Right from a 100x40 rect at (0, 0), one of the same size at (300, 0) costs 300. One
    // at (120, 60) is nearer, but with a gap of 20 and an offset of 60 it costs 100000 + 80 + 120
    // + 30 = 100230 and loses.
    return (gap > 0 ? kOutOfLine + gap * 4 : 0.0f) + ahead + offset * 0.5f;
}

}  // namespace

// The first kind that either side has decides, so an overlay's button never equals a widget. Two
// controls with nothing set are not the same, which the final null check ensures.
bool FocusControl::same_as(const FocusControl& o) const {
    if (!overlay_name.empty() || !o.overlay_name.empty()) return overlay_name == o.overlay_name;
    if (button || o.button) return button == o.button;
    if (slider || o.slider) return slider == o.slider;
    if (dial || o.dial) return dial == o.dial;
    return field && field == o.field;
}

std::vector<FocusControl> focus_candidates(const std::vector<UiItem>& items, engine::Vec2 window,
                                           const std::function<bool(engine::Vec2)>& covered) {
    std::size_t first = 0;
    // Searching from the end finds the topmost backdrop; everything up to and including it is left
    // out. With no backdrop, first stays 0.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (is_backdrop(items[i], window)) {
            first = i + 1;
            break;
        }
    }
    std::vector<FocusControl> out;
    for (std::size_t i = first; i < items.size(); ++i) {
        const UiItem& item = items[i];
        const engine::Vec2 centre = item.rect.center();
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        if (covered && covered(centre)) continue;
        const UiTarget t = hit_test(items, centre);
        // An icon or label on top of the button's centre does no harm, because hit_test climbs
        // from it to the button.
        if (!same_control(t, item)) continue;
        FocusControl c = control_of(item, t);
        // An object with both a slider and a dial gives two items that resolve to the same target,
        // so the second is dropped here.
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&c](const FocusControl& o) { return o.same_as(c); });
        if (!seen) out.push_back(std::move(c));
    }
    return out;
}

std::vector<FocusControl> focus_candidates(const std::vector<OverlayControl>& overlay) {
    std::vector<FocusControl> out;
    for (const OverlayControl& o : overlay) {
        FocusControl c;
        c.rect = o.rect;
        c.overlay_name = o.name;
        c.usable = true;
        c.main_action = out.empty();  // an overlay lists its buttons main action first
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<std::size_t> focus_neighbour(const std::vector<FocusControl>& candidates,
                                           std::size_t from, FocusMove move) {
    if (from >= candidates.size()) return std::nullopt;
    std::optional<std::size_t> best;
    float best_cost = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i == from) continue;
        const auto cost = move_cost(candidates[from].rect, candidates[i].rect, move);
        // The strict comparison lets the earlier candidate in drawing order win a tie.
        if (cost && *cost < best_cost) {
            best_cost = *cost;
            best = i;
        }
    }
    return best;
}

void UiFocus::sync(std::vector<FocusControl> candidates) {
    std::optional<FocusControl> was;
    // Copied rather than referenced, because candidates_ is replaced below and the index only fits
    // the old list.
    if (focused_) was = candidates_[*focused_];
    const auto newly_main = [this, &was](const FocusControl& c) {
        if (was && was->parent && was->parent == c.parent) return false;
        return c.main_action && std::none_of(candidates_.begin(), candidates_.end(),
                                             [&c](const FocusControl& o) { return o.same_as(c); });
    };
    // Has to run before the move below, as newly_main looks each control up in the previous
    // frame's candidates_. On the first sync that list is empty, so any main action counts as new.
    const bool opened = std::any_of(candidates.begin(), candidates.end(), newly_main);
    candidates_ = std::move(candidates);
    focused_.reset();
    if (was && !opened) {
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            if (candidates_[i].same_as(*was)) {
                focused_ = i;
                break;
            }
        }
    }
    if (was && !focused_) {
        covered_.push_back(*was);
        constexpr std::size_t kRemembered = 8;
        // The ninth entry pushes out the oldest, which bounds the list however many panels are
        // stacked.
        if (covered_.size() > kRemembered) covered_.erase(covered_.begin());
    }
    if (!focused_ && !restore_covered()) pick_first();
}

bool UiFocus::restore_covered() {
    for (std::size_t k = covered_.size(); k-- > 0;) {
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            if (!candidates_[i].same_as(covered_[k])) continue;
            focused_ = i;
            // Drops the match and everything that lost the focus after it. With A, B and C
            // remembered and B showing again, only A remains.
            covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(k), covered_.end());
            return true;
        }
    }
    return false;
}

void UiFocus::pick_first() {
    const auto index_of = [this](auto&& pred) -> std::optional<std::size_t> {
        const auto it = std::find_if(candidates_.begin(), candidates_.end(), pred);
        if (it == candidates_.end()) return std::nullopt;
        return static_cast<std::size_t>(it - candidates_.begin());
    };
    focused_ = index_of([](const FocusControl& c) { return c.main_action && c.usable; });
    if (!focused_) focused_ = index_of([](const FocusControl& c) { return c.usable; });
    // Even an unusable control can hold the focus. With no candidates focused_ stays empty, so
    // focused() gives null and move() gives false.
    if (!focused_ && !candidates_.empty()) focused_ = 0;
}

// The pointer leads into candidates_ and lasts only until the next sync.
const FocusControl* UiFocus::focused() const {
    return focused_ ? &candidates_[*focused_] : nullptr;
}

bool UiFocus::move(FocusMove m) {
    if (!focused_) return false;
    const auto next = focus_neighbour(candidates_, *focused_, m);
    if (!next) return false;
    focused_ = next;
    return true;
}

void UiFocus::focus_at(engine::Vec2 point) {
    // Goes from the last drawn to the first, so where rects overlap the upper one gets the focus.
    // A miss leaves the focus as it was.
    for (std::size_t i = candidates_.size(); i-- > 0;) {
        if (candidates_[i].rect.contains(point)) {
            focused_ = i;
            return;
        }
    }
}

}  // namespace desktop

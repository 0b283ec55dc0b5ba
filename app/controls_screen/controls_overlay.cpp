/*
 * Control names from the pointer and from the focus meet here in one pending slot, and the
 * screen's state answers them later. draw() turns pointer edges into a name in pending_ and
 * press_control() stores one there too; apply() then empties the slot and passes the name to
 * ControlsScreen::press(). The item list is built afresh from the screen's state for drawing, hit
 * tests, focus and lookups by name, so all of them work on the same rectangles. sync() keeps the
 * game's button bound and moves the capture's clock on. With no items to show, draw() paints key
 * badges instead, unless the app is paused.
 */
#include "app/controls_screen/controls_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "app/controls_screen/controls_layout.h"
#include "app/controls_screen/key_hints.h"
#include "content/controls.h"
#include "desktop/text_draw.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_lookup.h"
#include "engine/world.h"

namespace {

ImVec2 lo(const engine::Rect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const engine::Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

// The pointer's highlight shows on plain buttons; a chosen or capturing control keeps its own
// colour while hovered.
ImU32 face_of(ScreenItem::Kind kind, bool hot) {
    switch (kind) {
        case ScreenItem::Kind::Chosen:
            return IM_COL32(250, 196, 40, 255);
        case ScreenItem::Kind::Capturing:
            return IM_COL32(235, 110, 40, 255);
        default:
            return hot ? IM_COL32(70, 130, 230, 255) : IM_COL32(44, 92, 190, 255);
    }
}

ImU32 ink_of(ScreenItem::Kind kind) {
    return kind == ScreenItem::Kind::Chosen ? IM_COL32(20, 20, 30, 255)
                                            : IM_COL32(255, 255, 255, 255);
}

// Searches from the last item to the first, so where controls overlap the one drawn on top wins.
// The result points into `items` and is good only as long as that vector is left unchanged.
const ScreenItem* control_at(const std::vector<ScreenItem>& items, engine::Vec2 p) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->is_control() && it->rect.contains(p)) return &*it;
    }
    return nullptr;
}

}  // namespace

ControlsOverlay::ControlsOverlay(std::shared_ptr<ControlsScreen> screen)
    : screen_(std::move(screen)) {}

void ControlsOverlay::hook_button(engine::World& world) {
    engine::Button* b = engine::find_button(world, content::controls::kControlsButton);
    // A button that already has the listener is skipped, or one click would gain another listener
    // at each sync. A different button found under the same name gets its own.
    if (!b || hooked_.get() == b) return;
    hooked_ = b;
    b->on_click.add_listener([asked = asked_] { *asked = true; });
}

void ControlsOverlay::sync(engine::World& world, engine::Vec2 /*window*/) {
    hook_button(world);
    screen_->tick(world.time().unscaled_time());
}

bool ControlsOverlay::covers(engine::World& /*world*/, engine::Vec2 /*window*/,
                             engine::Vec2 /*point*/) {
    return screen_->is_open();
}

std::optional<engine::Vec2> ControlsOverlay::button_centre(engine::World& /*world*/,
                                                           engine::Vec2 window,
                                                           std::string_view name) {
    for (const ScreenItem& item : controls_screen_items(*screen_, window)) {
        if (item.is_control() && item.name == name) return item.rect.center();
    }
    return std::nullopt;
}

std::vector<desktop::OverlayControl> ControlsOverlay::focus_controls(engine::World& /*world*/,
                                                                     engine::Vec2 window) {
    std::vector<desktop::OverlayControl> out;
    for (const ScreenItem& item : controls_screen_items(*screen_, window)) {
        if (!item.is_control()) continue;
        if (screen_->capturing() && item.kind != ScreenItem::Kind::Capturing) continue;
        out.push_back({item.name, item.rect});
    }
    return out;
}

bool ControlsOverlay::press_control(engine::World& /*world*/, std::string_view name) {
    // Checks the prefix and not whether such a control exists: true means the name was taken for
    // apply(), where the screen may still refuse it.
    if (!screen_->is_open() || !name.starts_with("@")) return false;
    pending_ = std::string(name);
    return true;
}

void ControlsOverlay::hear(engine::World& world, const desktop::InputEvent& event) {
    // The time must come from the same clock as in sync(), as the screen subtracts a capture's
    // start from the time of a later tick.
    screen_->hear(event, world.time().unscaled_time());
}

void ControlsOverlay::draw_key_badges(engine::World& world, engine::Vec2 window) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    for (const KeyBadge& b : key_badges(world, window, screen_->settings().bindings)) {
        // A button 100 high gives a badge 34 high; a one-letter key makes it about 38 wide and
        // "Esc" about 80. The badge sticks out 2 pixels past the button's top right corner.
        const float h = std::max(14.0f, b.button.height * 0.34f);
        const float w = std::max(h, h * 0.62f * static_cast<float>(b.key.size()) + h * 0.5f);
        const engine::Rect r{b.button.x + b.button.width - w + 2, b.button.y - 2, w, h};
        dl->AddRectFilled(lo(r), hi(r), IM_COL32(20, 22, 30, 220), h * 0.25f);
        desktop::draw_text(dl, *fonts_, b.key, h * 0.78f, r, engine::TextAlignment::Center,
                           IM_COL32(255, 255, 255, 255));
    }
}

void ControlsOverlay::draw(engine::World& world, engine::Vec2 window,
                           const desktop::PointerFrame& pointer) {
    if (!fonts_) return;
    const std::vector<ScreenItem> items = controls_screen_items(*screen_, window);
    if (items.empty()) {
        if (!world.app_paused()) draw_key_badges(world, window);
        return;
    }
    // A click needs its press and its release on the same control. The two may come in different
    // calls, with the items rebuilt between them, so the name is kept and not a pointer.
    for (const desktop::PointerEdge& e : pointer.edges) {
        const ScreenItem* under = control_at(items, e.at);
        if (e.press) {
            pressed_ = under ? under->name : std::string();
        } else {
            if (!pressed_.empty() && under && under->name == pressed_) pending_ = pressed_;
            pressed_.clear();
        }
    }
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const ScreenItem* hot = control_at(items, pointer.position);
    for (const ScreenItem& item : items) {
        switch (item.kind) {
            case ScreenItem::Kind::Card:
                dl->AddRectFilled(lo(item.rect), hi(item.rect), IM_COL32(16, 20, 32, 228),
                                  item.rect.height * 0.02f);
                break;
            case ScreenItem::Kind::Title:
            case ScreenItem::Kind::Text:
                desktop::draw_text(dl, *fonts_, item.label, item.text_px, item.rect,
                                   engine::TextAlignment::Left, IM_COL32(240, 240, 245, 255));
                break;
            default:
                // `hot` points into this same vector, so comparing addresses picks out the one
                // hovered item.
                dl->AddRectFilled(lo(item.rect), hi(item.rect), face_of(item.kind, &item == hot),
                                  item.rect.height * 0.18f);
                desktop::draw_text(dl, *fonts_, item.label, item.text_px, item.rect,
                                   engine::TextAlignment::Center, ink_of(item.kind));
        }
    }
}

void ControlsOverlay::apply(engine::World& /*world*/) {
    // Cleared first, so that clicked() tells of this call's press and not of an earlier one.
    clicked_.clear();
    if (*asked_) {
        *asked_ = false;
        screen_->open();
    }
    // The slot is emptied whether or not the screen accepts the name, so a refused press is not
    // tried again. A press the screen swallows still returns true and counts as clicked.
    const std::string pressed = std::exchange(pending_, {});
    if (!pressed.empty() && screen_->press(pressed)) clicked_ = pressed;
}

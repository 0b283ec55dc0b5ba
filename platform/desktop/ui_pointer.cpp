/*
 * Turns pointer edges and drags into a queue of actions on widgets, and runs that queue later.
 * answer() in the header passes each edge to answer_edge(), which picks a target and remembers the
 * pressed button, dragged slider or grabbed dial; drag() and turn() then add values while the
 * pointer is held. Text edits join the same queue. apply() runs the actions in the order they were
 * queued, looking each widget up through its reference again, because an earlier action may have
 * destroyed it.
 */
#include "desktop/ui_pointer.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/widget_lookup.h"

namespace desktop {

namespace {

// Finds the slider's own rectangle, which drag() measures against, instead of relying on the item
// that was hit. With no such item no drag starts.
const UiItem* own_item(const std::vector<UiItem>& items, const engine::Slider* slider) {
    for (const UiItem& i : items) {
        if (i.kind == UiItemKind::Slider && i.slider == slider) return &i;
    }
    return nullptr;
}

}  // namespace

// A 200 by 40 slider gets min(16.8, 20) = 16.8; at 100 wide the width limits it to 10. It never
// goes below 4.
float slider_knob_radius(const engine::Rect& r) {
    return std::max(4.0f, std::min(r.height * 0.42f, r.width * 0.1f));
}

void UiPointer::answer_edge(const std::vector<UiItem>& items, const PointerEdge& edge,
                            bool blocked) {
    using Kind = Action::Kind;
    if (edge.press) {
        // A press with no release since the last one: let go of that button first.
        if (pressed_button_) actions_.push_back({.kind = Kind::Release, .button = pressed_button_});
        // Cleared before the blocked test, so a press on a covered spot still ends an older drag
        // or grab.
        pressed_button_ = {};
        dragged_slider_ = {};
        let_go_of_dial();
        if (blocked) return;
        const UiTarget t = hit_test(items, edge.at);
        if (!t.usable()) return;
        if (t.dial && !t.button) {
            grabbed_dial_ = t.dial;
            grab_x_ = edge.at.x;
            grab_value_ = t.dial->value();
            grab_width_ = std::max(1.0f, t.item->rect.width);
            actions_.push_back({.kind = Kind::Grab, .dial = grabbed_dial_});
        } else if (t.button) {
            pressed_button_ = t.button;
            actions_.push_back({.kind = Kind::Press, .button = pressed_button_});
        } else if (t.slider) {
            if (const UiItem* own = own_item(items, t.slider)) {
                dragged_slider_ = t.slider;
                dragged_rect_ = own->rect;
                // Moves the knob at once, so a press and release within one frame still sets the
                // value.
                drag(edge.at);
            }
        }
        return;
    }
    if (pressed_button_) {
        // Queued ahead of the click, so the button is already up when its click handler runs.
        actions_.push_back({.kind = Kind::Release, .button = pressed_button_});
        if (!blocked && hit_test(items, edge.at).button == pressed_button_.get()) {
            actions_.push_back({.kind = Kind::Click, .button = pressed_button_});
        }
    }
    pressed_button_ = {};
    dragged_slider_ = {};
    let_go_of_dial();
}

void UiPointer::let_go_of_dial() {
    if (grabbed_dial_) actions_.push_back({.kind = Action::Kind::LetGo, .dial = grabbed_dial_});
    grabbed_dial_ = {};
}

void UiPointer::turn(const engine::Vec2& at) {
    engine::Dial* d = grabbed_dial_.get();
    if (!d) return;
    const float span = grab_width_ * d->span_fraction();
    // Measured from the value and position at the grab, so errors do not build up from frame to
    // frame. With a width of 200 and a span fraction of 0.5, dragging 50 to the right adds 0.5.
    actions_.push_back({.kind = Action::Kind::DialValue,
                        .value = grab_value_ + (at.x - grab_x_) / span,
                        .dial = grabbed_dial_});
}

void UiPointer::drag(const engine::Vec2& at) {
    engine::Slider* s = dragged_slider_.get();
    if (!s) return;
    const float k = slider_knob_radius(dragged_rect_);
    const float span = std::max(1.0f, dragged_rect_.width - 2 * k);
    // The inverse of the knob placement in draw_slider(): with the slider at x 0, width 200 and k
    // 10, a pointer at 55 gives 45 / 180 = 0.25, which is 2 in a range of 0 to 8.
    const float t = std::clamp((at.x - dragged_rect_.x - k) / span, 0.0f, 1.0f);
    actions_.push_back({.kind = Action::Kind::SliderValue,
                        .slider = dragged_slider_,
                        .value = s->min_value() + t * (s->max_value() - s->min_value())});
}

void UiPointer::edit(engine::Ref<engine::InputField> field, std::string text) {
    actions_.push_back({.kind = Action::Kind::Edit, .field = field, .text = std::move(text)});
}

void UiPointer::end_edit(engine::Ref<engine::InputField> field) {
    actions_.push_back({.kind = Action::Kind::EndEdit, .field = field});
}

void UiPointer::type_into(engine::World& world, const std::string& field, const std::string& text) {
    engine::InputField* f = engine::find_widget<engine::InputField>(world, field);
    if (!f) return;
    actions_.push_back({.kind = Action::Kind::Edit, .field = f, .text = text});
    actions_.push_back({.kind = Action::Kind::EndEdit, .field = f, .told = false});
}

void UiPointer::apply() {
    clicked_.clear();
    std::vector<Action> actions;
    // Swapped out first, so an action queued by a handler goes to the fresh list and waits for the
    // next apply() instead of disturbing this loop.
    actions.swap(actions_);
    for (const Action& a : actions) apply(a);
}

void UiPointer::apply(const Action& a) {
    switch (a.kind) {
        case Action::Kind::Click:
            // Recorded only if click() returns true, so clicked() leaves out refused clicks.
            if (engine::Button* b = a.button.get(); b && b->click()) clicked_.push_back(a.button);
            break;
        case Action::Kind::Press:
            if (engine::Button* b = a.button.get()) b->press();
            break;
        case Action::Kind::Release:
            if (engine::Button* b = a.button.get()) b->release();
            break;
        case Action::Kind::SliderValue:
            if (engine::Slider* s = a.slider.get(); s && s->interactable()) s->set_value(a.value);
            break;
        case Action::Kind::Grab:
            if (engine::Dial* d = a.dial.get()) d->grab();
            break;
        case Action::Kind::DialValue:
            // A dial no longer held when its turn comes ignores the value.
            if (engine::Dial* d = a.dial.get(); d && d->held()) d->set_value(a.value);
            break;
        case Action::Kind::LetGo:
            if (engine::Dial* d = a.dial.get()) d->let_go();
            break;
        case Action::Kind::Edit:
            if (engine::InputField* f = a.field.get()) f->edit(a.text);
            break;
        case Action::Kind::EndEdit:
            end_edit_now(a);
            break;
    }
}

void UiPointer::end_edit_now(const Action& a) {
    engine::InputField* f = a.field.get();
    if (!f) return;
    f->end_edit();
    if (a.told && edit_listener_) edit_listener_(f->object().name(), f->text());
}

}  // namespace desktop

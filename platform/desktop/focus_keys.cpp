/*
 * Turns the frame's navigation events into changes to the UI. Each frame it picks the controls
 * that can have the focus, then answers moves, presses and releases against the focused one. What
 * these do to widgets is queued as closures and run later by apply(). A press keeps a copy of its
 * control, so the release, perhaps many frames later, acts on that control and not on whatever has
 * the focus by then.
 */
#include "desktop/focus_keys.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

#include "desktop/ui_painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"

namespace desktop {

namespace {

constexpr float kSliderSteps = 10;

}  // namespace

// The first source with controls wins: an overlay, then the open on-screen keyboard, then the
// laid-out widgets. They are not mixed, so a move cannot wander from an overlay's buttons to the
// widgets beneath.
void FocusKeys::take_candidates(engine::World& world, engine::Vec2 window,
                                const std::vector<UiItem>& items, const Overlays& overlays) {
    for (const auto& o : overlays) {
        std::vector<OverlayControl> own = o->focus_controls(world, window);
        if (!own.empty()) {
            focus_.sync(focus_candidates(own));
            return;
        }
    }
    if (keyboard_.is_open()) {
        focus_.sync(focus_candidates(keyboard_.keys(window)));
        return;
    }
    keyboard_.close();  // its field went away
    focus_.sync(focus_candidates(items, window, [&](engine::Vec2 p) {
        return std::any_of(overlays.begin(), overlays.end(),
                           [&](const auto& o) { return o->covers(world, window, p); });
    }));
}

void FocusKeys::frame(engine::World& world, engine::Vec2 window, const std::vector<UiItem>& items,
                      const Overlays& overlays, const PointerFrame& pointer,
                      const std::vector<NavEvent>& nav) {
    // The order matters: clicks look for their control among this frame's candidates, and a key in
    // the same frame then acts on the control just clicked.
    take_candidates(world, window, items, overlays);
    for (const PointerEdge& e : pointer.edges) {
        if (e.press) focus_.focus_at(e.at);
    }
    for (const NavEvent& e : nav) answer(e, world, overlays);
}

void FocusKeys::draw(engine::Vec2 window, bool shown) const {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    if (keyboard_.is_open()) keyboard_.draw(dl, window);
    if (const FocusControl* f = focus_.focused(); f && shown)
        draw_focus(dl, f->rect, engine::Canvas::scale_for(window));
}

void FocusKeys::answer(const NavEvent& e, engine::World& world, const Overlays& overlays) {
    switch (e.kind) {
        case NavEvent::Kind::Move: {
            const FocusControl* f = focus_.focused();
            const bool sideways = e.move == FocusMove::Left || e.move == FocusMove::Right;
            // Up and Down still leave a slider, and one that is not usable lets Left and Right
            // move the focus too.
            if (f && sideways && f->slider && f->usable) {
                const engine::Ref<engine::Slider> s = f->slider;
                const float sign = e.move == FocusMove::Right ? 1.0f : -1.0f;
                // The value is read when the action runs, so two moves in one frame add up. The
                // Ref is looked up again then, as the slider may be gone.
                actions_.push_back([s, sign] {
                    if (engine::Slider* sl = s.get(); sl && sl->interactable())
                        sl->set_value(sl->value() +
                                      sign * (sl->max_value() - sl->min_value()) / kSliderSteps);
                });
                return;
            }
            focus_.move(e.move);
            return;
        }
        case NavEvent::Kind::Press:
            held_by_pad_ = e.pad;
            if (const FocusControl* f = focus_.focused()) press(*f);
            return;
        case NavEvent::Kind::Release:
            release(world, overlays);
            return;
        case NavEvent::Kind::Cancel:
            // Emptying held_ makes the Release that may still follow do nothing.
            if (held_) let_go(*std::exchange(held_, std::nullopt), false);
            return;
        case NavEvent::Kind::Back:
            keyboard_.close();  // the edit is dropped; the field keeps its text
            return;
    }
}

void FocusKeys::press(const FocusControl& c) {
    // Kept for fields and overlay buttons too: they do nothing on the press, and release() answers
    // them.
    held_ = c;
    if (c.button) {
        actions_.push_back([b = c.button] {
            if (engine::Button* button = b.get()) button->press();
        });
    } else if (c.dial) {
        actions_.push_back([d = c.dial] {
            if (engine::Dial* dial = d.get()) dial->grab();
        });
    }
}

void FocusKeys::release(engine::World& world, const Overlays& overlays) {
    if (!held_) return;
    const FocusControl c = *std::exchange(held_, std::nullopt);
    const FocusControl* f = focus_.focused();
    // The focus may have moved while the key was down. Buttons and dials must be let go all the
    // same, only without the click; a field or an overlay's button is then left alone.
    const bool still = f && f->same_as(c);
    if (c.button || c.dial) {
        let_go(c, still);
    } else if (c.field && still) {
        if (held_by_pad_) {
            keyboard_.open(c.field);
        } else {
            field_to_edit_ = c.field;
        }
    } else if (c.overlay_name.starts_with(OnScreenKeyboard::kPrefix) && still) {
        press_key(c.overlay_name);
    } else if (!c.overlay_name.empty() && still) {
        for (const auto& o : overlays) {
            if (o->press_control(world, c.overlay_name)) break;
        }
    }
}

void FocusKeys::let_go(const FocusControl& c, bool click) {
    if (c.button) {
        actions_.push_back([b = c.button, click] {
            engine::Button* button = b.get();
            if (!button) return;
            // The release goes before the click, and both follow the press in the queue even when
            // a quick tap puts all of them in one frame.
            button->release();
            if (click) button->click();
        });
    } else if (c.dial) {
        actions_.push_back([d = c.dial] {
            if (engine::Dial* dial = d.get()) dial->let_go();
        });
    }
}

void FocusKeys::press_key(const std::string& name) {
    if (keyboard_.press(name) != OnScreenKeyboard::Outcome::Done) return;
    // As Enter in the text box: the text, then the edit's end.
    actions_.push_back([f = keyboard_.field(), text = keyboard_.text()] {
        engine::InputField* field = f.get();
        if (field && field->edit(text)) field->end_edit();
    });
    keyboard_.close();
}

void FocusKeys::apply() {
    std::vector<std::function<void()>> actions;
    // Swapped out first, so that an action which queues another does not change the list being
    // walked; the new one waits for the next call.
    actions.swap(actions_);
    for (const auto& a : actions) a();
}

}  // namespace desktop

#include "desktop/focus_keys.h"

#include <imgui.h>

#include <algorithm>

#include "desktop/ui_painter.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace desktop {

namespace {

constexpr float kSliderSteps = 10;

}  // namespace

void FocusKeys::take_candidates(engine::World& world, engine::Vec2 window,
                                const std::vector<UiItem>& items, const Overlays& overlays) {
    for (const auto& o : overlays) {
        std::vector<OverlayControl> own = o->focus_controls(world, window);
        if (!own.empty()) {
            focus_.sync(focus_candidates(own));
            return;
        }
    }
    focus_.sync(focus_candidates(items, window, [&](engine::Vec2 p) {
        return std::any_of(overlays.begin(), overlays.end(),
                           [&](const auto& o) { return o->covers(world, window, p); });
    }));
}

void FocusKeys::frame(engine::World& world, engine::Vec2 window, const std::vector<UiItem>& items,
                      const Overlays& overlays, const PointerFrame& pointer,
                      const std::vector<NavEvent>& nav) {
    take_candidates(world, window, items, overlays);
    for (const PointerEdge& e : pointer.edges) {
        if (e.press) focus_.focus_at(e.at);
    }
    for (const NavEvent& e : nav) answer(e, world, overlays);
}

void FocusKeys::draw(engine::Vec2 window, bool shown) const {
    if (const FocusControl* f = focus_.focused(); f && shown)
        draw_focus(ImGui::GetForegroundDrawList(), f->rect, engine::Canvas::scale_for(window));
}

void FocusKeys::answer(const NavEvent& e, engine::World& world, const Overlays& overlays) {
    switch (e.kind) {
        case NavEvent::Kind::Move: {
            const FocusControl* f = focus_.focused();
            const bool sideways = e.move == FocusMove::Left || e.move == FocusMove::Right;
            if (f && sideways && f->slider && f->usable) {
                const engine::Ref<engine::Slider> s = f->slider;
                const float sign = e.move == FocusMove::Right ? 1.0f : -1.0f;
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
            if (const FocusControl* f = focus_.focused()) press(*f);
            return;
        case NavEvent::Kind::Release:
            release(world, overlays);
            return;
    }
}

void FocusKeys::press(const FocusControl& c) {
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
    const FocusControl c = *held_;
    held_.reset();
    const FocusControl* f = focus_.focused();
    const bool still = f && f->same_as(c);
    if (c.button) {
        actions_.push_back([b = c.button, still] {
            engine::Button* button = b.get();
            if (!button) return;
            button->release();
            if (still) button->click();
        });
    } else if (c.dial) {
        actions_.push_back([d = c.dial] {
            if (engine::Dial* dial = d.get()) dial->let_go();
        });
    } else if (c.field && still) {
        field_to_edit_ = c.field;
    } else if (!c.overlay_name.empty() && still) {
        for (const auto& o : overlays) {
            if (o->press_control(world, c.overlay_name)) break;
        }
    }
}

void FocusKeys::apply() {
    std::vector<std::function<void()>> actions;
    actions.swap(actions_);
    for (const auto& a : actions) a();
}

}  // namespace desktop

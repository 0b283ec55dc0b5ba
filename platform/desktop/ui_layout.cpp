/*
 * Flattens the widget trees into one list of rectangles in drawing order, and answers pointer
 * questions from that list. layout_ui sorts the enabled canvases and has visit walk each tree,
 * appending to one shared vector. hit_test reads the vector from the back, and press_reaches
 * builds on its result. A UiTarget points into the vector it was given, so it must not outlive or
 * survive a change to that vector.
 */
#include "desktop/ui_layout.h"

#include <algorithm>
#include <unordered_set>

#include "engine/object.h"
#include "engine/render/live_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace desktop {

namespace {

struct Walk {
    std::vector<UiItem>& out;
    engine::Vec2 window;
    float scale;
    const std::unordered_set<const engine::Text*>& field_texts;
};

// A disabled component gives null just like a missing one, so a press climbs past a disabled
// button to whatever is above it.
template <class T>
T* live(const engine::Object& o) {
    T* c = o.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

// An object without a UiRect takes its parent's rectangle and hands it on to its children. An
// inactive object cuts off its whole subtree.
void visit(const engine::Object& o, engine::Rect parent_rect, engine::Button* enclosing,
           const Walk& w) {
    if (!o.active_in_hierarchy()) return;
    const engine::UiRect* ui = o.get_component<engine::UiRect>();
    const engine::Rect rect = ui ? ui->screen_rect(w.window) : parent_rect;
    auto* object = const_cast<engine::Object*>(&o);
    engine::Button* button = live<engine::Button>(o);
    if (button) enclosing = button;
    const auto add = [&](UiItemKind kind, auto&& fill) {
        UiItem item;
        item.kind = kind;
        fill(item);
        item.rect = rect;
        item.object = object;
        item.enclosing = enclosing;
        item.scale = w.scale;
        w.out.push_back(item);
    };
    // A button with a live image yields one Image item that carries the button. Without one it
    // still gets a ButtonFace, so hit_test has something to find.
    if (engine::Image* image = live<engine::Image>(o)) {
        add(UiItemKind::Image, [&](UiItem& i) {
            i.image = image;
            i.button = button;
        });
    } else if (button) {
        add(UiItemKind::ButtonFace, [&](UiItem& i) { i.button = button; });
    }
    if (engine::Slider* slider = live<engine::Slider>(o)) {
        add(UiItemKind::Slider, [&](UiItem& i) { i.slider = slider; });
    }
    if (engine::Dial* dial = live<engine::Dial>(o)) {
        add(UiItemKind::Dial, [&](UiItem& i) { i.dial = dial; });
    }
    if (engine::InputField* field = live<engine::InputField>(o)) {
        add(UiItemKind::InputField, [&](UiItem& i) { i.field = field; });
    }
    // A field shows its own text while it is drawn, so its text component is not
    // drawn a second time.
    if (engine::Text* text = live<engine::Text>(o); text && !w.field_texts.count(text)) {
        add(UiItemKind::Text, [&](UiItem& i) { i.text = text; });
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        const engine::Object& child = o.child(i);
        // layout_ui visits this canvas by itself, so descending here would list its widgets twice.
        // A disabled nested canvas is skipped in both places, which hides its subtree.
        if (child.get_component<engine::Canvas>()) continue;
        visit(child, rect, enclosing, w);
    }
}

}  // namespace

std::vector<UiItem> layout_ui(engine::World& world, engine::Vec2 window_size) {
    std::vector<engine::Canvas*> canvases = engine::active_components<engine::Canvas>(world);
    std::erase_if(canvases, [](const engine::Canvas* c) { return !c->is_active_and_enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) {
                         return a->sort_order() < b->sort_order();
                     });
    // Gathered before any walk, because a text may be reached before the field that owns it.
    std::unordered_set<const engine::Text*> field_texts;
    for (engine::InputField* f : engine::active_components<engine::InputField>(world)) {
        if (engine::Text* t = f->text_component().get()) field_texts.insert(t);
    }
    std::vector<UiItem> out;
    const engine::Rect whole{0, 0, window_size.x, window_size.y};
    for (engine::Canvas* canvas : canvases) {
        const Walk w{out, window_size,
                     engine::Canvas::scale_for(window_size, canvas->reference_size()), field_texts};
        visit(canvas->object(), whole, nullptr, w);
    }
    return out;
}

bool UiTarget::usable() const {
    // A button decides alone, even when the same object also has a slider, dial or field.
    if (button) return button->clickable();
    if (slider) return slider->interactable() && slider->is_active_and_enabled();
    if (dial) return dial->usable();
    if (field) return field->editable();
    return false;
}

UiTarget hit_test(const std::vector<UiItem>& items, engine::Vec2 point) {
    UiTarget target;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.contains(point)) continue;
        target.item = &*it;
        for (const engine::Object* o = it->object; o; o = o->parent()) {
            // All four are read from the same object, so a target may carry several widgets at
            // once.
            target.button = live<engine::Button>(*o);
            target.slider = live<engine::Slider>(*o);
            target.dial = live<engine::Dial>(*o);
            target.field = live<engine::InputField>(*o);
            if (target.button || target.slider || target.dial || target.field) return target;
            // The climb checks the canvas's own object and then stops, so a press on a nested
            // canvas never reaches a widget of the outer one.
            if (o->get_component<engine::Canvas>()) break;
        }
        // Returned with item set but no widget: the topmost graphic blocks what lies beneath. A
        // null item means the point hit nothing.
        return target;
    }
    return target;
}

bool press_reaches(const std::vector<UiItem>& items, const UiItem& item) {
    const UiTarget t = hit_test(items, item.rect.center());
    if (!t.usable()) return false;
    // Compares the widget on the item's own object, so an icon inside a button gives false even
    // though the press reaches that button. Text items have no widget of their own and also give
    // false.
    if (item.button) return t.button == item.button;
    if (item.slider) return t.slider == item.slider;
    if (item.dial) return t.dial == item.dial;
    if (item.field) return t.field == item.field;
    return false;
}

}  // namespace desktop

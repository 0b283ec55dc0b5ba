/*
 * Builds UI and world objects out of a few shared steps. A UI helper adds a child through
 * widget(), which copies a Place onto its UiRect, then puts the image, text or button on it;
 * dialogs, bars and notices are stacked from panel() and text(). World props share placed_prop()
 * in the same way and differ only in what the renderer draws. The helpers return references into
 * the scene, so callers can go on adjusting what they get, while the listeners from shows() and
 * hides() hold a Ref that may outlive its object.
 */
#include "content/scene_kit.h"

#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/common/link_failed_notice.h"

namespace content {

using engine::Vec2;

// Anchors at opposite corners with a zero size delta make the rectangle exactly its parent's.
Place Place::fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}
// Callers count dy downward but the canvas's y runs up, hence the minus: centre(640, 300, 290, 40)
// gets the offset (290, -40), right of the middle and below it.
Place Place::centre(float w, float h, float dx, float dy) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {dx, -dy}, {w, h}};
}
// Anchor and pivot both lie on the top edge, so dy is the gap between the two top edges.
Place Place::top(float w, float h, float dy) {
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -dy}, {w, h}};
}
Place Place::bottom(float w, float h, float dy) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, dy}, {w, h}};
}
Place Place::top_left(float w, float h, float dx, float dy) {
    return {{0, 1}, {0, 1}, {0, 1}, {dx, -dy}, {w, h}};
}
// Both offsets are negated, so positive values move inward from the corner: 20 and 140 become
// (-20, -140).
Place Place::top_right(float w, float h, float dx, float dy) {
    return {{1, 1}, {1, 1}, {1, 1}, {-dx, -dy}, {w, h}};
}
Place Place::bottom_left(float w, float h, float dx, float dy) {
    return {{0, 0}, {0, 0}, {0, 0}, {dx, dy}, {w, h}};
}
Place Place::bottom_right(float w, float h, float dx, float dy) {
    return {{1, 0}, {1, 0}, {1, 0}, {-dx, dy}, {w, h}};
}

namespace {
// The size delta is the widget's full size when both anchors meet at one point; with stretched
// anchors it is added to the parent's span.
engine::Object& widget(engine::Object& parent, const std::string& name, const Place& p) {
    engine::Object& o = parent.add_child(name);
    auto& rect = o.add_component<engine::UiRect>();
    rect.set_anchors(p.anchor_min, p.anchor_max);
    rect.set_pivot(p.pivot);
    rect.set_anchored_position(p.offset);
    rect.set_size_delta(p.size);
    return o;
}
}  // namespace

namespace {
// Shared by the two canvas() forms, which differ only in where the object hangs.
engine::Object& make_canvas(engine::Object& o, int sort_order) {
    o.add_component<engine::Canvas>().set_sort_order(sort_order);
    auto& rect = o.add_component<engine::UiRect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    return o;
}
}  // namespace

engine::Object& canvas(engine::Scene& scene, const std::string& name, int sort_order) {
    return make_canvas(scene.create(name), sort_order);
}

engine::Object& canvas(engine::Object& parent, const std::string& name, int sort_order) {
    return make_canvas(parent.add_child(name), sort_order);
}

engine::Object& panel(engine::Object& parent, const std::string& name, const Place& place,
                      engine::Color color) {
    engine::Object& o = widget(parent, name, place);
    o.add_component<engine::Image>().set_color(color);
    return o;
}

// The card is the backdrop's child, so switching the backdrop off hides both.
Modal modal(engine::Object& parent, const std::string& name, const Place& place) {
    engine::Object& backdrop = panel(parent, name, Place::fill(), palette::backdrop);
    return {backdrop, panel(backdrop, name + " Card", place)};
}

engine::Object& link_failed_dialog(engine::Scene& scene) {
    engine::Object& ui = canvas(scene, "Link Failed UI", 20);
    const Modal dialog = modal(ui, "Link Failed", Place::centre(640, 300, 290, 40));
    text(dialog.card, "Link Failed Title", "The link did not open", Place::top(600, 56, 16), 36);
    // The component sits on the canvas, which stays active, and not on the backdrop, which is
    // switched off below.
    auto& notice = ui.add_component<kit::LinkFailedNotice>();
    notice.notice = &dialog.backdrop;
    notice.words = &text(dialog.card, "Link Failed Text", "", Place::centre(600, 100, 0, -10), 24);
    main_action(button(dialog.card, kLinkFailedOk, "OK", Place::bottom(180, 60, 20),
                       hides(dialog.backdrop)));
    dialog.backdrop.set_active(false);
    return dialog.backdrop;
}

engine::Text& text(engine::Object& parent, const std::string& name, const std::string& words,
                   const Place& place, int font_size, engine::Color color) {
    auto& t = widget(parent, name, place).add_component<engine::Text>(words);
    t.set_font_size(font_size);
    t.set_color(color);
    return t;
}

// The weights add up to 1, so `light` runs from 0 to 1 for colours in that range; alpha is
// ignored. The palette's orange button gives 0.285 + 0.366 + 0.011 = 0.66 and gets dark text; a
// red of (0.85, 0.2, 0.15) gives 0.39 and gets white.
engine::Color readable_text_on(engine::Color c) {
    const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return light > 0.4f ? palette::dark_text : palette::text;
}

engine::Button& main_action(engine::Button& button) {
    button.set_main_action(true);
    return button;
}

engine::Button& button(engine::Object& parent, const std::string& name, const std::string& label,
                       const Place& place, std::function<void()> on_click, engine::Color color) {
    engine::Object& o = widget(parent, name, place);
    o.add_component<engine::Image>().set_color(color);
    auto& b = o.add_component<engine::Button>();
    // An empty function is not added. Buttons that act on press and release pass nullptr and
    // attach those listeners themselves.
    if (on_click) b.on_click.add_listener(std::move(on_click));
    // The label is a child stretched over the button, coloured to suit the button's own colour.
    text(o, name + " label", label, Place::fill(), 26, readable_text_on(color));
    return b;
}

engine::Image& fill_bar(engine::Object& parent, const std::string& name, const Place& place,
                        engine::Color color) {
    engine::Object& back = panel(parent, name + " back", place, {0, 0, 0, 0.5f});
    // The coloured fill covers the dark track and is cut to its fill amount, so it starts empty.
    // The lookup cannot miss, as panel() has just added the Image.
    auto& fill = *panel(back, name, Place::fill(), color).get_component<engine::Image>();
    fill.set_fill_method(engine::FillMethod::Horizontal);
    fill.set_fill_amount(0);
    return fill;
}

engine::Slider& slider(engine::Object& parent, const std::string& name, const Place& place,
                       float value) {
    auto& s = widget(parent, name, place).add_component<engine::Slider>();
    s.set_range(0, 1);
    // Setting the starting value this way calls no change listener.
    s.set_value_without_notify(value);
    return s;
}

// Returns the strip, not its text; activating it shows both.
engine::Object& notice(engine::Object& parent, const std::string& name, const std::string& words,
                       const Place& place) {
    engine::Object& o = panel(parent, name, place, palette::notice);
    text(o, name + " text", words, Place::fill(), 30);
    o.set_active(false);
    return o;
}

namespace {
// Position and yaw are in the parent's frame, so the prop moves with its parent. What to draw is
// left to the two prop() forms.
engine::Object& placed_prop(engine::Object& parent, const std::string& name, engine::Vec3 size,
                            engine::Color color, engine::Vec3 at, float yaw) {
    engine::Object& o = parent.add_child(name);
    o.transform().set_local_position(at);
    o.transform().set_local_rotation(engine::Quat::euler(0, yaw, 0));
    auto& r = o.add_component<engine::Renderer>();
    r.set_size(size);
    r.material()->set_color(color);
    return o;
}
}  // namespace

engine::Object& prop(engine::Object& parent, const std::string& name, std::string_view shape,
                     engine::Vec3 size, engine::Color color, engine::Vec3 at, float yaw) {
    engine::Object& o = placed_prop(parent, name, size, color, at, yaw);
    o.get_component<engine::Renderer>()->set_shape(std::string(shape));
    return o;
}

engine::Object& prop(engine::Object& parent, const std::string& name, engine::Primitive primitive,
                     engine::Vec3 size, engine::Color color, engine::Vec3 at, float yaw,
                     std::string_view surface) {
    engine::Object& o = placed_prop(parent, name, size, color, at, yaw);
    auto* r = o.get_component<engine::Renderer>();
    r->set_primitive(primitive);
    // No surface name leaves the material with its plain colour.
    if (!surface.empty()) r->material()->set_main_texture(std::string(surface));
    return o;
}

// Sets the world position and rotation, unlike placed_prop(): the object lands on the pose
// wherever its parent stands.
void place(engine::Object& object, const Pose& pose) {
    object.transform().set_position(pose.position);
    object.transform().set_rotation(pose.rotation());
}

engine::Object& trigger(engine::Object& parent, const std::string& name, const std::string& tag,
                        const Volume& volume) {
    engine::Object& o = parent.add_child(name);
    o.set_tag(tag);
    // The pose is applied after parenting and in world terms, so a parent away from the origin
    // does not shift the volume.
    place(o, volume.pose);
    o.add_component<engine::BoxCollider>(
        engine::BoxColliderDef{.size = volume.size, .is_trigger = true});
    auto& r = o.add_component<engine::Renderer>();
    // The same size as the collider, so debug drawing shows the true extent.
    r.set_size(volume.size);
    r.material()->set_color({0.9f, 0.2f, 0.9f, 0.3f});
    r.set_debug_only(true);
    return o;
}

// The listener holds a Ref and looks the object up at each call, so a click after the object is
// gone does nothing; a captured plain reference would dangle.
std::function<void()> shows(engine::Object& object) {
    return [ref = engine::Ref<engine::Object>(&object)] {
        if (engine::Object* o = ref.get()) o->set_active(true);
    };
}

std::function<void()> hides(engine::Object& object) {
    return [ref = engine::Ref<engine::Object>(&object)] {
        if (engine::Object* o = ref.get()) o->set_active(false);
    };
}

}  // namespace content

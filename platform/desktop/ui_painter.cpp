/*
 * Draws laid-out UI items into the current ImGui window's draw list and queues what is typed into
 * text fields. The header's frame() lays out the items and lets the pointer answer them, then
 * draw() walks them in order, works out a tint and passes each to the helper for its kind. The
 * helpers in the unnamed namespace read widgets and emit shapes; draw_field() alone can host a
 * live ImGui text box. Edits wait in the pointer's queue until apply(), so draw() has to run
 * inside an ImGui frame and apply() after the walk is over.
 */
#include "desktop/ui_painter.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "desktop/font_set.h"
#include "desktop/text_draw.h"
#include "engine/render/sprite_library.h"
#include "engine/world.h"

namespace desktop {

namespace {

ImU32 to_u32(const engine::Color& c, float k = 1, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
               std::clamp(c.b * k, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImVec2 lo(const engine::Rect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const engine::Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

// A button's colour tint by state: pressed darker, hovered lighter, and a button
// the player cannot press greyed and half transparent.
struct Tint {
    // Multiplies red, green and blue but not opacity.
    float k = 1;
    float alpha = 1;
    // Fraction of the way each channel moves toward white: 0.12 takes 0.5 to 0.56.
    float lighten = 0;
};

// The order of the tests is the priority: a button that is not interactable stays grey even under
// the pointer, and a press wins over the hover that comes with it. A null button leaves the colour
// as it is.
Tint tint_for(const engine::Button* b, bool hovered, bool pressed) {
    if (!b) return {};
    if (!b->interactable()) return {0.7f, 0.5f, 0};
    if (pressed) return {0.78f, 1, 0};
    if (hovered) return {1, 1, 0.12f};
    return {};
}

// Lightens first, then pulls toward grey, then scales. A disabled (0.9, 0.3, 0.3) has grey 0.5,
// becomes (0.64, 0.43, 0.43) at keep 0.35, and ends near (0.45, 0.30, 0.30) after the 0.7, with
// its opacity halved.
engine::Color tinted(engine::Color c, const Tint& t) {
    c = {c.r + (1 - c.r) * t.lighten, c.g + (1 - c.g) * t.lighten, c.b + (1 - c.b) * t.lighten,
         c.a};
    if (t.k < 1) {
        // Greyed: toward the colour's own brightness, so a disabled button reads as disabled.
        const float grey = (c.r + c.g + c.b) / 3;
        // Alpha below 1 marks the disabled tint. A pressed one has alpha 1, so keep is 1 and it
        // darkens without losing its hue.
        const float keep = t.alpha < 1 ? 0.35f : 1.0f;
        c = {grey + (c.r - grey) * keep, grey + (c.g - grey) * keep, grey + (c.b - grey) * keep,
             c.a};
    }
    return {c.r * t.k, c.g * t.k, c.b * t.k, c.a * t.alpha};
}

// A picture's shapes in `r`, at the picture's own aspect if it has one.
void draw_sprite(ImDrawList* dl, const engine::Sprite& sprite, engine::Rect r,
                 const engine::Color& tint) {
    if (sprite.aspect > 0 && r.width > 0 && r.height > 0) {
        // Takes the largest size of that aspect (width over height) that fits, then centres it:
        // 200 by 100 at aspect 1 gives 100 by 100, moved right by 50.
        const float w = std::min(r.width, r.height * sprite.aspect);
        const float h = w / sprite.aspect;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    const auto at = [&r](engine::Vec2 p) {
        return ImVec2(r.x + p.x * r.width, r.y + p.y * r.height);
    };
    // A picture stays inside its rectangle, whatever its shapes reach.
    dl->PushClipRect(at({0, 0}), at({1, 1}), true);
    // Shapes are painted in list order, so a later one covers an earlier one.
    for (const engine::SpriteShape& s : sprite.shapes) {
        const ImU32 c = to_u32(
            {s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a});
        switch (s.kind) {
            case engine::SpriteShape::Kind::Rect: {
                const ImVec2 a = at(s.min), b = at(s.max);
                // The rounding is a fraction of the shorter side, so corners keep their proportion
                // at any picture size.
                dl->AddRectFilled(
                    a, b, c, s.rounding * std::min(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
                break;
            }
            case engine::SpriteShape::Kind::Ellipse: {
                const ImVec2 a = at(s.min), b = at(s.max);
                const ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
                const float rx = (b.x - a.x) / 2, ry = (b.y - a.y) / 2;
                constexpr int kSteps = 32;
                ImVec2 points[kSteps];
                for (int i = 0; i < kSteps; ++i) {
                    const float t = 2 * engine::kPi * static_cast<float>(i) / kSteps;
                    points[i] = ImVec2(centre.x + rx * std::cos(t), centre.y + ry * std::sin(t));
                }
                dl->AddConvexPolyFilled(points, kSteps, c);
                break;
            }
            case engine::SpriteShape::Kind::Polygon: {
                // Fewer than three points enclose no area. The break leaves only the switch, so
                // the next shape is still drawn.
                if (s.points.size() < 3) break;
                std::vector<ImVec2> points;
                for (const engine::Vec2& p : s.points) points.push_back(at(p));
                // ImGui's fill here expects a convex outline; a concave shape has to be split into
                // several polygons.
                dl->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), c);
                break;
            }
        }
    }
    dl->PopClipRect();
}

void draw_fill(ImDrawList* dl, const engine::Rect& r, ImU32 color, engine::FillMethod method,
               float amount, float rounding) {
    using F = engine::FillMethod;
    switch (method) {
        case F::None:
            dl->AddRectFilled(lo(r), hi(r), color, rounding);
            return;
        case F::Horizontal:
            // Grows from the left edge: 0.25 of a 200 wide rectangle fills the first 50.
            if (amount > 0)
                dl->AddRectFilled(lo(r), ImVec2(r.x + r.width * amount, r.y + r.height), color,
                                  rounding);
            return;
        case F::Vertical:
            // Grows up from the bottom edge: at 0.25 of a height of 80 the fill starts 60 below
            // the top.
            if (amount > 0)
                dl->AddRectFilled(ImVec2(r.x, r.y + r.height * (1 - amount)), hi(r), color,
                                  rounding);
            return;
        case F::Radial360: {
            const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
            const float radius = std::min(r.width, r.height) / 2;
            // One slice for each 5 degrees: 0.5 gives 36 slices, a full circle 72. The minimum of
            // 1 keeps the divisions by steps valid when the amount is 0, where the single triangle
            // has no area.
            const int steps = std::max(1, static_cast<int>(std::ceil(72 * amount)));
            // A quarter turn back from the x axis is straight up, and as y grows downward on
            // screen, growing angles sweep clockwise from there.
            const float start = -engine::kPi / 2;
            for (int i = 0; i < steps; ++i) {
                const float a0 = start + 2 * engine::kPi * amount * static_cast<float>(i) /
                                             static_cast<float>(steps);
                const float a1 = start + 2 * engine::kPi * amount * static_cast<float>(i + 1) /
                                             static_cast<float>(steps);
                dl->AddTriangleFilled(
                    c, ImVec2(c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)),
                    ImVec2(c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)), color);
            }
            return;
        }
    }
}

// A wheel: a thick rim, three spokes (left, right, down) to a hub, and a mark at
// the top of the rim, all turned by the dial's angle.
void draw_button_face(ImDrawList* dl, const UiItem& item, const Tint& tint) {
    const engine::Rect& r = item.rect;
    const float rounding = std::min(10 * item.scale, r.height / 2);
    dl->AddRectFilled(lo(r), hi(r), to_u32(tinted({0.16f, 0.45f, 0.86f, 1}, tint)), rounding);
    dl->AddRect(lo(r), hi(r), to_u32(tinted({0.08f, 0.25f, 0.55f, 1}, tint)), rounding, 0,
                2 * item.scale);
}

void draw_slider(ImDrawList* dl, const UiItem& item) {
    const engine::Rect& r = item.rect;
    const bool usable = item.slider->interactable();
    // The same radius UiPointer::drag() works with, so the knob is drawn where the pointer put it.
    // Change the two together.
    const float k = slider_knob_radius(r);
    const float track = std::max(4.0f, r.height * 0.26f);
    const float cy = r.y + r.height / 2;
    // The knob's centre runs from one radius inside the left edge to one radius inside the right.
    // With width 200, k 10 and a normalised value of 0.25 it sits 10 + 180 * 0.25 = 55 from the
    // left.
    const float x = r.x + k + (r.width - 2 * k) * item.slider->normalized_value();
    dl->AddRectFilled(ImVec2(r.x, cy - track / 2), ImVec2(r.x + r.width, cy + track / 2),
                      IM_COL32(60, 62, 70, 220), track / 2);
    dl->AddRectFilled(ImVec2(r.x, cy - track / 2), ImVec2(x, cy + track / 2),
                      usable ? IM_COL32(60, 150, 240, 255) : IM_COL32(130, 130, 130, 255),
                      track / 2);
    dl->AddCircleFilled(ImVec2(x, cy + 1.5f * item.scale), k, IM_COL32(0, 0, 0, 70), 24);
    dl->AddCircleFilled(ImVec2(x, cy), k,
                        usable ? IM_COL32(250, 250, 250, 255) : IM_COL32(190, 190, 190, 255), 24);
}

// A text, dimmed on a button that cannot be pressed.
void draw_label(ImDrawList* dl, const FontSet& fonts, const UiItem& item) {
    const engine::Text* t = item.text;
    const float dim = item.enclosing && !item.enclosing->interactable() ? 0.6f : 1.0f;
    draw_text(dl, fonts, t->text(), static_cast<float>(t->font_size()) * item.scale, item.rect,
              t->alignment(), to_u32(t->color(), 1, dim));
}

void draw_image(ImDrawList* dl, const engine::SpriteLibrary* sprites, const UiItem& item,
                const Tint& tint) {
    const engine::Rect& r = item.rect;
    // The same corner radius as draw_button_face(), for images that belong to a button. Only the
    // plain fill below uses it.
    const float rounding = item.button ? std::min(10 * item.scale, r.height / 2) : 0;
    // No library, an empty name or a failed lookup all end in null, and the image is then a
    // coloured fill. Fill method and amount have no effect on a picture.
    const engine::Sprite* sprite =
        sprites && !item.image->sprite().empty() ? sprites->find(item.image->sprite()) : nullptr;
    if (sprite) {
        draw_sprite(dl, *sprite, r, tinted(item.image->color(), tint));
    } else {
        draw_fill(dl, r, to_u32(tinted(item.image->color(), tint)), item.image->fill_method(),
                  item.image->fill_amount(), rounding);
    }
}

void draw_dial(ImDrawList* dl, const UiItem& item) {
    const engine::Dial& d = *item.dial;
    const engine::Rect& r = item.rect;
    const float radius = std::min(r.width, r.height) / 2;
    if (radius < 2) return;
    const ImVec2 c(r.x + r.width / 2, r.y + r.height / 2);
    const float dim = d.interactable() ? 1.0f : 0.5f;
    const float rim_width = radius * 0.17f;
    // ImGui centres a circle's thickness on its radius, so the stroke is pulled in by half its
    // width: at radius 100 the rim is 17 wide, drawn at 91.5, and its outer edge lands on 100.
    const float ring = radius - rim_width / 2;
    const float turn = engine::deg_to_rad(d.turn_degrees());
    // Clockwise from straight up, y down on screen.
    const auto at = [&c, turn](float degrees, float distance) {
        // The dial's turn is added here, so everything placed through this lambda rotates
        // together. With no turn, 90 degrees lands straight to the right of the centre.
        const float a = turn + engine::deg_to_rad(degrees);
        return ImVec2(c.x + distance * std::sin(a), c.y - distance * std::cos(a));
    };
    const ImU32 rim = to_u32(d.rim_color(), 1, dim), spokes = to_u32(d.spoke_color(), 1, dim);
    dl->AddCircleFilled(c, radius, IM_COL32(0, 0, 0, static_cast<int>(60 * dim)), 48);
    // Spokes start inside the hub's 0.3 radius and end in the middle of the rim; both are drawn
    // afterwards and cover the ends.
    for (const float spoke : {-90.0f, 90.0f, 180.0f})
        dl->AddLine(at(spoke, radius * 0.2f), at(spoke, ring), spokes, radius * 0.15f);
    dl->AddCircleFilled(c, radius * 0.3f, spokes, 32);
    dl->AddCircleFilled(c, radius * 0.17f, rim, 32);
    dl->AddCircle(c, ring, rim, 64, rim_width);
    dl->AddCircleFilled(at(0, ring), rim_width * 0.7f, to_u32({0.98f, 0.62f, 0.12f, 1}, 1, dim),
                        20);
}

}  // namespace

// A field has two forms: painted text, or ImGui's text box while the pointer is over it or it has
// the keyboard. Swapping on hover means the box already exists when the click that focuses it
// arrives.
void UiPainter::draw_field(const UiItem& item, bool hovered) {
    engine::InputField* field = item.field;
    const engine::Rect& r = item.rect;
    const engine::Text* shown = field->text_component().get();
    // Capped so the text fits its box: size 24 at scale 1.5 is 36, but a field 40 high limits it
    // to 32.
    const float px =
        std::min(static_cast<float>(shown ? shown->font_size() : 24) * item.scale, r.height * 0.8f);
    const bool editable = field->editable();
    const bool active = active_field_.get() == field;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The active test keeps the box submitted after the pointer wanders off; ImGui drops the focus
    // of a widget that is no longer submitted, which would cut typing short.
    if (!editable || !(hovered || active) || fields_typed_by_program_) {
        dl->AddRectFilled(lo(r), hi(r),
                          to_u32(editable ? engine::Color{0.97f, 0.97f, 0.97f, 1}
                                          : engine::Color{0.75f, 0.75f, 0.75f, 0.9f}),
                          4 * item.scale);
        const bool empty = field->text().empty();
        // The side margin equals the text box's frame padding below, so the text does not jump
        // sideways when the two forms swap.
        const engine::Rect inner{r.x + 8 * item.scale, r.y, r.width - 16 * item.scale, r.height};
        draw_text(dl, fonts_, empty ? field->placeholder() : field->text(), px, inner,
                  engine::TextAlignment::Left,
                  to_u32(empty ? engine::Color{0.5f, 0.5f, 0.5f, 1}
                               : engine::Color{0.08f, 0.08f, 0.1f, 1}));
        return;
    }
    ImFont* font = fonts_.pick(px);
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(px / font->FontSize);
    // ImGui makes the box as high as its font plus twice this padding, so text of 20 in a field of
    // 40 gets 10 above and below and fills the rectangle exactly.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(8 * item.scale, std::max(0.0f, (r.height - px) / 2)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4 * item.scale);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(247, 247, 247, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(20, 20, 26, 255));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, IM_COL32(128, 128, 128, 255));
    ImGui::SetCursorScreenPos(lo(r));
    ImGui::SetNextItemWidth(r.width);
    // The boxes share one label, so the handle index is what tells ImGui one field from another.
    ImGui::PushID(static_cast<int>(field->handle_index()));
    // ImGui works on this copy; the field itself changes when the queued edit runs in apply().
    std::string text = field->text();
    if (ImGui::InputTextWithHint("##field", field->placeholder().c_str(), &text)) {
        pointer_.edit(field, text);
    }
    if (ImGui::IsItemActive()) active_field_ = field;
    // Reported once, in the frame the box loses focus. It comes after the edit above, so a last
    // change is queued ahead of the end.
    if (ImGui::IsItemDeactivated()) {
        pointer_.end_edit(field);
        active_field_ = {};
    }
    ImGui::PopID();
    // The counts have to match the five colours and two style variables pushed above, or the style
    // leaks into later widgets.
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

void UiPainter::draw(const std::vector<UiItem>& items, const UiTarget& hover, bool held) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    bool active_seen = false;
    for (const UiItem& item : items) {
        // Testing item.button first keeps two null pointers from passing as a hover.
        const bool hovered_button = item.button && hover.button == item.button;
        // Sliding off a held button shows it unpressed, matching the rule that a release there
        // makes no click.
        const bool pressed = hovered_button && held && pointer_.pressed_button() == item.button;
        const Tint tint = tint_for(item.button, hovered_button, pressed);
        switch (item.kind) {
            case UiItemKind::Image:
                draw_image(dl, sprites_, item, tint);
                break;
            case UiItemKind::ButtonFace:
                draw_button_face(dl, item, tint);
                break;
            case UiItemKind::Slider:
                // Gives the pointer this frame's rectangle, so a drag stays right when the slider
                // moves or the window is resized. As frame() answers the pointer before drawing,
                // the next drag step is the first to use it.
                pointer_.slider_at(item.slider, item.rect);
                draw_slider(dl, item);
                break;
            case UiItemKind::Dial:
                draw_dial(dl, item);
                break;
            case UiItemKind::InputField:
                draw_field(item, hover.field == item.field);
                // Checked after draw_field(), which may just have set or cleared the active field.
                active_seen = active_seen || active_field_.get() == item.field;
                break;
            case UiItemKind::Text:
                draw_label(dl, fonts_, item);
                break;
        }
    }
    // A field that vanished from the items drew no box to report losing focus; without this,
    // editing() could stay true for a field no longer shown.
    if (!active_seen) active_field_ = {};
}

// Read again each frame before drawing, so the raw pointer follows the world being drawn. Null is
// fine: draw_image() then uses plain fills.
void UiPainter::use_pictures_of(engine::World& world) {
    sprites_ = world.render_settings().sprites.get();
}

void UiPainter::apply() {
    pointer_.apply();
}

}  // namespace desktop

/*
 * Lays out the open Controls screen as a flat list of named items with rectangles in window
 * pixels. controls_screen_items picks the page, and the page builders place everything in a 1280
 * by 720 canvas, which Fit converts to the window. Nothing is stored between calls: labels and
 * highlights are read from the screen's settings and capture state each time. The order of the
 * list matters as well, since the focus opens according to it.
 */
#include "app/controls_screen/controls_layout.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace {

using Kind = ScreenItem::Kind;

// Canvas units to window pixels: scaled as the UI is, centred.
struct Fit {
    float s = 1, ox = 0, oy = 0;
    engine::Rect operator()(float x, float y, float w, float h) const {
        return {ox + x * s, oy + y * s, w * s, h * s};
    }
};

Fit fit(engine::Vec2 window) {
    const float s = engine::Canvas::scale_for(window);
    // Half of the space left over goes on each side. At scale 1 a 1600x720 window gives ox = (1600
    // - 1280) / 2 = 160 and oy = 0.
    return {s, (window.x - 1280 * s) / 2, (window.y - 720 * s) / 2};
}

// With 13 actions the rows end at 128 + 13 * 38 = 622, and the line below them runs from 630 to
// 670, inside the card that ends at 706. One more action would push that line to 708, so the step
// has to shrink if rows are added.
constexpr float kRowTop = 128;
constexpr float kRowStep = 38;
constexpr float kRowHeight = 34;
// These columns fit tightly. Two key boxes with a gap of 8 end at 588, the pad boxes start at 612
// and the third ends at 1144, just before Reset at 1150. Raising kMaxKeys or kMaxPad needs new
// widths.
constexpr float kKeyX = 300, kKeyW = 140;
constexpr float kPadX = 612, kPadW = 172;
constexpr float kResetX = 1150, kResetW = 80;

// For display only; the names must match those key_hint shows for the same keys.
std::string shown_key(const std::string& key) {
    if (key == "Return") return "Enter";
    if (key == "Escape") return "Esc";
    return key;
}

std::string slot_label(const ActionBinding& b, const ControlsScreen::Slot& slot) {
    const auto& list = slot.pad ? b.pad : b.keys;
    // Lists hold only the inputs that are bound, so a box beyond the end is an empty slot.
    if (slot.index >= list.size()) return "-";
    if (!slot.pad) return shown_key(list[slot.index]);
    const PadInput* p = find_pad_input(list[slot.index]);
    // An unknown pad name is shown as it is stored, not hidden.
    return p ? std::string(p->shown) : list[slot.index];
}

// The rectangle and text size must already be in window pixels; nothing is scaled here, so callers
// go through f and f.s.
void add(std::vector<ScreenItem>& out, Kind kind, std::string name, engine::Rect r,
         std::string label, float px) {
    out.push_back({kind, std::move(name), r, std::move(label), px});
}

// Takes canvas units. Both tabs are listed on either page, and the current one is marked Chosen.
void page_tabs(std::vector<ScreenItem>& out, const ControlsScreen& screen, const Fit& f, float x,
               float y) {
    const bool controls = screen.page() == ControlsScreen::Page::Controls;
    const std::string p(kControlPrefix);
    add(out, controls ? Kind::Chosen : Kind::Button, p + "page-controls", f(x, y, 150, 46),
        "Controls", 22 * f.s);
    add(out, controls ? Kind::Button : Kind::Chosen, p + "page-graphics", f(x + 160, y, 150, 46),
        "Graphics", 22 * f.s);
}

void binding_row(std::vector<ScreenItem>& out, const ControlsScreen& screen, const Fit& f,
                 std::size_t a) {
    const float y = kRowTop + static_cast<float>(a) * kRowStep;
    const float px = 18 * f.s;
    // Not range-checked: the settings must hold a binding for each action.
    const ActionBinding& b = screen.settings().bindings[a];
    add(out, Kind::Text, {}, f(60, y, 230, kRowHeight), std::string(control_actions()[a].label),
        px);
    // Keys before pad inputs, so the list follows the row from left to right.
    for (const bool pad : {false, true}) {
        for (std::size_t i = 0; i < (pad ? kMaxPad : kMaxKeys); ++i) {
            const ControlsScreen::Slot slot{a, pad, i};
            const float x = pad ? kPadX + static_cast<float>(i) * (kPadW + 8)
                                : kKeyX + static_cast<float>(i) * (kKeyW + 8);
            const bool capturing = screen.capturing() == slot;
            add(out, capturing ? Kind::Capturing : Kind::Button, ControlsScreen::slot_name(slot),
                f(x, y, pad ? kPadW : kKeyW, kRowHeight),
                capturing ? std::string("press...") : slot_label(b, slot), px);
        }
    }
    add(out, Kind::Button, ControlsScreen::reset_name(a), f(kResetX, y, kResetW, kRowHeight),
        "Reset", px);
}

void controls_page(std::vector<ScreenItem>& out, const ControlsScreen& screen, const Fit& f) {
    add(out, Kind::Card, {}, f(30, 16, 1220, 690), {}, 0);
    add(out, Kind::Title, {}, f(60, 30, 260, 50), "Controls", 34 * f.s);
    const float head = kRowTop - 34;
    add(out, Kind::Text, {}, f(60, head, 230, 30), "Action", 18 * f.s);
    add(out, Kind::Text, {}, f(kKeyX, head, kKeyW * 2 + 8, 30), "Keyboard", 18 * f.s);
    add(out, Kind::Text, {}, f(kPadX, head, kPadW * 3 + 16, 30), "Gamepad", 18 * f.s);
    // The rows come first: the focus opens on the first action's first key.
    for (std::size_t a = 0; a < control_actions().size(); ++a) binding_row(out, screen, f, a);
    const float bottom = kRowTop + static_cast<float>(control_actions().size()) * kRowStep + 8;
    // A notice from the screen takes the place of the standing hint.
    add(out, Kind::Text, {}, f(60, bottom, 900, 40),
        screen.notice().empty() ? "Press a key or button box, then the new key or button"
                                : screen.notice(),
        18 * f.s);
    add(out, Kind::Button, std::string(kControlPrefix) + "reset-all", f(1010, bottom, 220, 40),
        "Reset all", 20 * f.s);
    page_tabs(out, screen, f, 420, 32);
    add(out, Kind::Button, std::string(kControlPrefix) + "done", f(1090, 32, 140, 46), "Done",
        22 * f.s);
}

// One row of choices on the graphics page.
struct Choice {
    std::string name;
    std::string label;
    bool chosen;
};

void choice_row(std::vector<ScreenItem>& out, const Fit& f, float y, const char* label,
                const std::vector<Choice>& choices) {
    add(out, Kind::Text, {}, f(60, y, 150, 44), label, 20 * f.s);
    // Three choices of 110 end at 216 + 3 * 116 - 6 = 558, and four of 84 end at 216 + 4 * 90 - 6
    // = 570. The card ends at 590, so four is the most that fits.
    const float w = choices.size() > 3 ? 84 : 110;
    float x = 216;
    for (const Choice& c : choices) {
        add(out, c.chosen ? Kind::Chosen : Kind::Button, c.name, f(x, y, w, 44), c.label,
            (choices.size() > 3 ? 15.0f : 19.0f) * f.s);
        x += w + 6;
    }
}

void graphics_page(std::vector<ScreenItem>& out, const ControlsScreen& screen, const Fit& f) {
    const Settings& s = screen.settings();
    // Joins prefix, setting and value into the item's name; "size-" and "1280x720" give the prefix
    // followed by "size-1280x720".
    const auto named = [](std::string_view kind, const std::string& choice) {
        std::string name(kGraphicsPrefix);
        name.append(kind).append(choice);
        return name;
    };
    add(out, Kind::Card, {}, f(30, 16, 560, 560), {}, 0);
    add(out, Kind::Title, {}, f(60, 30, 200, 50), "Graphics", 34 * f.s);
    page_tabs(out, screen, f, 60, 88);
    add(out, Kind::Button, std::string(kControlPrefix) + "done", f(430, 88, 140, 46), "Done",
        22 * f.s);
    std::vector<Choice> quality;
    for (const auto q : {desktop::GraphicsQuality::Low, desktop::GraphicsQuality::Medium,
                         desktop::GraphicsQuality::High}) {
        const std::string name(desktop::graphics_quality_name(q));
        std::string label = name;
        // Plain ASCII arithmetic: it needs a non-empty name that starts with a lower-case letter.
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        quality.push_back({named("quality-", name), label, s.quality == q});
    }
    choice_row(out, f, 160, "Quality", quality);
    std::vector<Choice> sizes;
    for (const auto& [w, h] : ControlsScreen::window_sizes()) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        // Both sides must match exactly; a size outside the list leaves the row with no choice
        // marked.
        sizes.push_back({named("size-", name), name, s.width == w && s.height == h});
    }
    choice_row(out, f, 220, "Window", sizes);
    choice_row(out, f, 280, "Display",
               {{named("fullscreen-", "off"), "Window", !s.fullscreen},
                {named("fullscreen-", "on"), "Full screen", s.fullscreen}});
    choice_row(out, f, 340, "Vertical sync",
               {{named("vsync-", "on"), "On", s.vsync}, {named("vsync-", "off"), "Off", !s.vsync}});
    add(out, Kind::Text, {}, f(60, 400, 500, 150), quality_summary(s.quality), 17 * f.s);
}

}  // namespace

std::string quality_summary(desktop::GraphicsQuality level) {
    // The text is built from the values of the level itself, so it follows any change to them. The
    // draw distance loses its fraction: 299.9 reads as 299.
    const desktop::RenderQuality q = desktop::render_quality(level);
    std::string out = "Sees " + std::to_string(static_cast<int>(q.draw_distance)) + " m; ";
    out += q.shadows ? "shadows " + std::to_string(q.shadow_map_size) + " px; " : "no shadows; ";
    out += std::to_string(q.max_lamps) + (q.max_lamps == 1 ? " lamp" : " lamps") + " lit; ";
    out += q.msaa_samples > 0 ? std::to_string(q.msaa_samples) + "x anti-aliasing"
                              : "no anti-aliasing";
    out += q.sky_detail ? "; detailed sky and surfaces" : "; plain sky and surfaces";
    out += ".\nEach choice shows at once on the game behind.";
    return out;
}

std::vector<ScreenItem> controls_screen_items(const ControlsScreen& screen, engine::Vec2 window) {
    std::vector<ScreenItem> out;
    // A closed screen gives an empty list, so there is nothing to draw or press.
    if (!screen.is_open()) return out;
    const Fit f = fit(window);
    if (screen.page() == ControlsScreen::Page::Controls) {
        controls_page(out, screen, f);
    } else {
        graphics_page(out, screen, f);
    }
    return out;
}

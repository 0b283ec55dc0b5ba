/*
 * Edits its own copy of a field's text through a grid of named keys. open() takes the copy, and
 * layout() turns the key table into rectangles for the window's size; keys() and draw() both go
 * through it, so the focusable keys and the drawn ones match. press() takes a name that keys()
 * gave out and changes text_ and capital_, which the next layout shows. The field itself is not
 * written here: Done is only reported, and text() holds the result.
 */
#include "desktop/on_screen_keyboard.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>

#include "engine/ui/input_field.h"

namespace desktop {

namespace {

// A row's keys by the columns they span; the widest row has kColumns.
struct KeySpec {
    const char* id;
    int columns = 1;
};
constexpr int kColumns = 11;
// Must equal the number of rows in rows(), because layout() uses a row's position there as an
// index into kDrawnRow.
constexpr int kRows = 5;

// Letters first: the focus starts on the first key listed.
const std::vector<std::vector<KeySpec>>& rows() {
    static const std::vector<std::vector<KeySpec>> r = {
        {{"Q"}, {"W"}, {"E"}, {"R"}, {"T"}, {"Y"}, {"U"}, {"I"}, {"O"}, {"P"}, {"'"}},
        {{"A"}, {"S"}, {"D"}, {"F"}, {"G"}, {"H"}, {"J"}, {"K"}, {"L"}, {"-"}},
        {{"Z"}, {"X"}, {"C"}, {"V"}, {"B"}, {"N"}, {"M"}, {"."}},
        {{"Shift", 2}, {"Space", 4}, {"Delete", 2}, {"Done", 3}},
        {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"0"}},
    };
    return r;
}

// Drawn top to bottom: the digits over the letters, the wide keys at the bottom.
constexpr int kDrawnRow[kRows] = {1, 2, 3, 4, 0};

// The length test keeps names such as "Shift" from counting as letters. The cast is needed because
// isalpha() is undefined for negative char values.
bool is_letter(std::string_view id) {
    return id.size() == 1 && std::isalpha(static_cast<unsigned char>(id[0]));
}

struct Frame {
    engine::Rect panel, text_line;
    float key_w, key_h, gap;
};

Frame frame_for(engine::Vec2 window) {
    Frame f;
    f.gap = 0.008f * window.x;
    f.key_w = 0.065f * window.x;
    f.key_h = 0.062f * window.y;
    // Each column is a key and a gap, with one more gap to close the row. In a 1000 x 1000 window
    // the gap is 8 and a key 65 x 62, so the panel is 11 * 73 + 8 = 811 wide and 6 * 70 + 16 = 436
    // high, with its top at 544. The sixth row is the text line.
    const float width = kColumns * (f.key_w + f.gap) + f.gap;
    const float height = (kRows + 1) * (f.key_h + f.gap) + 2 * f.gap;
    f.panel = {(window.x - width) / 2, window.y - height - 0.02f * window.y, width, height};
    f.text_line = {f.panel.x + f.gap, f.panel.y + f.gap, width - 2 * f.gap, f.key_h};
    return f;
}

}  // namespace

void OnScreenKeyboard::open(engine::Ref<engine::InputField> field) {
    field_ = field;
    text_ = field ? field->text() : std::string();
    // An empty text or a trailing space means that a new word starts next.
    capital_ = text_.empty() || text_.back() == ' ';
}

bool OnScreenKeyboard::is_open() const {
    const engine::InputField* f = field_.get();
    return f && f->editable();
}

std::vector<OnScreenKeyboard::Key> OnScreenKeyboard::layout(engine::Vec2 window) const {
    const Frame f = frame_for(window);
    std::vector<Key> out;
    for (std::size_t r = 0; r < rows().size(); ++r) {
        const auto& row = rows()[r];
        int columns = 0;
        for (const KeySpec& k : row) columns += k.columns;
        // Shorter rows are centred by half of the columns they lack: ten keys start half a step
        // in, eight keys one and a half.
        float x =
            f.panel.x + f.gap + static_cast<float>(kColumns - columns) * (f.key_w + f.gap) / 2;
        // The added 1 steps past the text line: the digits, listed last, have drawn row 0 and sit
        // right under it, and the Q row comes next.
        const float y = f.text_line.y + (static_cast<float>(kDrawnRow[r]) + 1) * (f.key_h + f.gap);
        for (const KeySpec& k : row) {
            // A wide key also covers the gaps inside its span: Space is four keys and three gaps
            // wide.
            const float w = static_cast<float>(k.columns) * (f.key_w + f.gap) - f.gap;
            std::string label = k.id;
            if (is_letter(k.id) && !capital_)
                label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
            // The name keeps the table's capital letter whatever the label shows, so Shift does
            // not rename the key that has the focus.
            out.push_back({std::string(kPrefix) + k.id, std::move(label), {x, y, w, f.key_h}});
            x += w + f.gap;
        }
    }
    return out;
}

std::vector<OverlayControl> OnScreenKeyboard::keys(engine::Vec2 window) const {
    std::vector<OverlayControl> out;
    for (Key& k : layout(window)) out.push_back({std::move(k.name), k.rect});
    return out;
}

void OnScreenKeyboard::type(std::string_view characters) {
    const engine::InputField* f = field_.get();
    const std::string longer = text_ + std::string(characters);
    // The limit is read from the field at each press and applied to the joined text, not just to
    // the new characters.
    text_ =
        std::string(engine::InputField::limit_code_points(longer, f ? f->character_limit() : 0));
}

void OnScreenKeyboard::delete_last() {
    // Back over UTF-8's continuation bytes to the start of the last character.
    std::size_t n = text_.size();
    while (n > 0 && (static_cast<unsigned char>(text_[n - 1]) & 0xC0) == 0x80) --n;
    // One more byte goes, the character's first. With "aé" (61 C3 A9) n steps from 3 to 2 past A9,
    // and the resize to 1 drops C3 as well. An empty text stays empty instead of wrapping below
    // zero.
    text_.resize(n > 0 ? n - 1 : 0);
    capital_ = text_.empty() || text_.back() == ' ';
}

OnScreenKeyboard::Outcome OnScreenKeyboard::press(std::string_view name) {
    // A name without the prefix is not one of these keys; the text stays as it is.
    if (!name.starts_with(kPrefix)) return Outcome::Typed;
    const std::string_view id = name.substr(kPrefix.size());
    if (id == "Done") return Outcome::Done;
    if (id == "Shift") {
        capital_ = !capital_;
    } else if (id == "Delete") {
        delete_last();
    } else if (id == "Space") {
        type(" ");
        capital_ = true;
    } else {
        std::string c(id);
        if (is_letter(id) && !capital_)
            c[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
        type(c);
        // Every character key ends the capital, digits and punctuation included, so after "1" the
        // next letter is small unless Shift is pressed.
        capital_ = false;
    }
    return Outcome::Typed;
}

void OnScreenKeyboard::draw(ImDrawList* dl, engine::Vec2 window) const {
    const Frame f = frame_for(window);
    const float rounding = f.gap;
    // A draw list paints in call order, so the panel comes first and each label after its own
    // background.
    dl->AddRectFilled(ImVec2(f.panel.x, f.panel.y),
                      ImVec2(f.panel.x + f.panel.width, f.panel.y + f.panel.height),
                      IM_COL32(18, 22, 34, 240), rounding * 2);
    ImFont* font = ImGui::GetFont();
    const float size = f.key_h * 0.55f;
    const auto centred = [&](const engine::Rect& r, const std::string& s, ImU32 colour) {
        // The text is measured at the size it is drawn at, with no wrapping width, so the centring
        // holds for any label.
        const ImVec2 t = font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
        dl->AddText(font, size, ImVec2(r.x + (r.width - t.x) / 2, r.y + (r.height - t.y) / 2),
                    colour, s.c_str());
    };
    const engine::Rect& line = f.text_line;
    dl->AddRectFilled(ImVec2(line.x, line.y), ImVec2(line.x + line.width, line.y + line.height),
                      IM_COL32(245, 245, 240, 255), rounding);
    centred(line, text_ + "_", IM_COL32(20, 20, 28, 255));
    for (const Key& k : layout(window)) {
        const bool done = k.name == kDone;
        dl->AddRectFilled(ImVec2(k.rect.x, k.rect.y),
                          ImVec2(k.rect.x + k.rect.width, k.rect.y + k.rect.height),
                          done ? IM_COL32(40, 150, 70, 255) : IM_COL32(70, 78, 100, 255), rounding);
        centred(k.rect, k.label, IM_COL32(255, 255, 255, 255));
    }
}

}  // namespace desktop

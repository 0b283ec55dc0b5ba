/*
 * Holds a label's string, size, colour and alignment for whoever draws it. The setters just store
 * and notify nobody, so a reader has to ask for the current values.
 */
#pragma once
// A text label. The front end lays it out inside the object's UiRect.

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/render/color.h"

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text : public Component {
public:
    // Starts with an empty string, which Button::label() passes over in favour of the object's
    // name.
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Taken by value and moved, so a caller's temporary is stored without copying its characters.
    void set_text(std::string text) { text_ = std::move(text); }
    // Reference pixels; kept >= 1.
    int font_size() const { return font_size_; }
    void set_font_size(int size) { font_size_ = size < 1 ? 1 : size; }
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    int font_size_ = 24;
    Color color_ = Color::white();
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine

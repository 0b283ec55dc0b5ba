#pragma once
// A picture in the UI: a named sprite (the front end draws it) tinted by a colour.
// With a fill method other than None only `fill_amount` of it is drawn, from its
// left (Horizontal), bottom (Vertical) or clockwise from the top (Radial360):
// progress bars. The amount is kept within 0..1 whatever the game writes, so a
// saved progress of 1.1 shows a full bar.

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/render/color.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string sprite) { sprite_ = std::move(sprite); }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod method) { fill_method_ = method; }
    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void set_fill_amount(float amount);

private:
    Color color_ = Color::white();
    std::string sprite_;
    FillMethod fill_method_ = FillMethod::None;
    float fill_amount_ = 1.0f;
};

}  // namespace engine

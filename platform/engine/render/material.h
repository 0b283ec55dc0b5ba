#pragma once
// How a surface looks: a colour, a main texture chosen by name (the desktop front
// end makes the textures), and named per-texture offsets and scales plus named
// floats that game code animates (the scrolling road moves its main texture's
// offset every frame).
//
// A material is shared, not copied: every renderer holding the same
// std::shared_ptr<Material> shows a change made through any of them, which is how
// one scrolling texture moves every road piece at once.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math.h"
#include "engine/render/color.h"

namespace engine {

class Material {
public:
    // The property name that game code uses for the main texture.
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = "Default", Color color = Color::white())
        : name_(std::move(name)), color_(color) {}
    static std::shared_ptr<Material> make(std::string name, Color color = Color::white()) {
        return std::make_shared<Material>(std::move(name), color);
    }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    // Which texture the front end draws; empty for plain colour.
    const std::string& main_texture() const { return main_texture_; }
    void set_main_texture(std::string texture) { main_texture_ = std::move(texture); }

    // A texture property that was never set has offset {0, 0} and scale {1, 1}.
    Vec2 texture_offset(std::string_view property) const;
    void set_texture_offset(std::string_view property, Vec2 offset);
    Vec2 texture_scale(std::string_view property) const;
    void set_texture_scale(std::string_view property, Vec2 scale);
    Vec2 main_texture_offset() const { return texture_offset(kMainTexture); }
    Vec2 main_texture_scale() const { return texture_scale(kMainTexture); }

    // A float that was never set reads `fallback`.
    float get_float(std::string_view property, float fallback = 0.0f) const;
    void set_float(std::string_view property, float value);

private:
    std::string name_;
    Color color_;
    std::string main_texture_;
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Vec2, std::less<>> scales_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine

/*
 * Builds pictures shape by shape and keeps them by name; the shape methods return the sprite
 * itself, so calls can be chained.
 */
#include "engine/render/sprite_library.h"

namespace engine {

Sprite& Sprite::rect(Vec2 min, Vec2 max, Color color, float rounding) {
    SpriteShape& s = shapes.emplace_back();
    s.kind = SpriteShape::Kind::Rect;
    s.min = min;
    s.max = max;
    s.color = color;
    s.rounding = rounding;
    return *this;
}

Sprite& Sprite::ellipse(Vec2 centre, Vec2 radius, Color color) {
    SpriteShape& s = shapes.emplace_back();
    s.kind = SpriteShape::Kind::Ellipse;
    // Stored as the box it fills: centre {0.5, 0.5} with radius {0.25, 0.1} gives {0.25, 0.4} to
    // {0.75, 0.6}.
    s.min = {centre.x - radius.x, centre.y - radius.y};
    s.max = {centre.x + radius.x, centre.y + radius.y};
    s.color = color;
    return *this;
}

Sprite& Sprite::polygon(std::vector<Vec2> points, Color color) {
    SpriteShape& s = shapes.emplace_back();
    s.kind = SpriteShape::Kind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return *this;
}

void SpriteLibrary::add(std::string name, Sprite sprite) {
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    const auto it = sprites_.find(name);
    // Null for an unknown name; otherwise the pointer survives adding other sprites.
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine

#pragma once
// Pictures for the UI, drawn from flat shapes: the game registers them by name
// (RenderSettings::sprites) and an Image names one as its sprite; a front end
// fills the image's rectangle with the shapes, tinted by the image's colour.
//
// Coordinates are 0..1 across the image's rectangle, y down. Shapes are drawn in
// order, later ones over earlier ones, and clipped to the rectangle. Polygons
// must be convex (a star is a pentagon and five triangles); that is what every
// front end can fill.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/color.h"

namespace engine {

struct SpriteShape {
    enum class Kind { Rect, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    Vec2 min{};  // Rect and Ellipse: the box they fill
    Vec2 max{1, 1};
    std::vector<Vec2> points;  // Polygon, convex, either winding
    Color color = Color::white();
    float rounding = 0;  // Rect: corner radius as a share of the shorter side
};

struct Sprite {
    std::vector<SpriteShape> shapes;
    // Width over height it is drawn at, centred in the image's rectangle; 0 fills
    // the rectangle whatever its shape.
    float aspect = 0;

    Sprite& rect(Vec2 min, Vec2 max, Color color, float rounding = 0);
    Sprite& ellipse(Vec2 centre, Vec2 radius, Color color);
    Sprite& polygon(std::vector<Vec2> points, Color color);
};

class SpriteLibrary {
public:
    // A second sprite of the same name replaces the first.
    void add(std::string name, Sprite sprite);
    const Sprite* find(std::string_view name) const;
    std::size_t size() const { return sprites_.size(); }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine

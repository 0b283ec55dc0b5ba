#pragma once
// A view into the scene from its object's transform (looking along +z). The front
// end draws from Camera::main: of the cameras that are enabled and active, the one
// with the highest depth; a tie goes to the first in tree order (active scene, then
// the persistent root). Switching a camera off hands the view to the next one.

#include "engine/component.h"
#include "engine/render/color.h"

namespace engine {

class Camera : public Component {
public:
    // Vertical field of view in degrees, kept within 1..179.
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees);
    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }
    float near_clip() const { return near_; }
    float far_clip() const { return far_; }
    // Near is kept > 0 and far beyond near; an impossible pair is refused with a log line.
    void set_clip_planes(float near_clip, float far_clip);
    // Drawn where there is no sky material.
    const Color& background() const { return background_; }
    void set_background(const Color& color) { background_ = color; }

    // Null when no camera is in play.
    static Camera* main(World& world);

private:
    float field_of_view_ = 60.0f;
    float depth_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_ = Color::rgb(0.19f, 0.3f, 0.47f);
};

}  // namespace engine

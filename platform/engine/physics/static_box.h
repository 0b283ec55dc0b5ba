#pragma once
// Static geometry and trigger volumes in one call, for level builders and tests:
// an object with a box collider and no rigid body (collider.h). Keep pieces at
// most 500 m long: Bullet's own ray tests lose precision on longer boxes (a
// warning in the log says so).

#include <string>

#include "engine/math.h"

namespace engine {

class Object;
class Scene;

struct StaticBoxDef {
    std::string name = "box";
    std::string tag = "Untagged";
    Vec3 position{};
    Quat rotation{};
    Vec3 size = Vec3::one();
    bool is_trigger = false;
    float friction = 0.8f;
};

Object& make_static_box(Scene& scene, const StaticBoxDef& def);
Object& make_static_box(Object& parent, const StaticBoxDef& def);

}  // namespace engine

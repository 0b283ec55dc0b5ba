#pragma once
// A lamp that lights a cone of the scene from its object's transform, looking
// along +z (a vehicle's headlights on the road ahead). The front end lights with
// the spot lights in play (`in_play`): enabled and active in hierarchy, so showing
// or hiding the lamp's object switches its light.
//
// Light falls off over `range` metres and fades across the cone's edge, from
// `inner_angle` to `outer_angle` degrees off the axis (half-angles).

#include <vector>

#include "engine/component.h"
#include "engine/render/color.h"

namespace engine {

class SpotLight : public Component {
public:
    SpotLight() = default;
    ~SpotLight() override;

    Color color = Color::rgb(1.0f, 0.95f, 0.8f);
    float intensity = 1.0f;
    float range = 30.0f;
    float inner_angle = 14.0f;
    float outer_angle = 26.0f;

    // The spot lights of `world` that shine now, in the order they came into play.
    // The pointers last no longer than the caller's call.
    static std::vector<const SpotLight*> in_play(const World& world);

    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine

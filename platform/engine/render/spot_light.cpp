#include "engine/render/spot_light.h"

#include <algorithm>

namespace engine {

namespace {

// The lights in play, of every world: a front end reads a few each frame without
// walking the scene tree. A light is in it exactly while it is live.
std::vector<const SpotLight*>& live_lights() {
    static std::vector<const SpotLight*> lights;
    return lights;
}

void forget(const SpotLight* light) {
    auto& lights = live_lights();
    lights.erase(std::remove(lights.begin(), lights.end(), light), lights.end());
}

}  // namespace

SpotLight::~SpotLight() {
    forget(this);
}

void SpotLight::on_enable() {
    forget(this);
    live_lights().push_back(this);
}

void SpotLight::on_disable() {
    forget(this);
}

std::vector<const SpotLight*> SpotLight::in_play(const World& world) {
    std::vector<const SpotLight*> out;
    for (const SpotLight* l : live_lights()) {
        if (&l->world() == &world && l->is_active_and_enabled()) out.push_back(l);
    }
    return out;
}

}  // namespace engine

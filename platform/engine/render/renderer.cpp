#include "engine/render/renderer.h"

#include "engine/object.h"
#include "engine/render/live_components.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::material() {
    if (!material_) material_ = Material::make(object().name());
    return material_;
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
}

std::vector<Renderer*> visible_renderers(World& world, bool show_debug) {
    std::vector<Renderer*> out = active_components<Renderer>(world);
    std::erase_if(out, [show_debug](const Renderer* r) { return !r->visible(show_debug); });
    return out;
}

}  // namespace engine

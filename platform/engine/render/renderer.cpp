/*
 * Turns a renderer's settings into the parts to draw and remembers the result. look() compares the
 * current settings with those kept in cache_ and hands back the stored parts when they match;
 * otherwise, and on each call for an animated recipe, it builds them again. A recipe found in the
 * shape library comes first, then the fixed part list, then one plain primitive.
 * visible_renderers() gathers the renderers to be drawn from the objects in play.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>

#include "engine/animation/animator.h"
#include "engine/animation/timeline_player.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/live_components.h"
#include "engine/world.h"

namespace engine {

namespace {

// The nearest T on the object or above it: a door's panels pose by the door's animator.
template <class T>
const T* nearest(const Object& object) {
    // Starts at the object itself, so its own component wins over an ancestor's; null when the
    // root is passed without a find.
    for (const Object* o = &object; o; o = o->parent()) {
        if (const T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

constexpr float kDebugAlpha = 0.35f;

}  // namespace

// The match is exact and case-sensitive: "grass" gives Grass, while "Grass" or an empty name gives
// Plain.
Surface surface_named(std::string_view texture) {
    struct Name {
        std::string_view name;
        Surface surface;
    };
    // Keep the count equal to the rows: a larger one leaves rows with an empty name, which an
    // untextured surface would then match.
    static constexpr std::array<Name, 11> kNames{{{"asphalt", Surface::Asphalt},
                                                  {"grass", Surface::Grass},
                                                  {"glass", Surface::Glass},
                                                  {"stripes", Surface::Stripes},
                                                  {"windows", Surface::Windows},
                                                  {"paving", Surface::Paving},
                                                  {"foliage", Surface::Foliage},
                                                  {"brick", Surface::Brick},
                                                  {"roof", Surface::Roof},
                                                  {"field", Surface::Field},
                                                  {"water", Surface::Water}}};
    for (const Name& n : kNames) {
        if (n.name == texture) return n.surface;
    }
    return Surface::Plain;
}

void Renderer::set_shape(std::string name) {
    // Compared before the move below; a new name may warn again, the same name set twice may not.
    if (name != shape_) warned_unknown_shape_ = false;
    shape_ = std::move(name);
}

void Renderer::set_parts(std::shared_ptr<const PartList> parts) {
    fixed_parts_ = std::move(parts);
}

const std::shared_ptr<Material>& Renderer::material() {
    // look() reads material_ directly, so drawing never creates one; the new material is white and
    // untextured, just as a missing one is drawn.
    if (!material_) material_ = Material::make(object().name());
    return material_;
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
}

void Renderer::compose_plain(const Color& color, const std::string& texture) {
    ShapePart& p = cache_.parts.emplace_back();
    p.primitive = primitive_ == Primitive::Mesh ? Primitive::Box : primitive_;
    // A plane is flat whatever its y extent, and a zero scale would break its normal.
    p.size = primitive_ == Primitive::Plane ? Vec3{size_.x, 1, size_.z} : size_;
    p.color = color;
    p.surface = surface_named(texture);
}

const ShapeLibrary::Entry* Renderer::shape_entry() {
    const ShapeLibrary* library = world().render_settings().shapes.get();
    const ShapeLibrary::Entry* entry = shape_.empty() || !library ? nullptr : library->find(shape_);
    // The flag limits this to one line per name, since look() comes through here on each call.
    if (!shape_.empty() && !entry && !warned_unknown_shape_) {
        warned_unknown_shape_ = true;
        log_warning("renderer of '" + object().name() + "': no shape named '" + shape_ +
                    "' in the shape library; it is drawn as a plain primitive (register the "
                    "recipe with the game's shapes)");
    }
    return entry;
}

Renderer::Look Renderer::look() {
    const Color color = material_ ? material_->color() : Color::white();
    static const std::string kNoTexture;
    const std::string& texture = material_ ? material_->main_texture() : kNoTexture;
    const ShapeLibrary::Entry* entry = shape_entry();
    const PartList* fixed = entry ? nullptr : fixed_parts_.get();
    const double now = world().time().frame_time();
    // Colour and texture are compared by value, so a change made through a shared material is
    // noticed here without any notification.
    const bool same = cache_.valid && cache_.entry == entry && cache_.fixed == fixed &&
                      cache_.size == size_ && cache_.color == color && cache_.texture == texture &&
                      cache_.primitive == primitive_ && cache_.debug_only == debug_only_;
    if (same && !(entry && entry->animated)) return {fixed ? fixed : &cache_.parts, cache_.bounds};

    // A rebuild after a changed setting passes no time: looks at 10.0 and 10.25 s give a step of
    // 0.25, but 0 if the colour changed between them.
    const double last = same ? cache_.time : now;
    // The recipe's memory survives a new size or colour, but must not reach a different recipe.
    if (cache_.entry != entry) cache_.memory = {};
    cache_.valid = true;
    cache_.entry = entry;
    cache_.fixed = fixed;
    cache_.size = size_;
    cache_.color = color;
    cache_.texture = texture;
    cache_.primitive = primitive_;
    cache_.debug_only = debug_only_;
    cache_.time = now;
    cache_.parts.clear();
    if (fixed) {
        cache_.bounds = bounds_of(*fixed);
        return {fixed, cache_.bounds};
    }
    compose(entry, color, texture, now, last);
    cache_.bounds = bounds_of(cache_.parts);
    return {&cache_.parts, cache_.bounds};
}

void Renderer::compose(const ShapeLibrary::Entry* entry, const Color& color,
                       const std::string& texture, double now, double last) {
    if (entry) {
        ShapeRequest request{size_, color, primitive_, texture};
        if (entry->animated) {
            request.animator = nearest<Animator>(object());
            request.timeline = nearest<TimelinePlayer>(object());
            request.time = now;
            // A disabled animator holds the recipe's steps at zero; cache_.time still moves on, so
            // enabling it again causes no jump.
            const bool frozen = request.animator && !request.animator->is_active_and_enabled();
            request.dt = frozen ? 0.0f : static_cast<float>(std::max(0.0, now - last));
        }
        ShapeBuilder builder(cache_.parts, cache_.memory);
        entry->recipe(request, builder);
    } else {
        compose_plain(color, texture);
    }
    // Runs after either source has filled the parts; a part already fainter than the limit keeps
    // its alpha.
    if (debug_only_) {
        for (ShapePart& p : cache_.parts) {
            p.unlit = true;
            p.color.a = std::min(p.color.a, kDebugAlpha);
        }
    }
}

std::vector<Renderer*> visible_renderers(World& world, bool show_debug) {
    std::vector<Renderer*> out = active_components<Renderer>(world);
    // active_components() also returns disabled components, so visible() has to decide; the tree
    // order is kept.
    std::erase_if(out, [show_debug](const Renderer* r) { return !r->visible(show_debug); });
    return out;
}

}  // namespace engine

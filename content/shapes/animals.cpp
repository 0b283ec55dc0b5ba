// Recipes of the animals the second campaign's drivers wait for: the lion.

#include "content/shapes/shape_kit.h"
#include "content/shapes/shape_names.h"

namespace content::shape_kit {

namespace {

using engine::ShapeBuilder;
using engine::ShapeRequest;
using engine::Vec3;

// A lion facing +z. The parts are laid out for a grown lion 2 m tall (to its ear
// tips) and 4.2 m from nose to tail tuft, feet at the bottom, and scaled to the box.
void compose_lion(const ShapeRequest& r, ShapeBuilder& b) {
    const Color tawny = paint(r.color, {0.84f, 0.6f, 0.28f, 1});
    const Color mane = scaled(tawny, 0.54f);
    const Vec3 k{r.size.x / 1.4f, r.size.y / 2.0f, r.size.z / 4.2f};
    const auto at = [&](Vec3 p) { return Vec3{p.x * k.x, p.y * k.y - r.size.y / 2, p.z * k.z}; };
    const auto sized = [&](Vec3 s) { return Vec3{s.x * k.x, s.y * k.y, s.z * k.z}; };
    b.sphere(at({0, 1.05f, 0}), sized({1.0f, 0.95f, 2.1f}), tawny);
    b.sphere(at({0, 1.4f, 0.95f}), sized({1.4f, 1.2f, 0.95f}), mane).surface =
        engine::Surface::Foliage;
    b.sphere(at({0, 1.45f, 1.35f}), sized({0.78f, 0.78f, 0.8f}), tawny);
    b.sphere(at({0, 1.28f, 1.72f}), sized({0.42f, 0.32f, 0.36f}), {0.96f, 0.86f, 0.66f, 1});
    b.sphere(at({0, 1.38f, 1.9f}), sized({0.15f, 0.1f, 0.1f}), {0.15f, 0.08f, 0.05f, 1});
    for (const float side : {-1.0f, 1.0f}) {
        b.sphere(at({side * 0.36f, 1.88f, 1.2f}), sized({0.24f, 0.24f, 0.12f}), mane);
        b.sphere(at({side * 0.18f, 1.58f, 1.74f}), sized({0.1f, 0.1f, 0.06f}),
                 {0.1f, 0.1f, 0.1f, 1});
        for (const float z : {-0.65f, 0.6f})
            b.cylinder(at({side * 0.34f, 0.43f, z}), sized({0.3f, 0.85f, 0.3f}), tawny);
    }
    b.box(at({0, 1.05f, -1.4f}), sized({0.1f, 0.1f, 1.1f}), tawny);
    b.sphere(at({0, 1.0f, -1.94f}), sized({0.28f, 0.28f, 0.28f}), mane);
}

}  // namespace

void register_animals(engine::ShapeLibrary& library) {
    library.add(std::string(shape::kLion), compose_lion);
}

}  // namespace content::shape_kit

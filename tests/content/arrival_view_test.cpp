// The arrival view frames the bus in the part of the screen the level's buttons
// leave free: not under the Lights and Horn buttons down the right, nor under the
// objective bar and the arrival's banner at the top, at 16:9 and at 4:3.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bus_model.h"
#include "engine/core/fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"

using engine::Vec3;

namespace {

// Where a point of the world shows on a screen `aspect` wide for each unit high:
// 0..1 across from the left and 0..1 down from the top.
struct OnScreen {
    float x, y;
};

OnScreen on_screen(const engine::Object& camera, const Vec3& point, float aspect) {
    const engine::Transform& t = camera.transform();
    const Vec3 local = t.rotation().conjugate().rotate(point - t.position());
    const float fov = camera.get_component<engine::Camera>()->field_of_view();
    const float tan_y = std::tan(engine::deg_to_rad(fov) / 2);
    return {0.5f + 0.5f * local.x / (local.z * tan_y * aspect),
            0.5f - 0.5f * local.y / (local.z * tan_y)};
}

engine::Object* find(engine::Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.child_count(); ++i) {
        if (engine::Object* found = find(root.child(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

TEST(ArrivalView, FramesEveryBusInTheFreePartOfTheScreen) {
    // The free part: left of the Lights / Horn column (a fifth of a 16:9 screen's
    // width, more of a 4:3 one's), below the arrival's banner.
    const struct {
        const char* name;
        float aspect, right;
    } screens[] = {{"16:9", 16.0f / 9, 0.76f}, {"4:3", 4.0f / 3, 0.70f}};
    for (int model = 0; model < content::kGarageBusCount; ++model) {
        engine_test::SceneFixture f;
        engine::Object* bus = nullptr;
        f.load([&](engine::Scene& s) { bus = content::make_bus(s.create("Buses"), model).bus; });
        const engine::Object* camera = find(*bus, "Arrival Camera");
        ASSERT_TRUE(camera);
        const auto* body = bus->get_component<engine::BoxCollider>();
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string("bus ") + std::to_string(model) + " at " + screen.name);
            float left = 1, right = 0, top = 1, bottom = 0;
            for (const float sx : {-0.5f, 0.5f}) {
                for (const float sy : {-0.5f, 0.5f}) {
                    for (const float sz : {-0.5f, 0.5f}) {
                        const Vec3 corner =
                            body->centre() +
                            Vec3{sx * body->size().x, sy * body->size().y, sz * body->size().z};
                        const OnScreen p = on_screen(
                            *camera, bus->transform().transform_point(corner), screen.aspect);
                        left = std::min(left, p.x), right = std::max(right, p.x);
                        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                    }
                }
            }
            EXPECT_GT(left, 0.03f);
            EXPECT_LT(right, screen.right);
            EXPECT_GT(top, 0.40f);
            EXPECT_LT(bottom, 0.97f);
            // Big enough to be the picture's subject.
            EXPECT_GT(right - left, 0.3f);
        }
    }
}

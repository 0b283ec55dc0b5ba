#pragma once
// A box collider: `size` is the full edge length on each axis and `centre` the
// box's middle in the object's frame, both scaled by the object's lossy scale.

#include <memory>

#include "engine/math.h"
#include "engine/physics/collider.h"

namespace engine {

struct BoxColliderDef {
    Vec3 size = Vec3::one();
    Vec3 centre{};
    bool is_trigger = false;
    bool camera_only = false;  // collider.h
    float friction = 0.5f;
    float restitution = 0.0f;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const BoxColliderDef& def = {});

    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size);
    const Vec3& centre() const { return centre_; }
    void set_centre(const Vec3& centre);

protected:
    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    Vec3 scaled_centre(const Vec3& scale) const override;

private:
    Vec3 size_;
    Vec3 centre_;
};

}  // namespace engine

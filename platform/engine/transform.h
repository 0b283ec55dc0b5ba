#pragma once
// Position, rotation and scale of an object, local to its parent.
//
// World values are composed through the parent chain on every read: objects are
// few and reads are rare next to the physics, so nothing is cached that could go
// stale. `version()` grows on every write, so that a physics body can tell that the
// game moved its object (the bus placed at a stop pose) and follow.

#include <cstdint>

#include "engine/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& r);
    void set_local_scale(const Vec3& s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    // The placement the game does most: position first, then rotation, of another object.
    void set_pose_from(const Transform& other);

    Vec3 transform_point(const Vec3& local) const;
    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }

    std::uint64_t version() const { return version_; }

private:
    const Transform* parent() const;
    void touch();

    Object& owner_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_ = Vec3::one();
    std::uint64_t version_ = 0;
};

}  // namespace engine

#pragma once
// Position, rotation and scale of an object, local to its parent.
//
// World values are composed through the parent chain and kept until the pose
// changes: the frame reads them far more often than anything writes them (a
// car's pose is read by its follower, the physics push and the camera).
// `version()` grows on every write to this transform or to any ancestor, so a kept
// world pose is valid exactly while the version it was composed at is current; a
// physics body uses the same version to tell that the game moved its object (a
// vehicle placed at a start pose) and follow.
//
// A write marks the descendants stale rather than bumping them, and stops where a
// subtree is stale already: the player's vehicle is written by physics every step,
// and most of its 39 objects are not read in between. A stale transform bumps its version when
// it is next read, so every reader still sees every change. What keeps this sound:
// a stale transform's descendants are all stale too, so a walk that stops at one
// misses nothing; reading a stale transform clears its stale ancestors first
// (their versions grow on the way), and a child made under a stale parent starts
// stale. A write skips children that are all stale already; a child turns fresh
// only when it is read or made, and either clears that mark on its parent.
//
// Static colliders watch their transform (`watch_from_static`): a write that
// reaches a watched transform, directly or from an ancestor, grows
// `static_writes()`, so the physics push checks the city's colliders only after
// one of them may have moved.

#include <cstdint>

#include "engine/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner);

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& r);
    void set_local_scale(const Vec3& s);

    // Inline, as the kept pose is read far more often than it is composed.
    Vec3 position() const { return world_pose().position; }
    Quat rotation() const { return world_pose().rotation; }
    Vec3 lossy_scale() const { return world_pose().scale; }
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    // Both at once, as set_position then set_rotation would leave them, with one
    // version bump: a moving body's whole subtree is touched once per write, not twice.
    void set_pose(const Vec3& world_position, const Quat& world_rotation);
    // The placement the game does most: position first, then rotation, of another object.
    void set_pose_from(const Transform& other);

    Vec3 transform_point(const Vec3& local) const;
    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }

    std::uint64_t version() const {
        if (stale_) refresh();
        return version_;
    }

    // Counted per transform (an object may carry several static colliders). The
    // count of writes is shared by every world of the process: another world's
    // writes only cost a needless check, never a missed one.
    void watch_from_static() { ++static_watchers_; }
    void unwatch_from_static() { --static_watchers_; }
    static std::uint64_t static_writes() { return static_writes_; }

private:
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool identity = false;  // is_identity() of the three, set by keep_world()
    };
    const Transform* parent() const;
    void touch();
    void mark_stale();
    void mark_children_stale();
    void refresh() const;
    Vec3 local_position_for(const Vec3& world) const;
    Quat local_rotation_for(const Quat& world) const;
    const WorldPose& world_pose() const {
        if (stale_) refresh();
        return world_version_ == version_ ? world_ : compose_world_pose();
    }
    const WorldPose& compose_world_pose() const;
    // Every write of the world pose ends here: it is kept at the current version.
    void keep_world() const;
    // The world position of the local one under the parent's world pose `up`.
    Vec3 composed_position(const WorldPose& up) const;
    // A group object at the origin (the level's traffic, its checkpoints) holds its
    // children's poses as they are. Composing under it, or going back, adds its
    // zeros to each component and multiplies by its ones, which leaves a finite,
    // nonzero value as it is, to the bit: such a position skips the arithmetic.
    // A zero component could come out with the other sign and an infinite one as
    // NaN, so those go the whole way.
    static bool is_identity(const WorldPose& p);  // to the bit: +0, never -0; flag aside
    static bool passes_identity_unchanged(const Vec3& v);

    Object& owner_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_ = Vec3::one();
    mutable std::uint64_t version_ = 0;
    mutable WorldPose world_{};
    mutable std::uint64_t world_version_ = ~std::uint64_t{0};  // none kept yet
    mutable bool stale_ = false;  // an ancestor was written since this was last read
    // Every child is stale. Only a read (refresh) or a new child makes a child fresh,
    // and both clear this on the parent.
    mutable bool children_stale_ = false;
    std::uint32_t static_watchers_ = 0;
    static inline std::uint64_t static_writes_ = 0;
};

}  // namespace engine

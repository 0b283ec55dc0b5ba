#pragma once
// The static solid geometry of a physics world filed in square cells of the
// ground plane (x, z) by its bounding box, for short ray tests: a wheel's ray
// looks at the boxes of the one or two cells it crosses, where Bullet's
// broadphase walks its whole tree of the level's objects, moving ones included,
// four times a step per vehicle.
//
// An object that would cover more than kMaxCells cells is kept in a list of its
// own that every query visits, so that one huge box cannot fill the grid.
// PhysicsWorld keeps it in step with its static colliders (joined, left, moved,
// reshaped); nothing in it is owned.

#include <LinearMath/btVector3.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;

namespace engine {

class StaticGrid {
public:
    static constexpr float kCell = 64.0f;
    static constexpr int kMaxCells = 256;

    // Files `object` by its bounding box where it stands now (again, if filed).
    void file(const btCollisionObject& object);
    void remove(const btCollisionObject& object);
    std::size_t size() const { return entries_.size(); }

    // Calls visit(object) once for every filed object whose cells the segment's
    // box on the ground plane touches, until it returns false.
    template <class Visit>
    void visit_near(const btVector3& from, const btVector3& to, Visit&& visit) const;

private:
    struct Entry {
        const btCollisionObject* object = nullptr;
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // cells, inclusive; unused when large
        bool large = false;
        mutable std::uint32_t seen = 0;  // the last query that visited it
    };

    static int cell_of(btScalar at) { return static_cast<int>(std::floor(at / kCell)); }
    static std::int64_t key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    void unfile(Entry& entry);

    std::unordered_map<const btCollisionObject*, std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::int64_t, std::vector<Entry*>> cells_;
    std::vector<Entry*> large_;
    mutable std::uint32_t query_ = 0;
};

template <class Visit>
void StaticGrid::visit_near(const btVector3& from, const btVector3& to, Visit&& visit) const {
    const std::uint32_t query = ++query_;
    for (Entry* e : large_) {
        if (!visit(*e->object)) return;
    }
    const int x0 = cell_of(btMin(from.x(), to.x()));
    const int x1 = cell_of(btMax(from.x(), to.x()));
    const int z0 = cell_of(btMin(from.z(), to.z()));
    const int z1 = cell_of(btMax(from.z(), to.z()));
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells_.find(key(x, z));
            if (cell == cells_.end()) continue;
            for (Entry* e : cell->second) {
                if (e->seen == query) continue;
                e->seen = query;
                if (!visit(*e->object)) return;
            }
        }
    }
}

}  // namespace engine

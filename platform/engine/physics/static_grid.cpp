/*
 * Keeps static collision objects filed under the ground-plane cells their bounding boxes cover.
 * Each entry stores the cell range it was filed with, and unfiling walks that stored range, never
 * the object's present box, which may have moved or changed shape since. So filing an object again
 * must unfile it before the range is overwritten.
 */
#include "engine/physics/static_grid.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void StaticGrid::file(const btCollisionObject& object) {
    auto& slot = entries_[&object];
    if (slot) {
        unfile(*slot);
    } else {
        slot = std::make_unique<Entry>();
        slot->object = &object;
    }
    Entry& e = *slot;
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    e.x0 = cell_of(lo.x());
    e.x1 = cell_of(hi.x());
    e.z0 = cell_of(lo.z());
    e.z1 = cell_of(hi.z());
    // Counted in 64 bits because the product can overflow int. A box with x from -10 to 70 and z
    // from 0 to 63 covers 3 * 1 = 3 cells.
    const std::int64_t cells =
        (static_cast<std::int64_t>(e.x1) - e.x0 + 1) * (static_cast<std::int64_t>(e.z1) - e.z0 + 1);
    e.large = cells > kMaxCells;
    if (e.large) {
        large_.push_back(&e);
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) cells_[key(x, z)].push_back(&e);
    }
}

void StaticGrid::remove(const btCollisionObject& object) {
    const auto it = entries_.find(&object);
    if (it == entries_.end()) return;
    unfile(*it->second);
    entries_.erase(it);
}

void StaticGrid::unfile(Entry& e) {
    if (e.large) {
        std::erase(large_, &e);
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) {
            const auto cell = cells_.find(key(x, z));
            if (cell == cells_.end()) continue;
            std::erase(cell->second, &e);
            if (cell->second.empty()) cells_.erase(cell);
        }
    }
}

}  // namespace engine

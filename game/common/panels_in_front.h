#pragma once
// Whether any of a level's panels is in front of the road: the driving controls
// and the HUD strip step away while one is.

#include <algorithm>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace kit {

inline bool any_in_front(const std::vector<engine::Ref<engine::Object>>& panels) {
    // Each handle is read once: a read costs a table look-up, and this runs every
    // frame.
    return std::any_of(panels.begin(), panels.end(), [](const engine::Ref<engine::Object>& p) {
        const engine::Object* o = p.get();
        return o && o->active_in_hierarchy();
    });
}

}  // namespace kit

/*
 * Folds what a run does into one running 64-bit hash. Game-event lines enter through the listener,
 * frame() adds the per-frame values, and end() adds the save file and formats the result. They all
 * feed the same hash_, so the order of calls shapes the number as much as the values do.
 */
#include "app/replay/story.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/common/game_events.h"

namespace replay {

namespace {

constexpr std::int64_t kPoseEvery = 60;  // frames

}  // namespace

Story::Story()
    : listener_(kit::listen_to_game_events([this](const std::string& line) { add(line); })) {}

// The listener's lambda holds this, so it must be gone before the object is.
Story::~Story() {
    kit::stop_listening(listener_);
}

void Story::add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 0x100000001b3ull;
    }
}

void Story::add_poses(const engine::Object& object) {
    // An inactive object ends the walk here, so its children are left out too.
    if (!object.active_self()) return;
    add(object.name());
    const engine::Vec3 p = object.transform().position();
    add(&p, sizeof p);
    for (std::size_t i = 0; i < object.child_count(); ++i) add_poses(object.child(i));
}

void Story::frame(engine::World& world) {
    add(world.scenes().active_name());
    const double times[] = {world.time().unscaled_time(), world.time().time()};
    add(times, sizeof times);
    const float scale = world.time().time_scale();
    add(&scale, sizeof scale);
    // frames_ is still the count before this frame, so poses are taken at frames 0, 60, 120 and so
    // on.
    if (frames_ % kPoseEvery == 0) {
        if (const engine::Scene* scene = world.scenes().active()) {
            for (const auto& root : scene->roots()) add_poses(*root);
        }
    }
    ++frames_;
}

std::string Story::end(engine::World& world) {
    world.prefs().save_now();
    std::ifstream in(world.prefs().path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    add(bytes.str());
    char line[96];
    std::snprintf(line, sizeof line, "story: %016llx after %lld frames",
                  static_cast<unsigned long long>(hash_), static_cast<long long>(frames_));
    return line;
}

}  // namespace replay

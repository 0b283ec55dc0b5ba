/*
 * Works out the hearing pose afresh on each call and returns at the first choice that applies;
 * nothing is cached, so disabling a listener hands over to the next one by itself.
 */
#include "engine/audio/audio_listener.h"

#include "engine/render/camera.h"
#include "engine/render/live_components.h"
#include "engine/transform.h"

namespace engine {

namespace {

ListenerPose pose_of(const Component& c) {
    return {c.transform().position(), c.transform().rotation()};
}

}  // namespace

ListenerPose listener_pose(World& world) {
    for (const AudioListener* l : active_components<AudioListener>(world)) {
        if (l->is_active_and_enabled()) return pose_of(*l);
    }
    if (const Camera* camera = Camera::main(world)) return pose_of(*camera);
    return {Vec3{}, Quat{}};
}

}  // namespace engine

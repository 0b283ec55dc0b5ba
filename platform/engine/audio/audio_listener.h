#pragma once
// The ears of the scene: spatial sources (audio_source.h) are heard from where
// they are relative to its object, facing along the object's +z with +y up.
//
// Of the listeners that are enabled and active, the first in tree order hears;
// with none in play, the main camera (Camera::main) does, and with no camera
// either, a listener at the origin facing +z. How loud everything is heard is
// the world's listener volume (AudioSettings::listener_volume).

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class AudioListener : public Component {};

struct ListenerPose {
    Vec3 position;
    Quat rotation;
};

ListenerPose listener_pose(World& world);

}  // namespace engine

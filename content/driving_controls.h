#pragma once
// The on-screen driving controls of a level built (the wheel, the arrows, the
// pedals and the input-mode buttons; kit::OnScreenDriving in
// game/common/on_screen_driving.h runs them), and the names they go by.

#include <functional>
#include <string_view>
#include <vector>

#include "content/scene_kit.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/common/on_screen_driving.h"

namespace engine {
class RigidBody;
}

namespace content {

inline constexpr std::string_view kSteeringWheel = "Steering Wheel";
inline constexpr std::string_view kSteerLeft = "Steer Left";
inline constexpr std::string_view kSteerRight = "Steer Right";
inline constexpr std::string_view kAccelerator = "Accelerator";
inline constexpr std::string_view kBrakePedal = "Brake Pedal";

// Where the controls go on a 1280x720 canvas. The defaults are the bus
// campaign's: steering at the bottom left, under the road help's arrow and
// speedometer at the top left (app/road_help); the pedals at the bottom right,
// under and left of the horn and lights. A level with its own buttons down there
// moves them around those.
struct OnScreenPlaces {
    Place wheel = Place::bottom_left(190, 190, 30, 24);
    Place left = Place::bottom_left(110, 110, 30, 30);
    Place right = Place::bottom_left(110, 110, 160, 30);
    Place accelerator = Place::bottom_right(90, 170, 170, 24);
    Place brake = Place::bottom_right(90, 120, 275, 24);
};

// The controls under `parent` (hidden with it), all three sets built and the
// mode's shown from the first frame. A level that has a brake button of its own
// passes it as `own_brake`: it is then the brake pedal, keeps its own handlers
// and comes and goes with the level's HUD, and no second one is built.
kit::OnScreenDriving& build_on_screen_driving(engine::Object& parent,
                                              const OnScreenPlaces& places = {},
                                              engine::Button* own_brake = nullptr);

// An object's rigid body, found once per object: the body a look-up finds is
// its object's first, and an object's components are only ever appended and go
// only with it, so while the object is the same one (its handle still reads it)
// that answer cannot change. An object without a body is looked at again every
// time, as one may be added.
class BodyOf {
public:
    const engine::RigidBody* operator()(engine::Object& object);

private:
    engine::Ref<engine::Object> object_;
    const engine::RigidBody* body_ = nullptr;
};

// A drag this high holds the bus: the second campaign's stops, cut-scenes and
// pause (5 and up), not its brake (0.19) nor its slow first level (0.1).
inline constexpr float kHeldDrag = 1.0f;
// The bus with this body (none: it has no body) can be driven: the body is
// neither kinematic nor held by drag.
bool bus_free(const engine::RigidBody* body);

}  // namespace content

#pragma once
// Walks a figure along a route at a walking pace, and tells its animator: "walk"
// is true while it moves, so the figure's legs and arms swing (the figure's
// shape poses from it).
//
// Goals:
//   Path      the points of `path`, in the parent's frame, from where it stands
//   ToDoor    from where it stands to the boarding door of the bus at the stop
//             (out on the kerb side of the door, then in), then it steps aboard:
//             its renderers are switched off
//   FromDoor  out of the door, then along `path` (parent's frame)
// The boarding door is the "Door" child of the active bus (the object tagged
// "Player"), looked up when the figure starts walking, so it follows whichever bus
// the player drives. Without one, a door goal stands still.
//
// Every time the figure is shown it starts again from the spot it was built at
// (waiting `delay` seconds of game time first), so a replayed stop replays the
// boarding. Walking uses scaled time: a frozen game holds the passengers too.
// A world that does not present (engine/world.h) skips the walk: a figure has no
// collider, and only the picture shows where it is.

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace kit {

class Walker : public engine::Behaviour {
public:
    enum class Goal { Path, ToDoor, FromDoor };

    Goal goal = Goal::Path;
    std::vector<engine::Vec3> path;
    float speed = 1.3f;  // m/s
    float delay = 0;     // s before the first step
    bool vanish_at_end = false;
    bool hidden_while_waiting = false;  // not seen until its first step (FromDoor always)

    void on_enable() override;
    void on_update() override;

    bool walking() const { return walking_; }
    bool arrived() const { return arrived_; }

private:
    void plan();
    void set_walking(bool on);
    void show(bool on);

    bool home_known_ = false;
    engine::Vec3 home_{};  // where it was built, in its parent's frame
    engine::Quat home_turn_{};
    std::vector<engine::Vec3> route_;  // world points still ahead
    float waited_ = 0;
    bool planned_ = false;
    bool stranded_ = false;  // a door goal with no bus at the stop
    bool local_ = false;     // the route is in the parent's frame
    bool walking_ = false;
    bool arrived_ = false;
};

}  // namespace kit

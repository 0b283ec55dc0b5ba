#pragma once
// A cut-scene player: a timeline of `duration` seconds of scaled game time.
//
// Invariants:
// - The time is computed, not stepped: it is the scaled time that has passed while
//   the player was playing and active and enabled, so a time scale of 0 holds it,
//   8 runs it eight times faster, and disabling the player freezes it.
// - With play_on_enable (on by default, as a cut-scene placed in a scene starts when
//   it is shown) every enable plays the timeline from the beginning.
// - At the end the timeline holds its last frame: done() turns true and is_playing()
//   false, until play() or stop().
// - A pose track (a camera flight) moves one object along keyed poses: after every
//   frame's updates, while the player is live and playing or holding its end, the
//   object is put at pose_at(time()). Positions run through the keys on a smooth
//   curve (Catmull-Rom, going on straight past the
//   end keys), rotations turn between neighbouring keys by the shorter
//   way; before the first key the first pose holds, after the last the last.
//   Disabling the player leaves the object where it was last put.

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Object;

struct PoseKey {
    double time = 0;  // seconds into the timeline
    Vec3 position;
    Quat rotation;
};

class TimelinePlayer : public Component {
public:
    double duration() const { return duration_; }
    // Negative or non-finite durations are taken as 0.
    void set_duration(double seconds);

    bool play_on_enable() const { return play_on_enable_; }
    void set_play_on_enable(bool on) { play_on_enable_ = on; }

    // From the beginning, also when it already plays.
    void play();
    // Back to the beginning, not playing.
    void stop();
    bool is_playing() const { return playing_ && !reached_end(); }
    bool done() const { return playing_ && reached_end(); }
    // Seconds into the timeline, 0..duration.
    double time() const;

    // The object to move (null: the player's own object) and its keys, which are
    // sorted by time here; an empty list removes the track.
    void set_pose_track(Ref<Object> target, std::vector<PoseKey> keys);
    const std::vector<PoseKey>& pose_keys() const { return keys_; }
    // The track's pose `seconds` into the timeline; identity with no keys.
    PoseKey pose_at(double seconds) const;

    void on_enable() override;
    void on_disable() override;
    void on_late_update() override;

private:
    double now() const;
    double raw_time() const;
    bool reached_end() const;

    double duration_ = 0;
    bool play_on_enable_ = true;
    bool playing_ = false;
    double banked_ = 0;  // timeline time gathered before mark_
    double mark_ = 0;    // scaled time when the timeline last started running
    Ref<Object> target_;
    bool moves_self_ = true;
    bool has_track_ = false;
    std::vector<PoseKey> keys_;
};

}  // namespace engine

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

#include "engine/component.h"

namespace engine {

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

    void on_enable() override;
    void on_disable() override;

private:
    double now() const;
    double raw_time() const;
    bool reached_end() const;

    double duration_ = 0;
    bool play_on_enable_ = true;
    bool playing_ = false;
    double banked_ = 0;  // timeline time gathered before mark_
    double mark_ = 0;    // scaled time when the timeline last started running
};

}  // namespace engine

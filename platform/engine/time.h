#pragma once
// Game time. The frame loop advances it once per frame; everything the game times
// (waits, scheduled calls, physics steps, delayed destroys) runs on scaled time, so
// a time scale of 0 freezes them all and 8 runs them eight times faster.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    // Deadlines within this much of the clock count as due, so that a deadline of
    // 13.5 s is met by 810 frames of 1/60 s whatever their rounding.
    static constexpr double kEpsilon = 1e-6;

    float time_scale() const { return scale_; }
    void set_time_scale(float scale);

    // Scaled seconds since the world began; inside a physics step, the step's time.
    double time() const { return in_fixed_ ? fixed_time_ : time_; }
    double frame_time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    // Scaled length of this frame; inside a physics step, the fixed step.
    float delta_time() const { return in_fixed_ ? static_cast<float>(kFixedStep) : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    std::uint64_t frame_count() const { return frame_count_; }
    std::uint64_t fixed_step_count() const { return fixed_steps_; }
    bool in_fixed_step() const { return in_fixed_; }

    // Frame loop side.
    void advance_unscaled(double dt);
    void advance_scaled();
    // Physics steps owed to the clock since the last call; each one moves fixed time on.
    int fixed_steps_due() const;
    void enter_fixed_step();
    void leave_fixed_step() { in_fixed_ = false; }

private:
    float scale_ = 1.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double fixed_time_ = 0.0;
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    double pending_unscaled_ = 0.0;
    std::uint64_t frame_count_ = 0;
    std::uint64_t fixed_steps_ = 0;
    bool in_fixed_ = false;
};

}  // namespace engine

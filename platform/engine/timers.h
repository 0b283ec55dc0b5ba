#pragma once
// The timer queue: scheduled calls, sequence resumptions and delayed destroys,
// all on scaled game time, fired in deadline order (ties in the order they were
// scheduled) during the frame's timer phase.
//
// `event_time()` is the game time "now" for anything that schedules: while a timer
// fires it is that timer's deadline, during a physics step the step's time, and
// otherwise the frame's time. Chaining from it is what keeps sequences from
// drifting by a frame per wait.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {

class Behaviour;
class Time;

class Timers {
public:
    explicit Timers(const Time& time) : time_(time) {}

    double event_time() const;
    void set_event_time_override(std::optional<double> t) { override_ = t; }

    void schedule_resume(Ref<Behaviour> owner, std::uint64_t sequence_id, std::uint64_t token,
                         double deadline);
    void schedule_next_frame(Ref<Behaviour> owner, std::uint64_t sequence_id, std::uint64_t token);
    void schedule_invoke(Ref<Behaviour> owner, std::uint64_t invoke_id, double deadline);
    void schedule_destroy(Ref<Object> object, double deadline);
    // A main-loop callback for the next timer phase (SDK callbacks arrive this way).
    void post(std::function<void()> fn);

    // Fires everything due at `now` (plus the next-frame resumptions queued before
    // this phase began and the posted callbacks), in order.
    void run_due(double now);
    std::size_t pending() const { return keyed_ + next_frame_.size() + posted_.size(); }

private:
    enum class Kind : std::uint8_t { Resume, Invoke, Destroy };
    struct Payload {
        Kind kind;
        Ref<Behaviour> owner;
        Ref<Object> object;
        std::uint64_t id;
        std::uint64_t token;
    };
    // What a timer does travels with its key, so firing a sorted bucket reads
    // memory front to back; only the target itself is a jump.
    struct Key {
        double deadline;
        std::uint64_t order;
        Payload payload;
    };
    struct Later {
        bool operator()(const Key& a, const Key& b) const {
            return a.deadline != b.deadline ? a.deadline > b.deadline : a.order > b.order;
        }
    };
    struct NextFrameEntry {
        Ref<Behaviour> owner;
        std::uint64_t id;
        std::uint64_t token;
        std::uint64_t frame;  // queued during this frame; resumes in a later one
    };
    void push(double deadline, const Payload& p);
    void fire(const Payload& p);
    void prefetch_ahead() const;

    const Time& time_;
    // Keys wait in buckets of 1/64 s by deadline, unsorted; a bucket is sorted once
    // when the clock reaches it and then read front to back. Keys scheduled into a
    // bucket that is already open (a call scheduling a call due at once) go to a
    // small heap beside it. That keeps a frame that fires thousands of timers
    // sequential in memory instead of one heap pop per timer.
    static constexpr double kBucketsPerSecond = 64.0;
    static std::int64_t bucket_of(double deadline);
    bool pop_due(double now, Key& out);
    std::map<std::int64_t, std::vector<Key>> future_;
    std::vector<Key> open_;
    std::size_t open_head_ = 0;
    std::int64_t open_bucket_ = std::numeric_limits<std::int64_t>::min();
    std::priority_queue<Key, std::vector<Key>, Later> late_;
    std::size_t keyed_ = 0;
    std::vector<NextFrameEntry> next_frame_;
    std::vector<std::function<void()>> posted_;
    std::uint64_t order_ = 0;
    std::optional<double> override_;
};

}  // namespace engine

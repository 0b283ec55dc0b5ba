/*
 * Queues timed work and fires it in one phase per call of run_due. Keyed timers go through push
 * into time buckets, or into a small heap once their bucket is open, and pop_due merges the two by
 * deadline and order. Next-frame resumptions and posted callbacks wait in lists of their own and
 * run after the keyed timers. Targets are looked up only at firing, and one whose reference gives
 * null is skipped.
 */
#include "engine/timers.h"

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

double Timers::event_time() const {
    return override_ ? *override_ : time_.time();
}

void Timers::push(double deadline, const Payload& p) {
    const Key key{deadline, order_++, p};
    ++keyed_;
    const std::int64_t bucket = bucket_of(deadline);
    // The open bucket is sorted and partly read, so a key for it or for an earlier one cannot be
    // appended there. Deadlines 1.0 and 1.01 both fall in bucket 64.
    if (bucket <= open_bucket_) {
        late_.push(key);
    } else {
        future_[bucket].push_back(key);
    }
}

std::int64_t Timers::bucket_of(double deadline) {
    // Floor keeps buckets in order below zero too: -0.01 goes to bucket -1, where a plain cast
    // would give 0.
    return static_cast<std::int64_t>(std::floor(deadline * kBucketsPerSecond));
}

bool Timers::pop_due(double now, Key& out) {
    const double limit = now + Time::kEpsilon;
    const Later later;
    for (;;) {
        const bool have_open = open_head_ < open_.size();
        const bool have_late = !late_.empty();
        if (have_open || have_late) {
            const bool take_late =
                have_late && (!have_open || later(open_[open_head_], late_.top()));
            const Key& k = take_late ? late_.top() : open_[open_head_];
            // No later bucket needs a look: keys in future_ belong to buckets after the open one,
            // so their deadlines are greater than those here.
            if (k.deadline > limit) return false;
            // Copied before the pop, since k may refer to the heap's top.
            out = k;
            if (take_late) {
                late_.pop();
            } else {
                ++open_head_;
            }
            --keyed_;
            return true;
        }
        // Both empty: open the next bucket if the clock has reached it.
        if (future_.empty() || future_.begin()->first > bucket_of(limit)) return false;
        // Reached only when the old bucket is read to its end, so replacing open_ loses nothing.
        // Extracting the node lets its keys be moved out as a whole.
        auto node = future_.extract(future_.begin());
        open_bucket_ = node.key();
        open_ = std::move(node.mapped());
        open_head_ = 0;
        // Swapped arguments turn the heap's ordering into earliest first. Order numbers are
        // unique, so an unstable sort still gives one fixed result.
        std::sort(open_.begin(), open_.end(),
                  [&](const Key& a, const Key& b) { return later(b, a); });
    }
}

void Timers::schedule_resume(Ref<Behaviour> owner, std::uint64_t sequence_id, std::uint64_t token,
                             double deadline) {
    push(deadline, {Kind::Resume, owner, {}, sequence_id, token});
}

void Timers::schedule_next_frame(Ref<Behaviour> owner, std::uint64_t sequence_id,
                                 std::uint64_t token) {
    // The frame number lets run_due tell entries of earlier frames from those queued in the
    // current one.
    next_frame_.push_back({owner, sequence_id, token, time_.frame_count()});
}

void Timers::schedule_invoke(Ref<Behaviour> owner, std::uint64_t invoke_id, double deadline) {
    push(deadline, {Kind::Invoke, owner, {}, invoke_id, 0});
}

void Timers::schedule_destroy(Ref<Object> object, double deadline) {
    push(deadline, {Kind::Destroy, {}, object, 0, 0});
}

void Timers::post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void Timers::fire(const Payload& e) {
    switch (e.kind) {
        case Kind::Resume:
            if (Behaviour* b = e.owner.get()) b->resume_sequence(e.id, e.token);
            break;
        case Kind::Invoke:
            if (Behaviour* b = e.owner.get()) b->fire_invoke(e.id);
            break;
        case Kind::Destroy:
            if (Object* o = e.object.get()) o->destroy();
            break;
    }
}

void Timers::prefetch_ahead() const {
    // Sorted buckets fire in deadline order, which for timers scheduled by many
    // components is far from the order their sequences were made in: each firing
    // would wait on memory for the sequence's slot and then its frame. Asking for
    // them a few timers early lets those waits overlap.
    constexpr std::size_t kSlotAhead = 8;
    constexpr std::size_t kFrameAhead = 4;
    const auto hint = [this](std::size_t at, bool frame) {
        if (at >= open_.size()) return;
        const Payload& p = open_[at].payload;
        if (p.kind != Kind::Resume) return;
        if (const Behaviour* b = p.owner.get()) b->prefetch_resume(p.id, frame);
    };
    // A timer gets its slot hint at eight ahead and its frame hint four reads of the open bucket
    // later. Neither hint looks into the late heap or the next bucket.
    hint(open_head_ + kSlotAhead, false);
    hint(open_head_ + kFrameAhead, true);
}

void Timers::run_due(double now) {
    // Next-frame resumptions queued during this frame (before or in this phase)
    // belong to the next frame.
    std::vector<NextFrameEntry> resumes;
    const std::uint64_t frame = time_.frame_count();
    for (auto& r : next_frame_) {
        if (r.frame < frame) resumes.push_back(r);
    }
    std::erase_if(next_frame_, [frame](const NextFrameEntry& r) { return r.frame < frame; });
    std::vector<std::function<void()>> posted;
    // Swapped out first, so a callback that posts another adds to the next phase's list and not to
    // the one being walked.
    posted.swap(posted_);

    Key key{};
    // Timers scheduled while firing are seen by the same loop: at now = 2.0, one due at 1.5 that
    // schedules another 0.5 later has that one fired in this call too.
    while (pop_due(now, key)) {
        override_ = key.deadline;
        prefetch_ahead();
        fire(key.payload);
    }
    // Resumptions and posted callbacks below must see the clock's time, not the deadline of the
    // last timer fired.
    override_.reset();
    for (const auto& r : resumes) {
        if (Behaviour* b = r.owner.get()) b->resume_sequence(r.id, r.token);
    }
    for (auto& fn : posted) fn();
}

}  // namespace engine

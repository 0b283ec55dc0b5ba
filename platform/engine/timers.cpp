#include "engine/timers.h"

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

double Timers::event_time() const { return override_ ? *override_ : time_.time(); }

void Timers::schedule_resume(Ref<Behaviour> owner, std::uint64_t sequence_id, std::uint64_t token,
                             double deadline) {
    heap_.push({deadline, order_++, Kind::Resume, owner, {}, sequence_id, token});
}

void Timers::schedule_next_frame(Ref<Behaviour> owner, std::uint64_t sequence_id,
                                 std::uint64_t token) {
    next_frame_.push_back({owner, sequence_id, token, time_.frame_count()});
}

void Timers::schedule_invoke(Ref<Behaviour> owner, std::uint64_t invoke_id, double deadline) {
    heap_.push({deadline, order_++, Kind::Invoke, owner, {}, invoke_id, 0});
}

void Timers::schedule_destroy(Ref<Object> object, double deadline) {
    heap_.push({deadline, order_++, Kind::Destroy, {}, object, 0, 0});
}

void Timers::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void Timers::fire(const Entry& e) {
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
    posted.swap(posted_);

    while (!heap_.empty() && heap_.top().deadline <= now + Time::kEpsilon) {
        const Entry e = heap_.top();
        heap_.pop();
        override_ = e.deadline;
        fire(e);
    }
    override_.reset();
    for (const auto& r : resumes) {
        if (Behaviour* b = r.owner.get()) b->resume_sequence(r.id, r.token);
    }
    for (auto& fn : posted) fn();
}

}  // namespace engine

#include "engine/sequence.h"

#include <exception>
#include <string>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_error((owner ? type_name_of(*owner) : std::string("sequence")) +
              ": a delayed sequence stopped on an error: " + what);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.stop_requested || !p.owner) return;
    p.owner->schedule_resume(p.id, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (p.stop_requested || !p.owner) return;
    p.owner->schedule_next_frame(p.id);
}

}  // namespace engine

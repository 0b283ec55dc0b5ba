/*
 * Stamps a run's input with frame numbers while recording, and hands it back by those numbers on
 * replay. In both classes inject() opens the next frame on a counter starting at -1, so it must
 * run once per frame.
 */
#include "app/replay/input_recorder.h"

namespace replay {

InputRecorder::InputRecorder(ReplayFile header, std::shared_ptr<desktop::InputTap> source)
    : file_(std::move(header)), source_(std::move(source)) {
    file_.events.clear();
}

std::vector<desktop::InputEvent> InputRecorder::inject(engine::World& world, engine::Vec2 window) {
    ++frame_;
    if (!source_) return {};
    return source_->inject(world, window);
}

void InputRecorder::heard(const desktop::InputEvent& event) {
    // Input heard before the first inject() would be frame -1, so it counts as frame 0.
    file_.events.push_back({std::max<std::int64_t>(frame_, 0), event});
    if (source_) source_->heard(event);
}

ReplayFile InputRecorder::file() const {
    ReplayFile f = file_;
    f.frames = frame_ + 1;
    return f;
}

std::vector<desktop::InputEvent> ReplayPlayer::inject(engine::World& /*world*/,
                                                      engine::Vec2 /*window*/) {
    ++frame_;
    std::vector<desktop::InputEvent> out;
    // Relies on events being in frame order, since next_ only moves forward.
    while (next_ < file_.events.size() && file_.events[next_].frame <= frame_)
        out.push_back(file_.events[next_++].event);
    return out;
}

}  // namespace replay

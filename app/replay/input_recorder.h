#pragma once
// Keeps a run's input as it is applied, frame by frame, for a replay file
// (replay_file.h); whatever else gives the input (a person at the window, the
// chaos player) it passes through unchanged.

#include <cstdint>
#include <memory>

#include "app/replay/replay_file.h"
#include "desktop/input_tap.h"

namespace replay {

class InputRecorder : public desktop::InputTap {
public:
    // `header`: the run's seed, scene, window and save; `source` may be null.
    InputRecorder(ReplayFile header, std::shared_ptr<desktop::InputTap> source);

    std::vector<desktop::InputEvent> inject(engine::World& world, engine::Vec2 window) override;
    void heard(const desktop::InputEvent& event) override;
    bool exclusive() const override { return source_ && source_->exclusive(); }

    // The file of the run so far: every frame that took its input.
    ReplayFile file() const;

private:
    ReplayFile file_;
    std::shared_ptr<desktop::InputTap> source_;
    std::int64_t frame_ = -1;
};

// Plays a replay file's input back: each frame gets its own events and nothing
// else, so the machine's keyboard, mouse and pads change nothing.
class ReplayPlayer : public desktop::InputTap {
public:
    explicit ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}

    std::vector<desktop::InputEvent> inject(engine::World& world, engine::Vec2 window) override;
    bool exclusive() const override { return true; }
    // Every frame of the file has been played.
    bool finished() const { return frame_ + 1 >= file_.frames; }
    const ReplayFile& file() const { return file_; }

private:
    ReplayFile file_;
    std::int64_t frame_ = -1;
    std::size_t next_ = 0;
};

}  // namespace replay

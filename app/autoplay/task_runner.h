#pragma once
// A player's short errands on a screen, done one after the other at a human pace:
// press a button, type into a field, wait until something shows. A step that
// cannot be done within its time stops the run with a line that says what the
// bot was waiting for, so a broken screen never hangs the game.

#include <deque>
#include <functional>
#include <string>

#include "app/autoplay/autoplay.h"

namespace autoplay {

class TaskRunner {
public:
    // Game seconds between two steps, as a player's hand moves.
    static constexpr double kPace = 0.4;
    static constexpr double kPatience = 40.0;
    static constexpr double kOptionalPatience = 2.0;

    void press(std::string button);
    // Press only if the button is on screen when the bot gets there.
    void press_if_shown(std::string button);
    void type(std::string field, std::string text);
    void wait_until_shown(std::string object_name);
    void call(std::function<void(Context&)> fn);  // a decision made when the bot gets there

    void clear() { tasks_.clear(); }
    bool idle() const { return tasks_.empty(); }
    // False when a step gave up (the bot is stuck).
    bool tick(Context& ctx);

private:
    struct Task {
        enum class Kind { Press, PressIfShown, Type, WaitShown, Call } kind;
        std::string name;
        std::string text;
        std::function<void(Context&)> fn;
    };
    bool try_step(Context& ctx, Task& task);
    // What a stuck step waited for, in words: which button, and what was wrong with it.
    static std::string waited_for(Context& ctx, const Task& task);
    std::deque<Task> tasks_;
    double ready_at_ = 0;
    double waiting_since_ = -1;
};

}  // namespace autoplay

/*
 * Runs a queue of errands, at most one step per tick, without blocking the game loop. tick tries
 * the front task through try_step; a failed try leaves it in front for the next tick until its
 * patience runs out. waiting_since_ holds the time of the first try, or -1 when no step has been
 * tried yet, and ready_at_ holds back the step after a finished one.
 */
#include "app/autoplay/task_runner.h"

#include <cstdio>

#include "engine/ui/input_field.h"
#include "engine/ui/widget_lookup.h"

namespace autoplay {

namespace {

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

}  // namespace

std::string TaskRunner::waited_for(Context& ctx, const Task& task) {
    switch (task.kind) {
        case Task::Kind::Press:
        case Task::Kind::PressIfShown: {
            // The lookup here is for the message only: it tells a button that exists but refuses
            // the press from one that is absent.
            const engine::Button* b = engine::find_button(ctx.world, task.name);
            return "the button '" + task.name + "', which " +
                   (b ? "is on screen but cannot be pressed" : "never showed");
        }
        case Task::Kind::Type:
            return "the text field '" + task.name + "', which never showed";
        case Task::Kind::WaitShown:
            return "'" + task.name + "' to show";
        case Task::Kind::Call:
            break;
    }
    return "its next step";
}

void TaskRunner::press(std::string button) {
    tasks_.push_back({Task::Kind::Press, std::move(button), {}, {}});
}
void TaskRunner::press_if_shown(std::string button) {
    tasks_.push_back({Task::Kind::PressIfShown, std::move(button), {}, {}});
}
void TaskRunner::type(std::string field, std::string text) {
    tasks_.push_back({Task::Kind::Type, std::move(field), std::move(text), {}});
}
void TaskRunner::wait_until_shown(std::string object_name) {
    tasks_.push_back({Task::Kind::WaitShown, std::move(object_name), {}, {}});
}
void TaskRunner::call(std::function<void(Context&)> fn) {
    tasks_.push_back({Task::Kind::Call, {}, {}, std::move(fn)});
}

bool TaskRunner::try_step(Context& ctx, Task& task) {
    switch (task.kind) {
        case Task::Kind::Press:
            return ctx.press(task.name);
        case Task::Kind::PressIfShown: {
            if (ctx.press(task.name)) return true;
            // Screens show their panels in their first frames: give it a moment.
            const double now = ctx.world.time().unscaled_time();
            // Until 2 seconds after the first try this counts as not done yet; after that the
            // missing button counts as done and the queue moves on.
            if (now - waiting_since_ < kOptionalPatience) return false;
            ctx.bot.note("bot: no '" + task.name + "' here, going on");
            return true;
        }
        case Task::Kind::Type: {
            auto* field = engine::find_widget<engine::InputField>(ctx.world, task.name);
            if (!field || !ctx.reach_field(task.name)) return false;
            ctx.bot.note("type: '" + task.text + "' into " + task.name);
            field->edit(task.text);
            field->end_edit();
            return true;
        }
        case Task::Kind::WaitShown:
            return ctx.visible(task.name);
        case Task::Kind::Call: {
            // Errands the decision queues come right after it, before the rest.
            std::deque<Task> rest(tasks_.begin() + 1, tasks_.end());
            // With the queue [call, A, B], A and B are set aside, so a function that queues X
            // gives [call, X] and then [call, X, A, B]. The call itself stays in front, because
            // tick removes it.
            tasks_.erase(tasks_.begin() + 1, tasks_.end());
            task.fn(ctx);
            tasks_.insert(tasks_.end(), rest.begin(), rest.end());
            return true;
        }
    }
    return false;
}

bool TaskRunner::tick(Context& ctx) {
    if (tasks_.empty()) return true;
    // Unscaled: a frozen panel (time scale 0) must not stop the player's hand.
    const double now = ctx.world.time().unscaled_time();
    if (now < ready_at_) return true;
    // A copy, so a Call's function is not run from inside the queue it may change.
    Task task = tasks_.front();
    // Patience counts from the first try, not from when the task was queued or from the pause
    // before it.
    if (waiting_since_ < 0) waiting_since_ = now;
    if (try_step(ctx, task)) {
        // A Call may have queued more errands; keep them after the one done.
        tasks_.erase(tasks_.begin());
        waiting_since_ = -1;
        ready_at_ = now + kPace;
        return true;
    }
    if (now - waiting_since_ > kPatience) {
        // Game time, as the run's summary counts it.
        ctx.bot.note("bot: stuck at " + seconds(now) + " of game time on " +
                     ctx.world.scenes().active_name() + ": waited " +
                     seconds(now - waiting_since_) + " of game time for " + waited_for(ctx, task) +
                     (ctx.last_miss.empty() ? "" : " (keys: " + ctx.last_miss + ")"));
        // The step stays queued with its start time, so another tick would try it once more and
        // give up at once if it still fails.
        return false;
    }
    return true;
}

}  // namespace autoplay

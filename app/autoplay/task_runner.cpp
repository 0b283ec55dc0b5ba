#include "app/autoplay/task_runner.h"

#include "engine/ui/input_field.h"
#include "engine/ui/widget_lookup.h"

namespace autoplay {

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
            if (now - waiting_since_ < kOptionalPatience) return false;
            ctx.bot.note("bot: no '" + task.name + "' here, going on");
            return true;
        }
        case Task::Kind::Type: {
            auto* field = engine::find_widget<engine::InputField>(ctx.world, task.name);
            if (!field) return false;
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
    Task task = tasks_.front();
    if (waiting_since_ < 0) waiting_since_ = now;
    if (try_step(ctx, task)) {
        // A Call may have queued more errands; keep them after the one done.
        tasks_.erase(tasks_.begin());
        waiting_since_ = -1;
        ready_at_ = now + kPace;
        return true;
    }
    if (now - waiting_since_ > kPatience) {
        ctx.bot.note("bot: stuck: waited " + std::to_string(static_cast<int>(kPatience)) +
                     " s for '" + task.name + "' on " + ctx.world.scenes().active_name());
        return false;
    }
    return true;
}

}  // namespace autoplay

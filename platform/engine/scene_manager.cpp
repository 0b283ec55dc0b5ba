/*
 * Queues scene loads and carries them out when the frame ends. A direct load only records an
 * index, which finish_frame turns into a scene built in one go; a background load advances there
 * by one budget's worth per frame. Both build the next scene beside the active one and end in
 * switch_to, so a failed build leaves the active scene in place. A pending direct load goes first
 * and cancels the background one.
 */
#include "engine/scene_manager.h"

#include "engine/guard.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/printable.h"
#include "engine/world.h"

namespace engine {

namespace {
std::string where_we_stay(const SceneManager& scenes) {
    const std::string name = scenes.active_name();
    return name.empty() ? "no scene is loaded yet" : "staying in '" + name + "'";
}

// A coroutine, so a plain function fits where a BuildTask is expected. The builder is taken by
// value because the coroutine keeps its own copy, while the scene is only referenced and must
// outlive the task.
BuildTask run_simple(SceneManager::SimpleBuilder builder, Scene& scene) {
    builder(scene);
    co_return;
}
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>(world, "(persistent)", -1)) {
    persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::register_builder(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::register_simple_builder(const std::string& name, SimpleBuilder builder) {
    builders_[name] = [b = std::move(builder)](Scene& scene) { return run_simple(b, scene); };
}

// Checks both directions: with A and B in the build list and builders for B and C, it reports A as
// lacking a builder and C as unlisted.
std::vector<std::string> SceneManager::validate() const {
    std::vector<std::string> problems;
    for (const auto& name : build_list_.names()) {
        if (!builders_.count(name)) {
            problems.push_back("scene '" + name + "' is in the build list but has no builder");
        }
    }
    for (const auto& [name, builder] : builders_) {
        if (build_list_.index_of(name) < 0) {
            problems.push_back("scene '" + name + "' has a builder but is not in the build list");
        }
    }
    return problems;
}

bool SceneManager::request(int build_index, std::string_view asked_for) {
    const std::string* name = build_list_.name_at(build_index);
    if (!name || !builders_.count(*name)) {
        log_error("load scene " + printable(asked_for) +
                  ": not in the build list (add it to the build list and register its "
                  "builder); " +
                  where_we_stay(*this));
        return false;
    }
    // One slot, so the last request of a frame wins. True means queued, not built: the builder
    // first runs in finish_frame and may still fail there.
    pending_index_ = build_index;
    return true;
}

bool SceneManager::load(std::string_view name) {
    return request(build_list_.index_of(name), "'" + printable(name) + "'");
}

bool SceneManager::load(int build_index) {
    return request(build_index, "#" + std::to_string(build_index));
}

bool SceneManager::reload_active() {
    if (!active_) {
        log_error("reload: there is no active scene to reload");
        return false;
    }
    return load(active_->build_index());
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
    const int index = build_list_.index_of(name);
    if (index < 0 || !builders_.count(std::string(name))) {
        log_error("load scene '" + printable(name) +
                  "' in the background: not in the build list (add it to the build list and "
                  "register its builder); " +
                  where_we_stay(*this));
        return nullptr;
    }
    if (async_ && !async_->done_) {
        log_warning("load scene '" + printable(name) +
                    "' in the background: replaces the "
                    "unfinished load of '" +
                    async_->name_ + "'");
        // The caller may still hold the old handle, and this flag is how it learns that its load
        // will not finish.
        async_->cancelled_ = true;
    }
    async_ = std::make_shared<AsyncLoad>();
    async_->name_ = std::string(name);
    async_->index_ = index;
    async_->allow_activation_ = true;
    return async_;
}

// The index must already have passed the checks in request or load_async, since the name and
// builder are looked up here without a fallback. The task goes to the caller, who decides how far
// to run it.
std::unique_ptr<Scene> SceneManager::make_scene(int build_index, BuildTask& task) {
    const std::string& name = *build_list_.name_at(build_index);
    auto scene = std::make_unique<Scene>(world_, name, build_index);
    // Each scene builds from the plain look: a sky one scene set (an evening) is
    // not the next one's. The game's art stays, registered once for every scene.
    RenderSettings& look = world_.render_settings();
    look.sky = nullptr;
    look.ambient = RenderSettings{}.ambient;
    task = builders_.at(name)(*scene);
    return scene;
}

void SceneManager::unload(Scene& scene) {
    // Tears down all roots while the scene still owns them, and only then destroys them.
    for (const auto& root : scene.roots_) world_.lifecycle().tear_down(*root);
    scene.live_ = false;
    scene.roots_.clear();
}

void SceneManager::switch_to(std::unique_ptr<Scene> next) {
    if (active_) unload(*active_);
    // Set before any object goes live, so code run by go_live already sees the new scene as
    // active. The null check below skips a root that is gone by its turn.
    active_ = std::move(next);
    active_->live_ = true;
    ++switches_;
    // Snapshot: going live may move objects to the persistent root.
    std::vector<Ref<Object>> roots;
    for (const auto& r : active_->roots_) roots.emplace_back(r.get());
    for (const auto& r : roots) {
        if (Object* o = r.get()) world_.lifecycle().go_live(*o);
    }
    log_line("scene: " + active_->name());
}

void SceneManager::step_async() {
    AsyncLoad& op = *async_;
    if (!op.scene_) op.scene_ = make_scene(op.index_, op.task_);
    if (!op.built_) {
        // Counting objects walks the scene, so only a budget in objects pays for it.
        const bool count_objects = budget_.max_objects > 0;
        // Taken afresh each frame, so the limit is per frame: starting at 120 objects with
        // max_objects 50, the loop stops once a step brings the scene to 170 or more.
        const std::size_t objects_before = count_objects ? op.scene_->object_count() : 0;
        int steps = 0;
        bool more = true;
        try {
            while (more) {
                more = op.task_.step();
                ++steps;
                if (budget_.max_steps > 0 && steps >= budget_.max_steps) break;
                if (count_objects) {
                    const std::size_t now = op.scene_->object_count();
                    if (now >= objects_before + budget_.max_objects) break;
                }
            }
        } catch (const std::exception& e) {
            log_error("load scene '" + op.name_ + "': its builder failed: " + e.what() + "; " +
                      where_we_stay(*this));
            op.cancelled_ = true;
            async_.reset();
            return;
        }
        op.built_ = !more;
        // Building fills the first nine tenths, so a task at 0.5 shows 0.45; the rest is kept for
        // activation.
        op.progress_ = op.built_ ? 0.9f : 0.9f * std::min(op.task_.progress(), 1.0f);
        if (op.built_) op.progress_ = 0.9f;
        return;  // activation, if allowed, happens at the end of a later frame
    }
    if (!op.allow_activation_) return;
    op.progress_ = 1.0f;
    op.done_ = true;
    // Moved out before the reset, which may destroy op if no caller kept the handle.
    auto scene = std::move(op.scene_);
    async_.reset();
    switch_to(std::move(scene));
}

void SceneManager::finish_frame() {
    if (pending_index_ >= 0) {
        const int index = pending_index_;
        // Cleared before building, so a load requested while the new scene goes live is kept for
        // the next frame's end.
        pending_index_ = -1;
        if (async_) {
            async_->cancelled_ = true;
            async_.reset();
        }
        BuildTask task;
        std::unique_ptr<Scene> next = make_scene(index, task);
        try {
            task.run_to_end();
        } catch (const std::exception& e) {
            log_error("load scene '" + next->name() + "': its builder failed: " + e.what() + "; " +
                      where_we_stay(*this));
            return;
        }
        switch_to(std::move(next));
        return;
    }
    if (async_) step_async();
}

// Drops queued loads first, then unloads the active scene while the persistent objects still
// exist. The persistent scene itself stays, empty and not live.
void SceneManager::unload_all() {
    pending_index_ = -1;
    async_.reset();
    if (active_) unload(*active_);
    active_.reset();
    unload(*persistent_);
}

}  // namespace engine

#pragma once
// Scene loading. Every scene is made by a builder registered under its name and
// listed in the build list; loads take effect at the end of the frame.
//
// Background loads (`load_async`) run the builder a few steps per frame within a
// budget counted in work done (LoadBudget), never in wall time, so a load takes
// the same frames on a slow machine and a fast one; they report progress 0..0.9
// while building; with activation held back they
// stay at 0.9 once built, and the end of the frame in which activation is allowed
// switches scenes (progress 1, done). A load by name or index that is not in the
// build is one error line in the log, and the game stays where it is.
//
// The persistent root holds the objects that survive scene loads; it is live from
// the start and never unloaded.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/build_list.h"
#include "engine/build_task.h"
#include "engine/scene.h"

namespace engine {

class World;

class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_scene_activation() const { return allow_activation_; }
    void set_allow_scene_activation(bool allow) { allow_activation_ = allow; }
    const std::string& scene_name() const { return name_; }
    bool cancelled() const { return cancelled_; }

private:
    friend class SceneManager;
    std::string name_;
    int index_ = -1;
    float progress_ = 0.0f;
    bool allow_activation_ = true;
    bool done_ = false;
    bool cancelled_ = false;
    bool built_ = false;
    std::unique_ptr<Scene> scene_;
    BuildTask task_;
};

// How much of a background load one frame may do: builder steps until
// `max_steps` of them have run (0 = no step limit) or the steps run have made
// `max_objects` objects or more (0 = no object limit). A step is never cut short,
// so every frame of a load runs at least one. Both limits 0: the whole build in
// one frame.
struct LoadBudget {
    int max_steps = 1;
    std::size_t max_objects = 0;
};

class SceneManager {
public:
    using Builder = std::function<BuildTask(Scene&)>;
    using SimpleBuilder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();
    World& world() const { return world_; }

    void set_build_list(BuildList list) { build_list_ = std::move(list); }
    const BuildList& build_list() const { return build_list_; }
    void register_builder(const std::string& name, Builder builder);
    void register_simple_builder(const std::string& name, SimpleBuilder builder);
    bool has_builder(const std::string& name) const { return builders_.count(name) > 0; }
    // Build-list names without a builder, and builders not in the build list.
    std::vector<std::string> validate() const;

    bool load(std::string_view name);
    bool load(int build_index);
    bool reload_active();
    std::shared_ptr<AsyncLoad> load_async(std::string_view name);
    void set_load_budget(LoadBudget budget) { budget_ = budget; }

    Scene* active() const { return active_.get(); }
    int active_build_index() const { return active_ ? active_->build_index() : -1; }
    std::string active_name() const { return active_ ? active_->name() : std::string(); }
    Scene& persistent() { return *persistent_; }
    // Counts scene switches, so observers (the headless runner) can tell a reload.
    std::uint64_t switch_count() const { return switches_; }

    // Frame loop side: the end-of-frame step.
    void finish_frame();
    void unload_all();

private:
    bool request(int build_index, std::string_view asked_for);
    std::unique_ptr<Scene> make_scene(int build_index, BuildTask& task);
    void step_async();
    void switch_to(std::unique_ptr<Scene> next);
    void unload(Scene& scene);

    World& world_;
    BuildList build_list_;
    std::unordered_map<std::string, Builder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pending_index_ = -1;
    std::shared_ptr<AsyncLoad> async_;
    LoadBudget budget_;
    std::uint64_t switches_ = 0;
};

}  // namespace engine

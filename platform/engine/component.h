#pragma once
// Components: what objects are made of, and what the engine calls.
//
// Callbacks, in the order a component receives them (lifecycle.h has the rules):
//   on_created       once, the first time its object is active in a live scene
//   on_enable        every time it becomes active and enabled (after on_created)
//   on_start         once, at the start of the first frame after it was enabled,
//                    before its first on_update
//   on_fixed_update  every physics step           } only components that override
//   on_update        every frame                  } these are visited; the base
//   on_late_update   after every frame's updates  } versions take themselves off
//   on_trigger_enter / _stay / _exit   contacts of a trigger volume (physics)
//   on_app_paused / on_app_resumed     the app lost or regained the foreground
//   on_disable       when it stops being active and enabled
//   on_destroy       once, before it is deleted (only if on_created ran)

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/handle.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const { return *object_world_; }
    bool compare_tag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // True while the engine delivers callbacks: enabled, object active in a live scene.
    bool is_active_and_enabled() const { return live_; }

    template <class T>
    T* get_component() const;

    virtual void on_created() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_start() {}
    virtual void on_update();
    virtual void on_fixed_update();
    virtual void on_late_update();
    virtual void on_trigger_enter(Collider& other);
    virtual void on_trigger_stay(Collider& other);
    virtual void on_trigger_exit(Collider& other);
    virtual void on_app_paused() {}
    virtual void on_app_resumed() {}
    virtual void on_destroy() {}

    std::uint32_t handle_index() const { return slot_.index(); }
    std::uint32_t handle_generation() const { return slot_.generation(); }

protected:
    // Called by Behaviour when its object leaves the hierarchy's active state.
    virtual void on_deactivated_internal() {}

private:
    friend class Lifecycle;
    friend class Object;
    friend class TriggerContacts;

    enum Hot : std::uint8_t { kUpdate = 0, kFixed = 1, kLate = 2, kHotCount = 3 };

    detail::HandleSlot slot_{static_cast<Component*>(this)};
    Object* object_ = nullptr;
    World* object_world_ = nullptr;  // its object's, kept for the many calls a frame
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool start_queued_ = false;
    // Cleared by the base on_update / on_fixed_update / on_late_update the first time
    // they run: a component that does not override them costs nothing per frame after.
    bool wants_[kHotCount] = {true, true, true};
    std::int32_t hot_index_[kHotCount] = {-1, -1, -1};
    // Cleared likewise by the base trigger callbacks (enter, stay, exit): the bus's
    // and a car's many components that do not listen are skipped by the dispatch.
    bool hears_trigger_[3] = {true, true, true};
};

}  // namespace engine

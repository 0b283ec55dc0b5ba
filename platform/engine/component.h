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

    // Flags as bits: scenes hold many thousands of components, and at 48 bytes a
    // behaviour fits the smaller allocation that the frame's walk over them favours.
    static constexpr std::uint8_t kAllThree = 0b111;
    bool wants(int k) const { return (wants_ >> k) & 1u; }
    bool hears_trigger(int kind) const { return (hears_trigger_ >> kind) & 1u; }

    // The flags first, beside the vtable pointer: the frame's walk reads `wants_`
    // right after each call, and so touches one cache line per component, not two.
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool started_ : 1 = false;
    bool live_ : 1 = false;
    bool start_queued_ : 1 = false;
    // Bit k (kUpdate, kFixed, kLate) is cleared by the base on_update /
    // on_fixed_update / on_late_update the first time they run: a component that
    // does not override them costs nothing per frame after.
    std::uint8_t wants_ = kAllThree;
    // Cleared likewise by the base trigger callbacks (bits 0 enter, 1 stay, 2 exit):
    // a vehicle's many components that do not listen are skipped by the
    // dispatch.
    std::uint8_t hears_trigger_ = kAllThree;
    std::int32_t hot_index_[kHotCount] = {-1, -1, -1};
    detail::HandleSlot slot_{static_cast<Component*>(this)};
    Object* object_ = nullptr;
    World* object_world_ = nullptr;  // its object's, kept for the many calls a frame
};

}  // namespace engine

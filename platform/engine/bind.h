#pragma once
// Listeners that call a member function of a component through its handle, for
// wiring widgets to their handlers in the scene builders:
//
//     next.on_click.add_listener(engine::bind(level, &LevelScript::Next));
//     // A text set on the button (ClickEvent keeps it for the logs):
//     link.on_click.add_listener(engine::bind(menu, &MainMenu::Open_Link), url);
//     // Arguments bound here, after the method:
//     button.on_click.add_listener(engine::bind(list, &LevelList::LevelSelect, 3));
//     // Slider listeners: a method taking the value gets it, one taking nothing
//     // reads the slider itself:
//     volume.on_value_changed.add_listener(engine::bind(level, &LevelScript::MusicControl));
//
// Rules:
// - The listener holds a handle, not a pointer: once the component is destroyed it
//   does nothing, without a call and without an error, so a widget that outlives
//   its handler (a persistent panel, a handler destroyed with a level) stays safe
//   to press.
// - With arguments bound, the event's own values are ignored; without, the method
//   gets the event's values, or nothing if it takes none.
// - Bound arguments are copied; a C string is kept as a std::string, never as a
//   pointer that could dangle.
// - Write it as `engine::bind`: unqualified, argument-dependent lookup may also
//   find std::bind for a bound std::string.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

template <class T, class Method, class... Bound>
class BoundListener {
    static_assert(std::is_member_function_pointer_v<Method>, "bind a member function");

public:
    BoundListener(Ref<T> target, Method method, Bound... bound)
        : target_(target), method_(method), bound_(std::move(bound)...) {}

    // Which events it can listen to: any, with arguments bound; else those whose
    // values the method takes, or any if it takes none.
    template <class... EventArgs>
    static constexpr bool kAccepts = sizeof...(Bound) > 0
                                         ? std::is_invocable_v<const Method&, T&, const Bound&...>
                                         : (std::is_invocable_v<const Method&, T&, EventArgs...> ||
                                            std::is_invocable_v<const Method&, T&>);

    template <class... EventArgs>
    void operator()(EventArgs&&... args) const requires kAccepts<EventArgs...> {
        T* target = target_.get();
        if (!target) return;
        if constexpr (sizeof...(Bound) > 0) {
            std::apply([&](const Bound&... b) { (void)std::invoke(method_, *target, b...); },
                       bound_);
        } else if constexpr (std::is_invocable_v<const Method&, T&, EventArgs...>) {
            (void)std::invoke(method_, *target, std::forward<EventArgs>(args)...);
        } else {
            (void)std::invoke(method_, *target);
        }
    }

    Ref<T> target() const { return target_; }

private:
    Ref<T> target_;
    Method method_;
    std::tuple<Bound...> bound_;
};

namespace detail {
template <class B>
using Stored = std::conditional_t<std::is_same_v<std::decay_t<B>, const char*> ||
                                      std::is_same_v<std::decay_t<B>, char*>,
                                  std::string, std::decay_t<B>>;
}  // namespace detail

template <class T, class Method, class... Bound>
BoundListener<T, Method, detail::Stored<Bound>...> bind(Ref<T> target, Method method,
                                                        Bound&&... bound) {
    return {target, method, detail::Stored<Bound>(std::forward<Bound>(bound))...};
}

template <class T, class Method, class... Bound>
requires std::is_base_of_v<Component, T> BoundListener<T, Method, detail::Stored<Bound>...> bind(
    T& target, Method method, Bound&&... bound) {
    return {Ref<T>(&target), method, detail::Stored<Bound>(std::forward<Bound>(bound))...};
}

}  // namespace engine

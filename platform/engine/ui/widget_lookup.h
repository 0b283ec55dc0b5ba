#pragma once
// Finding widgets the way a player finds them: by the name of an object that is on
// screen (active in hierarchy), in the active scene and then the persistent root.
// The headless bot presses buttons through these.

#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/render/live_components.h"
#include "engine/ui/button.h"

namespace engine {

// The first widget of type T on an active object named `object_name`; null if none.
// An inactive object of that name does not hide an active one further on.
template <class T>
T* find_widget(World& world, std::string_view object_name) {
    for (T* w : active_components<T>(world)) {
        if (w->object().name() == object_name) return w;
    }
    return nullptr;
}

inline Button* find_button(World& world, std::string_view object_name) {
    return find_widget<Button>(world, object_name);
}

// The buttons a player could press now (interactable, active and enabled), in tree order.
std::vector<Button*> clickable_buttons(World& world);

}  // namespace engine

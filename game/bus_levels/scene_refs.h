#pragma once
// Small helpers for the scene-filled fields of the level controllers: arrays of
// object handles addressed by fixed indices, and the components they carry.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

using ObjectRef = engine::Ref<engine::Object>;
using ObjectRefs = std::vector<ObjectRef>;

// Element `index` of a scene array; throws, naming the array, when the scene gave
// fewer entries (the frame loop logs it and the game goes on).
engine::Object& element(const ObjectRefs& array, const char* array_name, int index);

void show(engine::Object& object);
void hide(engine::Object& object);

// The component of that type on the object or, failing that, below it.
template <class T>
T& component_of(engine::Object& object) {
    T* c = object.get_component<T>();
    if (!c) c = object.get_component_in_children<T>(true);
    if (!c) {
        throw std::runtime_error("'" + object.name() + "' has no component the level needs");
    }
    return *c;
}

// Scene validation: one problem line per array that is shorter than the game
// indexes, or that holds an empty entry.
void require_size(std::vector<std::string>& problems, const ObjectRefs& array, const char* name,
                  std::size_t at_least);

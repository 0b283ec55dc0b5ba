/*
 * Guards access to the arrays a scene fills: element() checks one entry at the moment of use and
 * throws, while require_size() looks through a whole array and collects its problems without
 * stopping.
 */
#include "game/bus_levels/scene_refs.h"

#include <stdexcept>

engine::Object& element(const ObjectRefs& array, const char* array_name, int index) {
    // With 3 entries, 0 to 2 pass, while -1 and 3 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        throw std::out_of_range(std::string(array_name) + " has " + std::to_string(array.size()) +
                                " entries, no entry " + std::to_string(index) +
                                "; fill it in the scene builder");
    }
    engine::Object* o = array[static_cast<std::size_t>(index)].get();
    if (!o) {
        throw std::runtime_error(std::string(array_name) + "[" + std::to_string(index) +
                                 "] is empty or was destroyed");
    }
    return *o;
}

void show(engine::Object& object) {
    object.set_active(true);
}
void hide(engine::Object& object) {
    object.set_active(false);
}

void require_size(std::vector<std::string>& problems, const ObjectRefs& array, const char* name,
                  std::size_t at_least) {
    // A short array still has its entries checked: 2 entries where 3 are needed, the second empty,
    // give two lines, one for the size and one for [1].
    if (array.size() < at_least) {
        problems.push_back(std::string(name) + " has " + std::to_string(array.size()) +
                           " entries; the level needs " + std::to_string(at_least));
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (!array[i])
            problems.push_back(std::string(name) + "[" + std::to_string(i) + "] is empty");
    }
}

/*
 * Keeps named bools in a map searchable by string_view, so set_bool() builds a std::string just
 * for a new name.
 */
#include "engine/animation/animator.h"

namespace engine {

void Animator::set_bool(std::string_view name, bool value) {
    const auto it = bools_.find(name);
    if (it != bools_.end()) {
        it->second = value;
    } else {
        bools_.emplace(std::string(name), value);
    }
}

bool Animator::get_bool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine

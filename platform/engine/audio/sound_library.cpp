/*
 * Keeps recipes in an ordered map, so names() comes out sorted; replacing a recipe overwrites its
 * entry in place, and a pointer from an earlier find() then sees the new one.
 */
#include "engine/audio/sound_library.h"

namespace engine {

void SoundLibrary::add(std::string name, SoundRecipe recipe) {
    recipes_.insert_or_assign(std::move(name), std::move(recipe));
}

const SoundRecipe* SoundLibrary::find(std::string_view name) const {
    const auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(recipes_.size());
    for (const auto& [name, recipe] : recipes_) out.push_back(name);
    return out;
}

}  // namespace engine

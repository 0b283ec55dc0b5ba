#include "content/level_list_kit.h"

#include "engine/bind.h"
#include "engine/ui/button.h"

namespace content {

namespace {
constexpr engine::Color kLockColour{0.05f, 0.05f, 0.08f, 0.75f};
}  // namespace

engine::Object& build_level_grid(engine::Object& parent, kit::LevelList& list,
                                 const std::string& prefix, int count, const Place& place) {
    engine::Object& grid = panel(parent, prefix + " Levels", place, {0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " Level " + std::to_string(i + 1);
        const float dx = -400.0f + 200.0f * static_cast<float>(i % 5);
        const float dy = -80.0f + 160.0f * static_cast<float>(i / 5);
        auto& b = button(grid, name, std::to_string(i + 1), Place::centre(150, 130, dx, dy),
                         engine::bind(list, &kit::LevelList::LevelSelect, i));
        if (i == 0) continue;
        b.set_interactable(false);
        engine::Object& lock = panel(b.object(), name + " Lock", Place::fill(), kLockColour);
        text(lock, name + " Lock Text", "Locked", Place::bottom(140, 36, 6), 20);
        list.UnLockbtn.emplace_back(&b.object());
        list.Lockbtn.emplace_back(&lock);
    }
    list.LevelPanel = &grid;
    return grid;
}

}  // namespace content

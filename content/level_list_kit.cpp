#include "content/level_list_kit.h"

#include "engine/bind.h"
#include "engine/ui/button.h"

namespace content {

namespace {
// A grey veil: the number shows through it, greyed, under the lock.
constexpr engine::Color kLockColour{0.45f, 0.47f, 0.52f, 0.82f};
}  // namespace

engine::Object& build_level_grid(engine::Object& parent, kit::LevelList& list,
                                 const std::string& prefix, int count, const Place& place) {
    engine::Object& grid = panel(parent, prefix + " Levels", place, {0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " Level " + std::to_string(i + 1);
        const float dx = -400.0f + 200.0f * static_cast<float>(i % 5);
        const int row = i / 5;  // five buttons a row
        const float dy = -80.0f + 160.0f * static_cast<float>(row);
        auto& b = button(grid, name, std::to_string(i + 1), Place::centre(150, 130, dx, dy),
                         engine::bind(list, &kit::LevelList::LevelSelect, i));
        if (i == 0) continue;
        b.set_interactable(false);
        engine::Object& lock = panel(b.object(), name + " Lock", Place::fill(), kLockColour);
        text(lock, name + " Lock Text", "LOCKED", Place::bottom(140, 36, 6), 20, palette::text);
        list.UnLockbtn.emplace_back(&b.object());
        list.Lockbtn.emplace_back(&lock);
    }
    list.LevelPanel = &grid;
    return grid;
}

}  // namespace content

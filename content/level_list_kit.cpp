#include "content/level_list_kit.h"

#include "engine/bind.h"
#include "engine/ui/button.h"
#include "game/bus_frontend/locked_level_notice.h"

namespace content {

namespace {
// A grey veil: the number reads through it, under the lock.
constexpr engine::Color kLockColour{0.3f, 0.32f, 0.38f, 0.55f};

// A green strip along the button's foot with the best time: the level is
// finished. Hidden until the list's start finds the level in the records.
void finished_mark(engine::Object& button, kit::LevelList& list, const std::string& name) {
    engine::Object& strip =
        panel(button, name + " Finished", Place::bottom(150, 30, 0), palette::bar);
    list.finished_marks.push_back(
        {&strip, &text(strip, name + " Best Time", "", Place::fill(), 20, palette::dark_text)});
    strip.set_active(false);
}

// The line under the list that answers a tap on a locked level.
LockedLevelNotice& locked_notice(engine::Object& grid, const std::string& prefix) {
    auto& tell = grid.add_component<LockedLevelNotice>();
    engine::Object& notice =
        panel(grid, prefix + " Locked Notice", Place::bottom(700, 50, -60), palette::notice);
    tell.notice = &notice;
    tell.line = &text(notice, prefix + " Locked Notice Text", "", Place::fill(), 26);
    notice.set_active(false);
    return tell;
}
}  // namespace

engine::Object& build_level_grid(engine::Object& parent, kit::LevelList& list,
                                 const std::string& prefix, int count, const Place& place) {
    engine::Object& grid = panel(parent, prefix + " Levels", place, {0, 0, 0, 0});
    LockedLevelNotice& tell = locked_notice(grid, prefix);
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " Level " + std::to_string(i + 1);
        const float dx = -400.0f + 200.0f * static_cast<float>(i % 5);
        const int row = i / 5;  // five buttons a row
        const float dy = -80.0f + 160.0f * static_cast<float>(row);
        auto& b = button(grid, name, std::to_string(i + 1), Place::centre(150, 130, dx, dy),
                         engine::bind(list, &kit::LevelList::LevelSelect, i));
        finished_mark(b.object(), list, name);
        if (i == 0) {
            main_action(b);
            continue;
        }
        b.set_interactable(false);
        // The veil takes the tap the locked button cannot, and answers it.
        engine::Object& lock = button(b.object(), name + " Lock", "", Place::fill(),
                                      engine::bind(tell, &LockedLevelNotice::Tell, i), kLockColour)
                                   .object();
        // The number again, in the veil's own light text: the greyed button's reads dim.
        text(lock, name + " Lock Number", std::to_string(i + 1), Place::fill(), 36, palette::text);
        text(lock, name + " Lock Text", "LOCKED", Place::bottom(140, 36, 6), 20, palette::text);
        list.UnLockbtn.emplace_back(&b.object());
        list.Lockbtn.emplace_back(&lock);
    }
    list.LevelPanel = &grid;
    return grid;
}

}  // namespace content

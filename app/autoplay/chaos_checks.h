#pragma once
// What must hold whatever a player does, checked by the chaos player after each
// of its actions (chaos_player.h). Each check names the broken rule in a line
// that says what was seen; the run then ends with that line.
//
//   - the save on disk always loads;
//   - no control a player can reach lies under an ad banner;
//   - the level's bus is not driven by the player's keys, pedals or wheel while
//     the level holds it (an introduction, a stop's hold, a finish, a panel);
//   - Esc (gamepad B) on a menu changes the screen: every menu panel has its way
//     back (a form that waits for the player's text excepted);
//   - something leads on: the time scale is not left at 0 with nothing on
//     screen that changes it, and a screen does not stay without any control
//     (the chaos player presses every control of a frozen screen before this
//     one is judged: see ChaosPlayer).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/screen_controls.h"

namespace engine {
class World;
}

namespace autoplay {

class ChaosChecks {
public:
    // No control at all for this long (unscaled seconds) on one screen, with no
    // ad up, is a dead end.
    static constexpr double kNoControlLimit = 90.0;
    // After Esc on a menu, the screen has this long to change.
    static constexpr double kBackPatience = 1.5;

    // The state after the frame before; `controls` as the player sees them now.
    // A broken rule's line, or nothing.
    std::optional<std::string> after_frame(engine::World& world, engine::Vec2 window,
                                           const std::vector<ScreenControl>& controls);
    // The player pressed Esc now.
    void pressed_back(engine::World& world, const std::vector<ScreenControl>& controls);

    // Cheap enough for every action, not for every frame.
    static std::optional<std::string> save_loads(engine::World& world);
    static std::optional<std::string> control_under_ad(engine::World& world, engine::Vec2 window,
                                                       const std::vector<ScreenControl>& controls);
    static std::optional<std::string> bus_driven_while_held(engine::World& world);

    // What the player sees, for telling screens apart: the scene and its controls.
    static std::string screen_signature(engine::World& world,
                                        const std::vector<ScreenControl>& controls);

private:
    std::optional<std::string> back_led_somewhere(engine::World& world,
                                                  const std::vector<ScreenControl>& controls);
    std::optional<std::string> controls_somewhere(engine::World& world,
                                                  const std::vector<ScreenControl>& controls);

    std::string last_signature_;
    double signature_since_ = 0;
    // Esc on a menu, waiting for the screen to change.
    std::optional<std::string> back_from_;
    double back_at_ = 0;
    double no_controls_since_ = -1;
    std::uint64_t switches_seen_ = 0;
};

// The menu scenes, where Esc is the way back.
bool is_menu_scene(const std::string& scene);

}  // namespace autoplay

#pragma once
// The chaos player: a player with no plan, seeded. At random moments it taps a
// control it can see and reach (as the window lays the UI out), taps one twice,
// holds a pedal or turns the wheel for a while, holds and lets go of driving
// keys, sounds the horn or flips the lights, pauses and goes back with Esc, or
// just waits, on whatever screen the game shows. Its hands are the window's
// input (desktop/input_tap.h): keys and the pointer, so a run of it can be kept
// and played again like a person's.
//
// After each action it checks what must always hold (chaos_checks.h). When the
// time scale has stayed at 0 for a while it stops playing at random and presses
// every control on screen in turn, and Esc: if none of them moves the game on,
// the game is stuck. The first broken rule ends its run (fault()).

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/chaos_checks.h"
#include "app/autoplay/key_driver.h"
#include "desktop/input_tap.h"

namespace autoplay {

class ChaosPlayer : public desktop::InputTap {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // Frozen this long (unscaled seconds): every control is tried in turn.
    static constexpr double kProbeAfter = 20.0;
    // Frozen this long, whatever the presses found: stuck.
    static constexpr double kFrozenLimit = 240.0;
    static constexpr std::size_t kActionsKept = 16;

    ChaosPlayer(std::uint64_t seed, content::ContentPaths paths, bool quiet = true);

    std::vector<desktop::InputEvent> inject(engine::World& world, engine::Vec2 window) override;
    // It plays alone: a person at the window watches.
    bool exclusive() const override { return true; }

    // The broken rule, once found; the player does nothing more after it.
    const std::optional<std::string>& fault() const { return fault_; }
    // Its latest actions, oldest first, each with its game time and screen.
    const std::deque<std::string>& last_actions() const { return actions_; }
    std::uint64_t seed() const { return seed_; }
    int actions_done() const { return actions_done_; }

private:
    using Event = desktop::InputEvent;
    struct Planned {
        std::int64_t frame;
        Event event;
    };

    // One action, after the checks of the state it found.
    void take_turn(engine::World& world, engine::Vec2 window);
    void act(engine::World& world, engine::Vec2 window, const std::vector<ScreenControl>& controls);
    // The time scale is 0: play on for a while, then press every control in turn.
    void play_frozen(engine::World& world, engine::Vec2 window,
                     const std::vector<ScreenControl>& controls);
    static std::vector<ScreenControl> pressable(engine::World& world, engine::Vec2 window,
                                                const std::vector<ScreenControl>& all);
    void probe(engine::World& world, const std::vector<ScreenControl>& controls);
    void note(engine::World& world, const std::string& action);

    void tap(const ScreenControl& c, int times);
    void hold(const ScreenControl& c, std::int64_t frames);
    void drag(const ScreenControl& c, std::int64_t frames);
    void key(const std::string& name, std::int64_t frames, std::int64_t after = 0);
    void plan(std::int64_t in_frames, Event e);
    void drive(engine::World& world);
    void hold_key(const char*& held, const char* wanted);

    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    double between(double a, double b) {
        return a + (b - a) * static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    }
    static engine::Vec2 centre_of(const ScreenControl& c);

    std::uint64_t seed_;
    bool quiet_;
    std::mt19937_64 rng_;
    std::int64_t frame_ = -1;
    std::int64_t next_action_ = 60;
    std::vector<Planned> planned_;
    ChaosChecks checks_;
    std::deque<std::string> actions_;
    std::optional<std::string> fault_;
    int actions_done_ = 0;

    KeyDriver driver_;
    std::int64_t drive_until_ = -1;  // a drive along the road, until this frame
    DrivingKeys driving_{};          // the keys the drive holds now

    // A frozen spell: since when, and which controls were pressed in it.
    double frozen_since_ = -1;
    std::uint64_t frozen_switches_ = 0;
    std::set<std::string> tried_;
    bool tried_back_ = false;
};

}  // namespace autoplay

/*
 * Plays the game at random from a seed and stops at the first fault. Each inject() call is one
 * frame: when the next action is due, take_turn() first has the checks judge what the last action
 * led to, then picks another. Actions do not touch the game directly; they put input events into
 * planned_ under a frame number, and inject() hands out those that are due. While time stands
 * still, play_frozen() replaces free play with a search for a control that moves things on.
 */
#include "app/autoplay/chaos_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads_sdk/mobile_ads.h"
#include "engine/world.h"

namespace autoplay {

namespace {

using Kind = desktop::InputEvent::Kind;

// The one control the chaos player leaves alone: it ends the game, and with it
// the search (the exit question itself is fair game, and its "No").
constexpr const char* kQuitsTheGame = "Exit Yes";

// Repeats act as weights: Up fills three of the six places, so forward is drawn more often than
// any other key.
constexpr const char* kDrivingKeys[] = {"Up", "Up", "Up", "Down", "W", "S"};
constexpr const char* kSteeringKeys[] = {"Left", "Right", "A", "D"};
constexpr const char* kShortKeys[] = {"H", "L", "C", "Q", "E", "Return", "Space"};

// Never less than one frame, so a press always has its release in a later frame and below(frames)
// in act() has a range to draw from.
std::int64_t frames_of(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds / ChaosPlayer::kFrame));
}

// Ads, consent forms and a paused app may stop time for their own reasons, so they do not count as
// being stuck.
bool frozen(engine::World& world) {
    const ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    const bool ad = sdk && (sdk->full_screen_ad() || sdk->consent_form_showing());
    return world.time().time_scale() <= 0 && !ad && !world.app_paused();
}

}  // namespace

ChaosPlayer::ChaosPlayer(std::uint64_t seed, content::ContentPaths paths, bool quiet)
    : seed_(seed), quiet_(quiet), rng_(seed), driver_(std::move(paths)) {}

// Compares pointers, not text, so a key stays down only while the driver keeps returning the same
// pointer for it. On a change the old key's release is planned before the new key's press, and a
// null wanted just lets go.
void ChaosPlayer::hold_key(const char*& held, const char* wanted) {
    if (held == wanted) return;
    if (held) plan(0, Event::key_event(held, false));
    if (wanted) plan(0, Event::key_event(wanted, true));
    held = wanted;
}

void ChaosPlayer::drive(engine::World& world) {
    // A person's hands move a few times a second, not every frame.
    if (frame_ % 6 != 0) return;
    // Once the time is up or the driver has no keys to offer, the empty DrivingKeys makes both
    // hold_key() calls release what is held.
    const std::optional<DrivingKeys> keys =
        frame_ < drive_until_ ? driver_.keys(world) : std::nullopt;
    const DrivingKeys want = keys.value_or(DrivingKeys{});
    hold_key(driving_.throttle, want.throttle);
    hold_key(driving_.steer, want.steer);
    // Cleared only after the releases are planned: inject() stops calling drive() at -1, and a key
    // still down would then stay down.
    if (!keys) drive_until_ = -1;
}

engine::Vec2 ChaosPlayer::centre_of(const ScreenControl& c) {
    // Whole pixels, as a mouse reports them: a kept run reads back the same.
    return {std::round(c.rect.center().x), std::round(c.rect.center().y)};
}

// An offset of 0 still goes out in the current frame, because inject() collects the due events
// after the turn and the driving have planned theirs.
void ChaosPlayer::plan(std::int64_t in_frames, Event e) {
    planned_.push_back({frame_ + in_frames, std::move(e)});
}

// Each press lasts one frame and presses start three frames apart: two taps go down at 0, up at 1,
// down at 3 and up at 4.
void ChaosPlayer::tap(const ScreenControl& c, int times) {
    const engine::Vec2 at = centre_of(c);
    plan(0, Event::pointer(Kind::PointerMove, at));
    for (std::int64_t i = 0; i < times; ++i) {
        plan(3 * i, Event::pointer(Kind::PointerDown, at));
        plan(3 * i + 1, Event::pointer(Kind::PointerUp, at));
    }
}

void ChaosPlayer::hold(const ScreenControl& c, std::int64_t frames) {
    const engine::Vec2 at = centre_of(c);
    plan(0, Event::pointer(Kind::PointerMove, at));
    plan(0, Event::pointer(Kind::PointerDown, at));
    plan(frames, Event::pointer(Kind::PointerUp, at));
}

// Drags sideways by up to 60% of the control's width either way. With a width of 200 and a draw of
// 0.5 the reach is 100, so over 10 frames the pointer moves 10 pixels per frame and lets go in
// frame 11.
void ChaosPlayer::drag(const ScreenControl& c, std::int64_t frames) {
    engine::Vec2 at = centre_of(c);
    plan(0, Event::pointer(Kind::PointerMove, at));
    plan(0, Event::pointer(Kind::PointerDown, at));
    const float reach = std::round(c.rect.width * static_cast<float>(between(-0.6, 0.6)));
    for (std::int64_t f = 1; f <= frames; ++f) {
        const float x =
            at.x + std::round(reach * static_cast<float>(f) / static_cast<float>(frames));
        plan(f, Event::pointer(Kind::PointerMove, {x, at.y}));
    }
    plan(frames + 1, Event::pointer(Kind::PointerUp, {at.x + reach, at.y}));
}

// Both times count from the current frame: frames 10 and after 5 press at 5 and release at 15.
void ChaosPlayer::key(const std::string& name, std::int64_t frames, std::int64_t after) {
    plan(after, Event::key_event(name, true));
    plan(after + frames, Event::key_event(name, false));
}

// Only the last kActionsKept lines are kept, while actions_done_ goes on counting all of them.
void ChaosPlayer::note(engine::World& world, const std::string& action) {
    char when[32];
    std::snprintf(when, sizeof when, "%.2f s", world.time().unscaled_time());
    actions_.push_back(std::string(when) + " " + world.scenes().active_name() + ": " + action);
    if (actions_.size() > kActionsKept) actions_.pop_front();
    ++actions_done_;
    if (!quiet_) std::printf("chaos: %s\n", actions_.back().c_str());
}

// Tries one thing per call, so that its effect shows before the next. Names already in tried_ are
// skipped, which means that a control appearing later is still tapped, even after Esc.
void ChaosPlayer::probe(engine::World& world, const std::vector<ScreenControl>& controls) {
    for (const ScreenControl& c : controls) {
        if (c.name == kQuitsTheGame || tried_.count(c.name)) continue;
        tried_.insert(c.name);
        tap(c, 1);
        note(world, "tap " + c.name + " (looking for a way on)");
        return;
    }
    if (!tried_back_) {
        tried_back_ = true;
        key("Escape", 1);
        checks_.pressed_back(world, controls);
        note(world, "Esc (looking for a way on)");
        return;
    }
    // Reached only when every name on screen has been tapped and Esc pressed, all within the same
    // freeze.
    std::string pressed;
    for (const std::string& n : tried_) pressed += (pressed.empty() ? "" : ", ") + n;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f s", world.time().unscaled_time() - frozen_since_);
    fault_ = "stuck: the time scale has been 0 for " + std::string(text) + " on " +
             world.scenes().active_name() + ", and no control moves it on (pressed: " +
             (pressed.empty() ? std::string("none on screen") : pressed) + "; and Esc)";
}

// One roll from 0 to 99 picks the action: below 48 a control, below 58 a drive, below 70 held
// keys, below 78 a short key, below 90 Esc, and otherwise a wait. With nothing to press, the low
// rolls fall through to the drive, and to held keys if no drive can start.
void ChaosPlayer::act(engine::World& world, engine::Vec2 /*window*/,
                      const std::vector<ScreenControl>& controls) {
    std::vector<const ScreenControl*> pressable;
    for (const ScreenControl& c : controls) {
        if (c.name != kQuitsTheGame) pressable.push_back(&c);
    }
    next_action_ = frame_ + frames_of(between(0.2, 3.0));
    const std::uint64_t roll = below(100);
    if (!pressable.empty() && roll < 48) {
        const ScreenControl& c = *pressable[below(pressable.size())];
        // The same roll also picks the gesture. A field takes text below 30 and is otherwise
        // handled like a button, a dial is always dragged, and a button is tapped below 36, tapped
        // twice below 42 and held from there on.
        if (c.field && roll < 30) {
            // A name now and then an empty text, or one far too long for the label.
            static constexpr const char* kTexts[] = {"Chaos", "", "Ana Lucía",
                                                     "A name much longer than any label holds"};
            const std::string text =
                std::string(kTexts[below(std::size(kTexts))]) + std::to_string(below(100));
            tap(c, 1);
            // The tap is released in frame 1, so the text arrives in frame 2, after the field has
            // had its click.
            plan(2, Event::typed(c.name, text));
            note(world, "type '" + text + "' into " + c.name);
        } else if (c.dial) {
            const std::int64_t frames = frames_of(between(0.3, 3.0));
            drag(c, frames);
            note(world, "turn " + c.name);
        } else if (roll < 36) {
            tap(c, 1);
            note(world, "tap " + c.name);
        } else if (roll < 42) {
            tap(c, 2);
            note(world, "tap twice " + c.name);
        } else {
            const std::int64_t frames = frames_of(between(0.5, 5.0));
            hold(c, frames);
            note(world, "hold " + c.name + " for " + std::to_string(frames) + " frames");
        }
        return;
    }
    // A drive already under way is not restarted, and none begins unless the driver has keys for
    // the present spot.
    if (roll < 58 && drive_until_ < 0 && driver_.keys(world)) {
        const double seconds = between(20.0, 120.0);
        drive_until_ = frame_ + frames_of(seconds);
        note(world, "drive the road for " + std::to_string(static_cast<int>(seconds)) + " s");
        return;
    }
    if (roll < 70) {
        const std::string drive = kDrivingKeys[below(std::size(kDrivingKeys))];
        const std::int64_t frames = frames_of(between(0.5, 8.0));
        key(drive, frames);
        std::string what = "hold " + drive;
        if (below(2) == 0) {
            const std::string steer = kSteeringKeys[below(std::size(kSteeringKeys))];
            // Steering starts somewhere within the hold of the driving key, but has its own length
            // and may outlast it.
            const std::int64_t after =
                static_cast<std::int64_t>(below(static_cast<std::uint64_t>(frames)));
            key(steer, frames_of(between(0.2, 2.0)), after);
            what += " and " + steer;
        }
        note(world, what + " for " + std::to_string(frames) + " frames");
        return;
    }
    if (roll < 78) {
        const std::string k = kShortKeys[below(std::size(kShortKeys))];
        key(k, 2);
        note(world, "press " + k);
        return;
    }
    if (roll < 90) {
        key("Escape", 2);
        checks_.pressed_back(world, controls);
        // The screen's answer is judged before the next action can change it.
        next_action_ = std::max(next_action_, frame_ + frames_of(ChaosChecks::kBackPatience + 0.1));
        note(world, "Esc");
        return;
    }
    // Replaces the shorter delay drawn at the top, giving the game time to run undisturbed.
    next_action_ = frame_ + frames_of(between(3.0, 20.0));
    note(world, "wait");
}

// Tests the centre because that is where taps land. take_turn() gives the checks the unfiltered
// list, since a covered control is just what control_under_ad() looks for.
std::vector<ScreenControl> ChaosPlayer::pressable(engine::World& world, engine::Vec2 window,
                                                  const std::vector<ScreenControl>& all) {
    // What a player can press: not what an ad covers.
    std::vector<ScreenControl> controls;
    const std::vector<engine::Rect> ads = ad_rects(world, window);
    for (const ScreenControl& c : all) {
        const engine::Vec2 p = centre_of(c);
        if (std::none_of(ads.begin(), ads.end(),
                         [&](const engine::Rect& r) { return r.contains(p); }))
            controls.push_back(c);
    }
    return controls;
}

void ChaosPlayer::play_frozen(engine::World& world, engine::Vec2 window,
                              const std::vector<ScreenControl>& controls) {
    const double now = world.time().unscaled_time();
    // A scene switch during a freeze starts the search afresh, as the names tried so far belong to
    // the old screen.
    if (frozen_since_ < 0 || frozen_switches_ != world.scenes().switch_count()) {
        frozen_since_ = now;
        frozen_switches_ = world.scenes().switch_count();
        tried_.clear();
        tried_back_ = false;
    }
    // This limit holds even if the probing keeps finding new controls to tap, so a freeze cannot
    // go on forever.
    if (now - frozen_since_ >= kFrozenLimit) {
        fault_ = "stuck: the time scale has been 0 for " +
                 std::to_string(static_cast<int>(now - frozen_since_)) + " s on " +
                 world.scenes().active_name();
        return;
    }
    // Ordinary random play gets the first stretch of a freeze and may well end it; the systematic
    // search comes after, one try every 2 seconds.
    if (now - frozen_since_ < kProbeAfter) {
        act(world, window, controls);
        return;
    }
    probe(world, controls);
    next_action_ = frame_ + frames_of(2.0);
}

void ChaosPlayer::take_turn(engine::World& world, engine::Vec2 window) {
    const std::vector<ScreenControl> all = reachable_controls(world, window);
    // Judged before anything new is planned, so a fault is put down to the actions already noted.
    if (auto f = checks_.after_frame(world, window, all)) {
        fault_ = std::move(f);
        return;
    }
    const std::vector<ScreenControl> controls = pressable(world, window, all);
    if (frozen(world)) {
        play_frozen(world, window, controls);
        return;
    }
    // Time is running or has an accepted reason to stand still, so the next freeze starts its own
    // clock and list of tried controls.
    frozen_since_ = -1;
    act(world, window, controls);
}

std::vector<desktop::InputEvent> ChaosPlayer::inject(engine::World& world, engine::Vec2 window) {
    ++frame_;
    if (fault_) return {};
    if (frame_ >= next_action_) take_turn(world, window);
    // The turn itself may have found the fault; returning here holds back everything still
    // planned.
    if (fault_) return {};
    if (drive_until_ >= 0) drive(world);
    // Planned events in the order they were planned, for this frame.
    std::stable_sort(planned_.begin(), planned_.end(),
                     [](const Planned& a, const Planned& b) { return a.frame < b.frame; });
    std::vector<Event> out;
    auto due = planned_.begin();
    while (due != planned_.end() && due->frame <= frame_) out.push_back((due++)->event);
    // After the sort the due events are all at the front, so this removes exactly the ones just
    // handed out. The sort is stable because events of one frame, such as a move and a press, must
    // keep their order.
    planned_.erase(planned_.begin(), due);
    return out;
}

}  // namespace autoplay

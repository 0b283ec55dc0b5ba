/*
 * Judges the state of the game and returns one line of text for the first broken rule, or nothing.
 * The save, ad and bus checks look at the present moment only. The Esc and no-control checks need
 * memory: pressed_back() stores the screen Esc was pressed on, and later after_frame() calls
 * compare it with what is shown. Times are in unscaled game time, so the waits keep running while
 * the time scale is 0.
 */
#include "app/autoplay/chaos_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ads_sdk/mobile_ads.h"
#include "engine/object.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world.h"
#include "game/common/level_events.h"
#include "vehicle/player_input.h"
#include "vehicle/vehicle_controller.h"

namespace autoplay {

namespace {

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// A consent form counts as an ad: both take over the screen, so the checks that ask this hold
// back. A world without the ads SDK has no ad up.
bool ad_up(engine::World& world) {
    const ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    return sdk && (sdk->full_screen_ad() || sdk->consent_form_showing());
}

// Sorting and dropping duplicates makes the text depend on which names are present, not on their
// order or number: Play, Back, Play gives "Back, Play". Without this a mere reordering would look
// like a new screen.
std::string names_of(const std::vector<ScreenControl>& controls) {
    std::vector<std::string> names;
    names.reserve(controls.size());
    for (const ScreenControl& c : controls) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? std::string("none") : out;
}

kit::LevelEvents* level_of(engine::World& world) {
    engine::Object* o = world.find_object("GameController");
    return o ? o->get_component<kit::LevelEvents>() : nullptr;
}

}  // namespace

bool is_menu_scene(const std::string& scene) {
    return scene == "Main" || scene == "MainMenuScene" || scene == "ModeSelectionBus" ||
           scene == "Modes_Selection" || scene == "main menu";
}

std::string ChaosChecks::screen_signature(engine::World& world,
                                          const std::vector<ScreenControl>& controls) {
    return world.scenes().active_name() + ": " + names_of(controls);
}

// A missing path or file passes, since there is nothing to load yet. The file is read in binary
// mode so that the decoder gets the bytes exactly as they are on disk.
std::optional<std::string> ChaosChecks::save_loads(engine::World& world) {
    const std::filesystem::path& path = world.prefs().path();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const engine::PrefsDecodeResult r = engine::decode_prefs_file(bytes.str());
    if (r.ok()) return std::nullopt;
    return "the save on disk (" + path.string() + ") does not load: " + r.error;
}

// This compares whole rectangles, while ChaosPlayer::pressable() asks only about a control's
// centre. A banner over a button's edge is therefore reported here even though the button could
// still be tapped.
std::optional<std::string> ChaosChecks::control_under_ad(
    engine::World& world, engine::Vec2 window, const std::vector<ScreenControl>& controls) {
    if (ad_up(world)) return std::nullopt;  // a full-screen ad covers everything by design
    for (const engine::Rect& ad : ad_rects(world, window)) {
        for (const ScreenControl& c : controls) {
            if (overlaps(c.rect, ad)) return "the control '" + c.name + "' lies under an ad banner";
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChaosChecks::bus_driven_while_held(engine::World& world) {
    kit::LevelEvents* level = level_of(world);
    if (!level || level->driving() || world.time().time_scale() <= 0) return std::nullopt;
    const float forward = world.input().axis(vehicle::PlayerInput::kThrottleAxis);
    if (std::fabs(forward) < 0.5f) return std::nullopt;
    const auto* bus = level->bus().get_component<vehicle::VehicleController>();
    if (!bus || !bus->is_active_and_enabled()) return std::nullopt;
    const bool pushed = forward > 0 ? bus->throttle() >= 0.5f : bus->brake() >= 0.5f;
    if (!pushed) return std::nullopt;
    return std::string("the player's ") + (forward > 0 ? "throttle" : "brake") +
           " drives the bus while the level holds it (its controls are not the player's: "
           "an introduction, a hold, a finish or a panel)";
}

// Relies on signature_since_, so after_frame() must have seen this screen first. If it was first
// seen at 10.0 s, Esc at 10.6 s is not judged and Esc at 11.0 s is. While one Esc is still waiting
// for its answer, another does not restart the wait.
void ChaosChecks::pressed_back(engine::World& world, const std::vector<ScreenControl>& controls) {
    const double now = world.time().unscaled_time();
    const std::string scene = world.scenes().active_name();
    // Only a settled menu screen: a panel that is still opening may let Esc pass.
    if (!is_menu_scene(scene) || ad_up(world) || now - signature_since_ < 1.0 || back_from_) return;
    // A screen with nothing to press (a cover, a splash) has nothing to go back
    // from, and a form waiting for the player's text (a new player's name) needs
    // no way back: Esc there would throw the typing away.
    if (controls.empty() || std::any_of(controls.begin(), controls.end(),
                                        [](const ScreenControl& c) { return c.field; }))
        return;
    back_from_ = screen_signature(world, controls);
    back_at_ = now;
}

// A changed signature or an ad counts as an answer and ends the wait. For Esc at 20.0 s, the same
// screen is tolerated until 21.5 s and reported from then on.
std::optional<std::string> ChaosChecks::back_led_somewhere(
    engine::World& world, const std::vector<ScreenControl>& controls) {
    if (!back_from_) return std::nullopt;
    const double now = world.time().unscaled_time();
    if (screen_signature(world, controls) != *back_from_ || ad_up(world)) {
        back_from_.reset();
        return std::nullopt;
    }
    if (now - back_at_ < kBackPatience) return std::nullopt;
    const std::string was = *back_from_;
    back_from_.reset();
    return "Esc did nothing on " + was + " (a menu screen needs its way back)";
}

// -1 means that no wait is running. A control, an ad or a paused app sets it back, so the 90
// seconds must pass without a break: a wait begun at 30 s is reported from 120 s.
std::optional<std::string> ChaosChecks::controls_somewhere(
    engine::World& world, const std::vector<ScreenControl>& controls) {
    const double now = world.time().unscaled_time();
    if (!controls.empty() || ad_up(world) || world.app_paused()) {
        no_controls_since_ = -1;
        return std::nullopt;
    }
    if (no_controls_since_ < 0) no_controls_since_ = now;
    if (now - no_controls_since_ < kNoControlLimit) return std::nullopt;
    return "no control on screen for " + seconds(now - no_controls_since_) + " on " +
           world.scenes().active_name() + " (time scale " +
           std::to_string(world.time().time_scale()).substr(0, 4) + ")";
}

std::optional<std::string> ChaosChecks::after_frame(engine::World& world, engine::Vec2 window,
                                                    const std::vector<ScreenControl>& controls) {
    const double now = world.time().unscaled_time();
    // A new scene answers a pending Esc and gets a fresh no-control limit, so both are cleared
    // before the checks run.
    if (world.scenes().switch_count() != switches_seen_) {
        switches_seen_ = world.scenes().switch_count();
        no_controls_since_ = -1;
        back_from_.reset();
    }
    const std::string signature = screen_signature(world, controls);
    // Updated ahead of the checks, so that an early return below cannot leave an old time for
    // pressed_back() to measure from.
    if (signature != last_signature_) {
        last_signature_ = signature;
        signature_since_ = now;
    }
    if (auto f = save_loads(world)) return f;
    if (auto f = control_under_ad(world, window, controls)) return f;
    if (auto f = bus_driven_while_held(world)) return f;
    if (auto f = back_led_somewhere(world, controls)) return f;
    return controls_somewhere(world, controls);
}

}  // namespace autoplay

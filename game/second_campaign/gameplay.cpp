/*
 * Runs one level of a scene that holds them all. The start shows the level's objects and bus and
 * runs its introduction as a sequence; the sequence's end and a skip both lead to
 * after_introduction, which brings up the HUD and the level's own objects. Results, pause and
 * leaving share a pattern: a guard of the base class must agree first, then a sequence goes
 * through the ad break before the panel changes or the scene is left. The level number indexes the
 * per-level arrays directly, so those need an entry for each level played.
 */
#include "game/second_campaign/gameplay.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/ad_break.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"
#include "game/common/services.h"
#include "game/services/cross_scene.h"
#include "game/services/saved_keys.h"
#include "vehicle/mobile_input_mode.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {

// Handed to every ad break here: complete, failed, pause and leaving.
constexpr double kAfterInterstitial = 3.0;

constexpr double kLevel0Message = 1.0;
// Taken from the total, so changing the message's length keeps the whole introduction at
// kIntroSeconds[0].
constexpr double kLevel0Flight = Gameplay::kIntroSeconds[0] - kLevel0Message;  // 25 s

constexpr kit::LevelRules kSchoolBus{.story = "School bus",
                                     .level_no = &cross_scene::extra_mode_level,
                                     .home_scene = "main menu",
                                     .stores_control = true};

engine::AudioSource& audio(engine::Object& o) {
    return component_of<engine::AudioSource>(o);
}

}  // namespace

Gameplay::Gameplay() : LevelController(kSchoolBus) {}

// An empty slot counts as not driving, and so does a HUD whose parent is hidden.
bool Gameplay::driving() const {
    return Asset.has(AssetAt::DrivingHud) && Asset.at(AssetAt::DrivingHud)->active_in_hierarchy();
}

void Gameplay::set_driving_camera(bool on) const {
    component_of<engine::Camera>(Asset[AssetAt::DrivingCamera]).set_enabled(on);
}

// Takes pointers because an initializer list cannot hold references; each one must be non-null.
void Gameplay::show_all(std::initializer_list<engine::Object*> objects) const {
    for (engine::Object* o : objects) show(*o);
}

// Stops every source, so callers need not know which one the level or a stop started.
void Gameplay::stop_music() const {
    for (int i = 0; i < static_cast<int>(SoundAt::Count); ++i) audio(sound[i]).stop();
}

void Gameplay::play_level_music() const {
    // Level 4 plays the shared music too here, not its own.
    audio(sound[level() == 0 ? SoundAt::Level0Music : SoundAt::Music]).play();
}

// --- 1. start and introductions --------------------------------------------------

void Gameplay::on_start() {
    time().set_time_scale(1.0f);
    const int L = level();
    show(Levels[L]);
    place_bus_at(Posstart[L]);
    set_bus_kinematic(false);
    kit::gate_player_input(player[L], *this);
    show(player[L]);
    if (L >= 0 && L <= 4) show(anim[L]);
    // Level 0 keeps the sky the scene already has.
    if (L >= 1 && L <= 4) world().render_settings().sky = skybox;
    using Intro = engine::Sequence (Gameplay::*)();
    // Indexed by the level number, so the order here must follow the levels.
    static constexpr std::array<Intro, 5> kIntros{
        &Gameplay::DelayForL0Anim, &Gameplay::DelayForL1Anim, &Gameplay::DelayForL2Anim,
        &Gameplay::DelayForL3Anim, &Gameplay::DelayForL4Anim};
    // No introduction for a number outside the five levels.
    if (L >= 0 && L < static_cast<int>(kIntros.size())) {
        // The id is kept so that a skip can stop the sequence part way.
        intro_ = start_sequence((this->*kIntros[static_cast<std::size_t>(L)])());
        // Set in after_introduction, so a level's first introduction must run to its end before a
        // skip is offered.
        if (cross_scene::school_bus_intros_seen[static_cast<std::size_t>(L)]) {
            offer_skip([this] {
                // Stopped first, or the sequence would run on and call after_introduction a second
                // time. The message panel is hidden because level 0 may be skipped in its last
                // second, while the message is up.
                stop_sequence(intro_);
                hide(panles[PanelAt::Message]);
                after_introduction();
            });
        }
    }
    kit::ads().hideAdmobBottomLeftBanner();
}

void Gameplay::SkipIntro() {
    if (!skip_) return;
    // Moved out before it runs: withdraw_skip clears the member, and the skip itself calls
    // withdraw_skip again through after_introduction, which would destroy a function still running
    // from skip_.
    const std::function<void()> skip = std::move(skip_);
    withdraw_skip();
    skip();
}

// A new offer replaces the one before. The action is stored even when the scene has no skip
// object, so SkipIntro works without it.
void Gameplay::offer_skip(std::function<void()> skip) {
    skip_ = std::move(skip);
    if (skip_intro) show(*skip_intro);
}

void Gameplay::withdraw_skip() {
    skip_ = nullptr;
    if (skip_intro) hide(*skip_intro);
}

void Gameplay::begin_introduction() const {
    set_driving_camera(false);
}

void Gameplay::end_introduction() const {
    set_driving_camera(true);
    hide(anim[level()]);
}

engine::Sequence Gameplay::DelayForL0Anim() {
    begin_introduction();
    // on_start shows this bus; it stays out of sight during the flight until after_introduction
    // moves it and shows it again.
    hide(player[level()]);
    co_await engine::wait(kLevel0Flight);
    show(panles[PanelAt::Message]);
    co_await engine::wait(kLevel0Message);
    hide(panles[PanelAt::Message]);
    after_introduction();
}

engine::Sequence Gameplay::DelayForL1Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[1]);
    after_introduction();
}

engine::Sequence Gameplay::DelayForL2Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[2]);
    after_introduction();
}

engine::Sequence Gameplay::DelayForL3Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[3]);
    after_introduction();
}

engine::Sequence Gameplay::DelayForL4Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[4]);
    after_introduction();
}

// The common end of all five introductions. The seen flag set here is what lets a later start of
// the same level offer the skip, and withdrawing the offer keeps a late press from running this
// again.
void Gameplay::after_introduction() {
    cross_scene::school_bus_intros_seen[static_cast<std::size_t>(level())] = true;
    withdraw_skip();
    end_introduction();
    switch (level()) {
        case 0:
            show_all({&Asset[AssetAt::DrivingHud], &Asset[AssetAt::Level0Objective],
                      &mansit[level()], &trfic[TrafficAt::Level0], &sound[SoundAt::Level0Music],
                      &chkpoint[level()]});
            // Level 0's bus appears where the flight ended, not at its start pose.
            place_bus_at(posmid[PosmidAt::Level0AfterIntro]);
            // Ends the hiding done in DelayForL0Anim, once the bus has been moved.
            show(player[level()]);
            break;
        case 1:
            show_all({&Asset[AssetAt::DrivingHud], &sound[SoundAt::Music], &mansit[level()],
                      &trfic[TrafficAt::Level1], &chkpoint[level()]});
            break;
        case 2:
            // Its checkpoints and music come with the "mid3" stop.
            show_all({&Asset[AssetAt::DrivingHud], &mansit[level()]});
            break;
        case 3:
            show_all(
                {&Asset[AssetAt::DrivingHud], &sound[SoundAt::Music], &standman[StopAt::Mid4]});
            // Swaps one piece of the scene for another: this goes as Level3Shown comes in below.
            hide(Asset[AssetAt::Level3Hidden]);
            show_all({&Asset[AssetAt::Level3Shown], &chkpoint[level()], &mansit[level()]});
            break;
        case 4:
            show_all({&Asset[AssetAt::DrivingHud], &sound[SoundAt::Level4Music], &chkpoint[level()],
                      &mansit[level()], &trfic[TrafficAt::Level4]});
            break;
        default:
            break;
    }
}

// --- 2. results ----------------------------------------------------------------------

void Gameplay::gamecomlete() {
    // When the guard refuses, nothing below runs, so a repeated finish neither unlocks nor pays
    // again.
    if (!begin_result(kit::LevelResult::Complete)) return;
    hide(Asset[AssetAt::Level1Finish3]);
    // The level's world stays behind the result panel (hiding its root left the
    // bus on a bare plane); only the objective goes, its job done.
    hide(Asset[AssetAt::Level0Objective]);
    // A kinematic body ignores forces, so the bus stays put although game time runs on.
    set_bus_kinematic(true);
    start_sequence(com());
    show(panles[PanelAt::Wait]);
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

engine::Sequence Gameplay::com() {
    // Read before the wait, so the event names the level that was finished even if the number
    // changes during the break.
    const std::string story = story_level();
    // Saved before the break, so leaving early keeps the unlock although it loses the pay.
    SavedKeys::UnlockLevelMD(level()).set(prefs(), SavedValues::Unlocked);
    co_await kit::ad_break(kAfterInterstitial, nullptr);
    hide(panles[PanelAt::Wait]);
    show(panles[PanelAt::Complete]);
    // Paid only now: leaving the level before this point loses the payment.
    SavedKeys::TotalCash.add(prefs(), kCompletePay);
    kit::game_event("level complete: " + story);
}

void Gameplay::fail1() {
    if (!begin_result(kit::LevelResult::Failed)) return;
    hide(Asset[AssetAt::Level0Objective]);
    // Completion leaves the music playing; a failure silences it.
    stop_music();
    set_bus_kinematic(true);
    show(panles[PanelAt::Wait]);
    start_sequence(delay_Fail1());
    kit::ads().showAdMobRectangleBannerBottomLeft();
    kit::game_event("level event: left the road in " + story_level());
}

// Not a coroutine itself: it returns the ad break's own sequence, and the callback swaps the wait
// panel for the failed one.
engine::Sequence Gameplay::delay_Fail1() {
    return kit::ad_break(kAfterInterstitial, [this] {
        show(panles[PanelAt::Failed]);
        hide(panles[PanelAt::Wait]);
    });
}

// --- 3. pause ---------------------------------------------------------------------------

void Gameplay::gmpuse() {
    // The result is checked first: begin_transition would otherwise be taken by a pause that is
    // then refused, with nothing here to end it.
    if (result_begun() || !begin_transition()) return;
    stop_music();
    set_bus_kinematic(true);
    start_sequence(Pause());
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

engine::Sequence Gameplay::Pause() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(panles[PanelAt::Wait]);
        show(panles[PanelAt::Pause]);
        end_transition();  // the pause panel's buttons start the next transition
    });
}

// Undoes gmpuse. It lifts only the kinematic hold and leaves the drag alone, so a bus that a stop
// was holding by drag before the pause is still held.
void Gameplay::resume() {
    play_level_music();
    set_bus_kinematic(false);
    hide(panles[PanelAt::Pause]);
    kit::ads().hideAdmobBottomLeftBanner();
}

// --- 4. leaving ----------------------------------------------------------------------------

void Gameplay::Next() {
    if (begin_transition()) start_sequence(Delay_Next());
}

void Gameplay::Restart() {
    if (begin_transition_unfreezing()) start_sequence(Delay_Restart());
}

void Gameplay::home() {
    if (begin_transition_unfreezing()) start_sequence(delay_HOme());
}

engine::Sequence Gameplay::leave_after_break(kit::Leave where) {
    // The destination is captured by value because the callback runs after this function has
    // returned.
    return kit::ad_break(kAfterInterstitial, [this, where] {
        // Going home starts no level music; next and restart do, just before leaving.
        if (where != kit::Leave::Home) play_level_music();
        leave(where);
    });
}

engine::Sequence Gameplay::Delay_Next() {
    return leave_after_break(kit::Leave::Next);
}

engine::Sequence Gameplay::Delay_Restart() {
    return leave_after_break(kit::Leave::Restart);
}

engine::Sequence Gameplay::delay_HOme() {
    return leave_after_break(kit::Leave::Home);
}

// --- 5. HUD ------------------------------------------------------------------------------------

void Gameplay::BrakeDown() {
    set_bus_drag(kBrakeDrag);
}

// The exact float comparison relies on the body returning the drag as it was set. A press sets
// 0.19 and its release finds 0.19 and sets 0.01; with another value there, the release changes
// nothing.
void Gameplay::BrakeUp() {
    // A release answers its press even after the HUD went away under the finger;
    // a stop that has held the bus since (its drag) keeps it.
    if (bus_body().drag() == kBrakeDrag) set_bus_drag(kDriveDrag);
}

void Gameplay::tilt() {
    // Stored as well as applied, so the choice outlasts this scene.
    SavedKeys::MyControl.set(prefs(), SavedValues::Tilt);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::Tilt);
}

void Gameplay::ChangeVolume() {
    // Turns down the listener, not the sources, so their own volumes stay as they are for
    // ChangeVolume1 to bring back.
    world().audio().listener_volume = 0.01f;
}

void Gameplay::ChangeVolume1() {
    world().audio().listener_volume = 1.0f;
}

// --- scene validation ----------------------------------------------------------------------------

std::vector<std::string> Gameplay::validate(std::size_t level_count) const {
    // Problems are collected rather than stopping at the first, so one run lists them all. An
    // empty result means none was found; the optional skip_intro is not checked.
    std::vector<std::string> problems;
    for (const kit::ObjectArray* a :
         {&player, &Levels, &anim, &Posstart, &parking, &mansit, &chkpoint})
        a->require(problems, level_count);
    // These arrays are indexed by enum, so their required size comes from the enum and not from
    // the level count.
    Asset.require<AssetAt>(problems);
    posmid.require<PosmidAt>(problems);
    standman.require<StopAt>(problems);
    upman.require<StopAt>(problems);
    sound.require<SoundAt>(problems);
    door.require<DoorAt>(problems);
    trfic.require<TrafficAt>(problems);
    panles.require<PanelAt>(problems);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Empty entries are passed over here; this looks at filled ones that lack the component
        // the music code fetches.
        if (sound.at(i) && !sound.at(i)->get_component<engine::AudioSource>())
            problems.push_back("sound[" + std::to_string(i) + "] has no audio source");
    }
    // The middle entry is not used, so it is left out.
    for (DoorAt d : {DoorAt::Level0, DoorAt::Level4}) {
        if (door.has(d) && !door.at(d)->get_component_in_children<engine::Animator>(true))
            problems.push_back("door[" + std::to_string(static_cast<int>(d)) + "] has no animator");
    }
    for (const auto& bus : player) {
        // Holding, braking and releasing the bus all act on this body.
        if (bus && !bus->get_component<engine::RigidBody>())
            problems.push_back("a bus of player has no rigid body");
    }
    // The message's index 0 stands for DrivingCamera, so it must change if that enumerator moves.
    if (Asset.has(AssetAt::DrivingCamera) &&
        !Asset.at(AssetAt::DrivingCamera)->get_component<engine::Camera>())
        problems.push_back("Asset[0] holds no camera");
    if (!Horn) problems.push_back("Horn is not set");
    if (!skybox) problems.push_back("skybox is not set");
    return problems;
}

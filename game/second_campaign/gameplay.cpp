#include "game/second_campaign/gameplay.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene_manager.h"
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

constexpr double kAfterInterstitial = 3.0;
constexpr const char* kHomeScene = "main menu";
constexpr const char* kStoryName = "School bus";

constexpr double kLevel0Message = 1.0;
constexpr double kLevel0Flight = Gameplay::kIntroSeconds[0] - kLevel0Message;  // 25 s

engine::AudioSource& audio(engine::Object& o) {
    return component_of<engine::AudioSource>(o);
}

}  // namespace

int Gameplay::level() const {
    return cross_scene::extra_mode_level;
}

bool Gameplay::driving() const {
    return Asset.size() > 1 && Asset.at(1) && Asset.at(1)->active_in_hierarchy();
}

void Gameplay::set_driving_camera(bool on) const {
    component_of<engine::Camera>(Asset[0]).set_enabled(on);
}

void Gameplay::move_bus_to(const engine::Object& pose) const {
    engine::Object& bus = player[level()];
    bus.transform().set_position(pose.transform().position());
    bus.transform().set_rotation(pose.transform().rotation());
}

void Gameplay::set_kinematic(bool kinematic) const {
    component_of<engine::RigidBody>(player[level()]).set_kinematic(kinematic);
}

void Gameplay::stop_music() const {
    for (int i = 0; i < 3; ++i) audio(sound[i]).stop();
}

void Gameplay::play_level_music() const {
    // Level 4 plays sound[1] too here, not its own sound[2].
    audio(sound[level() == 0 ? 0 : 1]).play();
}

// --- 1. start and introductions --------------------------------------------------

void Gameplay::on_start() {
    time().set_time_scale(1.0f);
    const int L = level();
    show(Levels[L]);
    move_bus_to(Posstart[L]);
    component_of<engine::RigidBody>(player[L]).set_kinematic(false);
    kit::gate_player_input(player[L], *this);
    show(player[L]);
    if (L >= 0 && L <= 4) show(anim[L]);
    if (L >= 1 && L <= 4) world().render_settings().sky = skybox;
    switch (L) {
        case 0:
            start_sequence(DelayForL0Anim());
            break;
        case 1:
            start_sequence(DelayForL1Anim());
            break;
        case 2:
            start_sequence(DelayForL2Anim());
            break;
        case 3:
            start_sequence(DelayForL3Anim());
            break;
        case 4:
            start_sequence(DelayForL4Anim());
            break;
        default:
            break;  // no introduction for a number outside the five levels
    }
    kit::ads().hideAdmobBottomLeftBanner();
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
    hide(player[level()]);
    co_await engine::wait(kLevel0Flight);
    show(panles[3]);
    co_await engine::wait(kLevel0Message);
    hide(panles[3]);
    end_introduction();
    for (engine::Object* o :
         {&Asset[1], &Asset[2], &mansit[0], &trfic[0], &sound[0], &chkpoint[level()]})
        show(*o);
    // Level 0's bus appears where the flight ended, not at its start pose.
    move_bus_to(posmid[0]);
    show(player[level()]);
}

engine::Sequence Gameplay::DelayForL1Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[1]);
    end_introduction();
    for (engine::Object* o : {&Asset[1], &sound[1], &mansit[1], &trfic[1], &chkpoint[level()]})
        show(*o);
}

engine::Sequence Gameplay::DelayForL2Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[2]);
    end_introduction();
    // Its checkpoints and music come with the "mid3" stop.
    show(Asset[1]);
    show(mansit[2]);
}

engine::Sequence Gameplay::DelayForL3Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[3]);
    end_introduction();
    show(Asset[1]);
    show(sound[1]);
    show(standman[2]);
    hide(Asset[9]);
    for (engine::Object* o : {&Asset[10], &chkpoint[level()], &mansit[3]}) show(*o);
}

engine::Sequence Gameplay::DelayForL4Anim() {
    begin_introduction();
    co_await engine::wait(kIntroSeconds[4]);
    end_introduction();
    for (engine::Object* o : {&Asset[1], &sound[2], &chkpoint[level()], &mansit[4], &trfic[3]})
        show(*o);
}

// --- 2. results ----------------------------------------------------------------------

void Gameplay::gamecomlete() {
    if (result_ != Result::None) return;
    result_ = Result::Complete;
    hide(Asset[5]);
    hide(Levels[level()]);
    set_kinematic(true);
    start_sequence(com());
    show(panles[6]);
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

engine::Sequence Gameplay::com() {
    const int L = level();
    SavedKeys::UnlockLevelMD(L).set(prefs(), SavedValues::Unlocked);
    co_await engine::wait(kit::kBeforeInterstitial);
    kit::ads().showAdmobInterstitial();
    co_await engine::wait(kAfterInterstitial);
    hide(panles[6]);
    show(panles[1]);
    // Paid only now: leaving the level before this point loses the payment.
    SavedKeys::TotalCash.add(prefs(), kCompletePay);
    kit::game_event(std::string("level complete: ") + kStoryName + " level " +
                    std::to_string(L + 1));
}

void Gameplay::fail1() {
    if (result_ != Result::None) return;
    result_ = Result::Failed;
    stop_music();
    set_kinematic(true);
    show(panles[6]);
    start_sequence(delay_Fail1());
    kit::ads().showAdMobRectangleBannerBottomLeft();
    kit::game_event(std::string("level event: left the road in ") + kStoryName + " level " +
                    std::to_string(level() + 1));
}

engine::Sequence Gameplay::delay_Fail1() {
    return kit::ad_break(kAfterInterstitial, [this] {
        show(panles[2]);
        hide(panles[6]);
    });
}

// --- 3. pause ---------------------------------------------------------------------------

void Gameplay::gmpuse() {
    if (result_ != Result::None || !begin_leaving()) return;
    stop_music();
    set_kinematic(true);
    start_sequence(Pause());
    show(panles[6]);
    kit::ads().showAdMobRectangleBannerBottomLeft();
}

engine::Sequence Gameplay::Pause() {
    return kit::ad_break(kAfterInterstitial, [this] {
        hide(panles[6]);
        show(panles[4]);
        leaving_.release();  // the pause panel's buttons start the next transition
    });
}

void Gameplay::resume() {
    play_level_music();
    set_kinematic(false);
    hide(panles[4]);
    kit::ads().hideAdmobBottomLeftBanner();
}

// --- 4. leaving ----------------------------------------------------------------------------

bool Gameplay::begin_leaving() {
    return leaving_.begin();
}

void Gameplay::Next() {
    if (!begin_leaving()) return;
    show(panles[6]);
    start_sequence(Delay_Next());
}

void Gameplay::Restart() {
    if (!begin_leaving()) return;
    time().set_time_scale(1.0f);
    show(panles[6]);
    start_sequence(Delay_Restart());
}

void Gameplay::home() {
    if (!begin_leaving()) return;
    time().set_time_scale(1.0f);
    show(panles[6]);
    start_sequence(delay_HOme());
}

engine::Sequence Gameplay::Delay_Next() {
    return kit::ad_break(kAfterInterstitial, [this] {
        play_level_music();
        if (level() < Levels.count() - 1) {
            cross_scene::extra_mode_level += 1;
            scenes().load(scenes().active_build_index());
        } else {
            scenes().load(kHomeScene);
        }
    });
}

engine::Sequence Gameplay::Delay_Restart() {
    return kit::ad_break(kAfterInterstitial, [this] {
        play_level_music();
        scenes().load(scenes().active_build_index());
    });
}

engine::Sequence Gameplay::delay_HOme() {
    return kit::ad_break(kAfterInterstitial, [this] { scenes().load(kHomeScene); });
}

// --- 5. HUD ------------------------------------------------------------------------------------

void Gameplay::BrakeDown() {
    component_of<engine::RigidBody>(player[level()]).set_drag(kBrakeDrag);
}

void Gameplay::BrakeUp() {
    // A release answers its press even after the HUD went away under the finger;
    // a stop that has held the bus since (its drag) keeps it.
    auto& body = component_of<engine::RigidBody>(player[level()]);
    if (body.drag() == kBrakeDrag) body.set_drag(kDriveDrag);
}

void Gameplay::busHorn() {
    Horn->play();
}

void Gameplay::busHornstop() {
    Horn->stop();
}

void Gameplay::Steering() {
    SavedKeys::MyControl.set(prefs(), SavedValues::SteeringWheel);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::SteeringWheel);
}

void Gameplay::Touch() {
    SavedKeys::MyControl.set(prefs(), SavedValues::TouchButtons);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::TouchButtons);
}

void Gameplay::tilt() {
    SavedKeys::MyControl.set(prefs(), SavedValues::Tilt);
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::Tilt);
}

void Gameplay::ChangeVolume() {
    world().audio().listener_volume = 0.01f;
}

void Gameplay::ChangeVolume1() {
    world().audio().listener_volume = 1.0f;
}

// --- scene validation ----------------------------------------------------------------------------

std::vector<std::string> Gameplay::validate(std::size_t level_count) const {
    std::vector<std::string> problems;
    for (const kit::ObjectArray* a :
         {&player, &Levels, &anim, &Posstart, &parking, &mansit, &chkpoint})
        a->require(problems, level_count);
    Asset.require(problems, 12);
    posmid.require(problems, 4);
    standman.require(problems, 3);
    upman.require(problems, 3);
    sound.require(problems, 3);
    door.require(problems, 3);
    trfic.require(problems, 4);
    panles.require(problems, 7);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (sound.at(i) && !sound.at(i)->get_component<engine::AudioSource>())
            problems.push_back("sound[" + std::to_string(i) + "] has no audio source");
    }
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        if (i < door.size() && door.at(i) &&
            !door.at(i)->get_component_in_children<engine::Animator>(true))
            problems.push_back("door[" + std::to_string(i) + "] has no animator");
    }
    for (const auto& bus : player) {
        if (bus && !bus->get_component<engine::RigidBody>())
            problems.push_back("a bus of player has no rigid body");
    }
    if (Asset.size() > 0 && Asset.at(0) && !Asset.at(0)->get_component<engine::Camera>())
        problems.push_back("Asset[0] holds no camera");
    if (!Horn) problems.push_back("Horn is not set");
    if (!skybox) problems.push_back("skybox is not set");
    return problems;
}

#include "game/bus_levels/game_playe_busss.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/bus_levels/level_services.h"
#include "game/services/saved_keys.h"
#include "vehicle/mobile_input_mode.h"
#include "vehicle/vehicle_controller.h"

namespace {

int level() {
    return LevelSelectionBusSimu::LevelNo;
}
int bus_index() {
    return Garage::_index;
}

void set_camera(engine::Object& holder, bool on) {
    component_of<engine::Camera>(holder).set_enabled(on);
}

}  // namespace

const engine::InvokeTable& GamePlayeBusss::invocables() const {
    static const auto table = engine::InvokeTable::of<GamePlayeBusss>({
        {"delay1", &GamePlayeBusss::delay1},
        {"DelaY_Level1_Anim", &GamePlayeBusss::DelaY_Level1_Anim},
        {"Delay_Home", &GamePlayeBusss::Delay_Home},
        {"LoadPause", &GamePlayeBusss::LoadPause},
        {"DelayResume", &GamePlayeBusss::DelayResume},
    });
    return table;
}

engine::Object& GamePlayeBusss::bus() const {
    return element(Playerbus, "Playerbus", bus_index());
}

void GamePlayeBusss::set_engine_sound_volume(float volume) {
    component_of<vehicle::VehicleController>(bus()).set_engine_sound_volume(volume);
}

void GamePlayeBusss::apply_stored_volumes() {
    if (SoundManager* sm = sound_manager()) {
        sm->music_source().set_volume(SavedKeys::MY_music.get(prefs()));
    }
    set_engine_sound_volume(SavedKeys::MY_Sound.get(prefs()));
}

// --- level start -------------------------------------------------------------

void GamePlayeBusss::on_start() {
    time().set_time_scale(1.0f);
    if (SoundManager* sm = sound_manager()) sm->PlaymenuSoundoff();
    Bg_Music_New->play();
    invoke("delay1", 3.0);
    show(element(Panels, "Panels", 3));
    engine::Object& b = bus();
    b.transform().set_pose_from(element(Pos_Start, "Pos_Start", level()).transform());
    show(b.child(2));
}

void GamePlayeBusss::on_update() {
    if (volum_SM) apply_stored_volumes();
}

void GamePlayeBusss::delay1() {
    hide(element(Panels, "Panels", 3));
    hide(element(AssetsBus, "AssetsBus", 10));
    show(bus());
    if (level() != 0) {
        apply_stored_volumes();
        hide(element(AssetsBus, "AssetsBus", 6));
        show(element(Passn_UP_Dummy, "Passn_UP_Dummy", 0));
        show(element(LevelsBus, "LevelsBus", level()));
        element(AssetsBus, "AssetsBus", 0)
            .transform()
            .set_pose_from(
                element(Pos_point_PassngrUp, "Pos_point_PassngrUp", level()).transform());
        start_sequence(DelaystartCam());
    } else {
        hide(bus().child(2));
        hide(element(AssetsBus, "AssetsBus", 11));
        show(element(AssetsBus, "AssetsBus", 10));
        show(element(LevelsBus, "LevelsBus", 0));
        invoke("DelaY_Level1_Anim", 10.0);
    }
    if (AdsManager* a = ads()) a->hideAdmobBottomLeftBanner();
}

engine::Sequence GamePlayeBusss::DelaystartCam() {
    co_await engine::wait(4.0);
    start_level_view();
}

void GamePlayeBusss::start_level_view() {
    set_camera(element(AssetsBus, "AssetsBus", 8), true);
    hide(bus().child(2));
    show(element(AssetsBus, "AssetsBus", 9));
}

void GamePlayeBusss::DelaY_Level1_Anim() {
    show(bus());
    apply_stored_volumes();
    hide(element(AssetsBus, "AssetsBus", 6));
    show(element(Passn_UP_Dummy, "Passn_UP_Dummy", 0));
    show(element(LevelsBus, "LevelsBus", level()));
    start_level_view();
    element(AssetsBus, "AssetsBus", 0)
        .transform()
        .set_pose_from(element(Pos_point_PassngrUp, "Pos_point_PassngrUp", level()).transform());
}

// --- boarding ----------------------------------------------------------------

void GamePlayeBusss::passerngersUP() {
    set_camera(element(AssetsBus, "AssetsBus", 8), false);
    component_of<engine::Animator>(element(Door_Bus, "Door_Bus", bus_index()))
        .set_bool("open", true);
    show(element(AssetsBus, "AssetsBus", 0).child(1));
    hide(element(Passn_UP_Dummy, "Passn_UP_Dummy", 0));
    show(element(PassengerUp, "PassengerUp", bus_index()));
    start_sequence(DelayPassengerss());
}

engine::Sequence GamePlayeBusss::DelayPassengerss() {
    co_await engine::wait(9.0);
    engine::Object& door = element(Door_Bus, "Door_Bus", bus_index());
    show(door.child(0));
    auto& animator = component_of<engine::Animator>(door);
    animator.set_bool("open", false);
    animator.set_bool("doorclose", true);
    set_camera(element(AssetsBus, "AssetsBus", 8), true);
    show(element(Char_Sit, "Char_Sit", bus_index()));
    co_await engine::wait(2.0);
    component_of<engine::Animator>(element(Door_Bus, "Door_Bus", bus_index()))
        .set_bool("doorclose", false);
}

// --- completion ----------------------------------------------------------------

void GamePlayeBusss::GameCompleteBS() {
    engine::PrefsStore& store = prefs();
    SavedKeys::TotalCash.add(store, 500);
    SavedKeys::TotalCash_Diomnd.add(store, 100);
    SavedKeys::TotalCash_Purple.add(store, 100);
    SavedKeys::UnlockLevel(level()).set(store, SavedValues::Unlocked);
    show(element(Panels, "Panels", 1));
    time().set_time_scale(0.0f);
    if (SavedKeys::Total_Mode_Complt_M2.get(store) < 100)
        SavedKeys::Total_Mode_Complt_M2.add(store, 10);
    const float fill = SavedKeys::fillM1.get(store);
    if (fill < 1.1f) SavedKeys::fillM1.set(store, fill + 0.1f);
    if (AdsManager* a = ads()) a->showAdMobRectangleBannerBottomLeft();
    engine::log_line("level complete: Mode 1 level " + std::to_string(level() + 1));
}

// --- the ad transition and the buttons ----------------------------------------

bool GamePlayeBusss::begin_transition() {
    if (!guard_.begin()) return false;
    show(*Before_Loading);
    return true;
}

void GamePlayeBusss::hide_level_banners() {
    if (AdsManager* a = ads()) {
        a->hideAdmobTopBanner();
        a->hideAdmobBottomLeftBanner();
    }
}

engine::Sequence GamePlayeBusss::ad_transition(void (GamePlayeBusss::*last_step)()) {
    co_await engine::wait(1.5);
    if (AdsManager* a = ads()) a->showAdmobInterstitial();
    co_await engine::wait(0.5);
    hide(*Before_Loading);
    show(element(Panels, "Panels", 3));
    (this->*last_step)();
    if (AdsManager* a = ads()) {
        a->showAdmobAdpativeBannerTop();
        a->showAdMobRectangleBannerBottomLeft();
    }
}

engine::Sequence GamePlayeBusss::Delay_Next11() {
    return ad_transition(&GamePlayeBusss::next_level_step);
}
engine::Sequence GamePlayeBusss::Delay_Next22() {
    return ad_transition(&GamePlayeBusss::last_level_step);
}
engine::Sequence GamePlayeBusss::Delay_Replay1() {
    return ad_transition(&GamePlayeBusss::replay_step);
}
engine::Sequence GamePlayeBusss::Delay_Home1() {
    return ad_transition(&GamePlayeBusss::home_step);
}
engine::Sequence GamePlayeBusss::Delay_resume1() {
    return ad_transition(&GamePlayeBusss::resume_step);
}
engine::Sequence GamePlayeBusss::Delay_Pause1() {
    return ad_transition(&GamePlayeBusss::pause_step);
}

void GamePlayeBusss::next_level_step() {
    start_sequence(DelayNext());
    LevelSelectionBusSimu::LevelNo += 1;
}
void GamePlayeBusss::last_level_step() {
    invoke("Delay_Home", 5.0);
}
void GamePlayeBusss::replay_step() {
    start_sequence(DelayNext());
}
void GamePlayeBusss::home_step() {
    invoke("Delay_Home", 5.0);
}
void GamePlayeBusss::pause_step() {
    invoke("LoadPause", 5.0);
}
void GamePlayeBusss::resume_step() {
    invoke("DelayResume", 5.0);
}

void GamePlayeBusss::Next() {
    if (guard_.busy()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    const bool more_levels = level() < static_cast<int>(LevelsBus.size()) - 1;
    start_sequence(more_levels ? Delay_Next11() : Delay_Next22());
    hide_level_banners();
}

void GamePlayeBusss::ReplayBS() {
    if (guard_.busy()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    start_sequence(Delay_Replay1());
    hide_level_banners();
}

void GamePlayeBusss::HOMEBS() {
    if (guard_.busy()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    start_sequence(Delay_Home1());
    hide_level_banners();
}

void GamePlayeBusss::GamePuased_BUSS() {
    if (guard_.busy()) return;
    Bg_Music_New->stop();
    Bg_Music_main->play();
    begin_transition();
    start_sequence(Delay_Pause1());
    if (AdsManager* a = ads()) a->hideAdmobTopBanner();
}

void GamePlayeBusss::RESUMEBSS() {
    if (guard_.busy()) return;
    time().set_time_scale(1.0f);
    begin_transition();
    start_sequence(Delay_resume1());
    hide_level_banners();
}

engine::Sequence GamePlayeBusss::DelayNext() {
    co_await engine::wait(5.0);
    scenes().load(scenes().active_build_index());
    if (AdsManager* a = ads()) a->hideAdmobBottomLeftBanner();
}

void GamePlayeBusss::Delay_Home() {
    scenes().load("Main");
    if (AdsManager* a = ads()) a->hideAdmobBottomLeftBanner();
}

void GamePlayeBusss::LoadPause() {
    time().set_time_scale(0.0f);
    hide(element(Panels, "Panels", 3));
    show(element(Panels, "Panels", 0));
    guard_.release();  // the pause panel's buttons start the next transition
}

void GamePlayeBusss::DelayResume() {
    Bg_Music_New->play();
    Bg_Music_main->stop();
    hide(element(Panels, "Panels", 3));
    hide(element(Panels, "Panels", 0));
    if (AdsManager* a = ads()) a->hideAdmobBottomLeftBanner();
    guard_.release();
}

// --- driving controls ----------------------------------------------------------

void GamePlayeBusss::HeadLight_ON() {
    show(element(HeadLights_Me, "HeadLights_Me", bus_index()));
}
void GamePlayeBusss::HeadLight_OFF() {
    hide(element(HeadLights_Me, "HeadLights_Me", bus_index()));
}
void GamePlayeBusss::HornPlay() {
    Horn->play();
}
void GamePlayeBusss::HornPlayStop() {
    Horn->stop();
}
void GamePlayeBusss::MusicPlay() {
    world().audio().listener_volume = 1.0f;
}
void GamePlayeBusss::MusicOFF() {
    world().audio().listener_volume = 0.0f;
}

void GamePlayeBusss::Sound_ON() {
    SavedKeys::All_Sounds.set(prefs(), SavedValues::AllSoundsOn);
    SavedKeys::MY_Sound.set(prefs(), 1.0f);
    Horn->set_enabled(true);
    set_engine_sound_volume(1.0f);
}

void GamePlayeBusss::Sound_OFF() {
    SavedKeys::All_Sounds.set(prefs(), SavedValues::AllSoundsOff);
    SavedKeys::MY_Sound.set(prefs(), 0.0f);
    Horn->set_enabled(false);
    set_engine_sound_volume(0.0f);
}

void GamePlayeBusss::MusicControl() {
    SavedKeys::MY_music.set(prefs(), MusciSlider.at(0)->value());
    if (SoundManager* sm = sound_manager())
        sm->music_source().set_volume(SavedKeys::MY_music.get(prefs()));
}

void GamePlayeBusss::Sound_Game() {
    SavedKeys::MY_Sound.set(prefs(), MusciSlider.at(1)->value());
    set_engine_sound_volume(SavedKeys::MY_Sound.get(prefs()));
}

void GamePlayeBusss::Cam_PNG() {
    p += 1;
    if (p == 4) p = 0;
    for (int i = 0; i < 4; ++i) hide(element(Cam_NUMBR_PNG, "Cam_NUMBR_PNG", i));
    show(element(Cam_NUMBR_PNG, "Cam_NUMBR_PNG", p));
}

void GamePlayeBusss::Steering() {
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::SteeringWheel);
}
void GamePlayeBusss::Touch() {
    vehicle::set_mobile_input_mode(world(), vehicle::MobileInputMode::TouchButtons);
}

// --- scene validation ----------------------------------------------------------

std::vector<std::string> GamePlayeBusss::validate(std::size_t bus_count,
                                                  std::size_t level_count) const {
    std::vector<std::string> problems;
    for (const auto& [array, name] : {std::pair{&Playerbus, "Playerbus"},
                                      {&Door_Bus, "Door_Bus"},
                                      {&PassengerUp, "PassengerUp"},
                                      {&Char_Sit, "Char_Sit"},
                                      {&HeadLights_Me, "HeadLights_Me"}}) {
        require_size(problems, *array, name, bus_count);
    }
    for (const auto& [array, name] : {std::pair{&LevelsBus, "LevelsBus"},
                                      {&Pos_Start, "Pos_Start"},
                                      {&Pos_point_PassngrUp, "Pos_point_PassngrUp"},
                                      {&Pos_Bus_Pasngr_UP, "Pos_Bus_Pasngr_UP"},
                                      {&traffic, "traffic"}}) {
        require_size(problems, *array, name, level_count);
    }
    require_size(problems, Panels, "Panels", 4);
    require_size(problems, AssetsBus, "AssetsBus", 12);
    require_size(problems, Passn_UP_Dummy, "Passn_UP_Dummy", 1);
    require_size(problems, Cam_NUMBR_PNG, "Cam_NUMBR_PNG", 4);
    if (Cam_NUMBR_PNG.size() != 4) problems.push_back("Cam_NUMBR_PNG needs exactly 4 images");
    if (MusciSlider.size() < 2) problems.push_back("MusciSlider needs the music and sound sliders");
    if (!Horn || !Bg_Music_New || !Bg_Music_main) problems.push_back("an audio source is missing");
    if (!Before_Loading) problems.push_back("Before_Loading is missing");
    return problems;
}

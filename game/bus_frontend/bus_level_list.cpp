#include "game/bus_frontend/bus_level_list.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/bus_levels/level_services.h"

namespace {
constexpr double kBeforeInterstitial = 1.5;
constexpr double kAfterInterstitialToLoading = 0.5;
constexpr double kAfterInterstitialToScene = 5.0;
constexpr const char* kBackScene = "ModeSelectionBus";
}  // namespace

void BusLevelList::on_start() {
    // A level scene may have left time frozen; the hand-over's waits need it running.
    time().set_time_scale(1.0f);
    UnlockLevels();
}

void BusLevelList::UnlockLevels() {
    for (std::size_t i = 0; i < UnLockbtn.size(); ++i) {
        const int levelNo = static_cast<int>(i);
        if (mode_.unlock_key(levelNo).get(prefs()) != SavedValues::Unlocked) continue;
        component_of<engine::Button>(element(UnLockbtn, "UnLockbtn", levelNo))
            .set_interactable(true);
        hide(element(Lockbtn, "Lockbtn", levelNo));
    }
}

void BusLevelList::LevelSelect(int No) {
    *mode_.level_no = No;
    hide(*LevelPanel);
    switch (mode_.hand_over) {
        case HandOver::ThroughCover:
            show(*cover_);
            if (AdsManager* a = ads()) a->hideAdmobTopBanner();
            start_sequence(selection_sequence());
            break;
        case HandOver::LoadingPanelThenScene:
            start_sequence(selection_sequence());
            show(*LoadingPanel);
            if (AdsManager* a = ads()) a->showAdMobRectangleBannerBottomLeft();
            break;
    }
}

void BusLevelList::Back() {
    scenes().load(kBackScene);
}

engine::Sequence BusLevelList::cover_hand_over() {
    co_await engine::wait(kBeforeInterstitial);
    if (AdsManager* a = ads()) a->showAdmobInterstitial();
    co_await engine::wait(kAfterInterstitialToLoading);
    hide(*cover_);
    show(*LoadingPanel);
    if (AdsManager* a = ads()) {
        a->showAdMobRectangleBannerBottomLeft();
        a->showAdmobAdpativeBannerTop();
    }
}

engine::Sequence BusLevelList::scene_hand_over() {
    co_await engine::wait(kBeforeInterstitial);
    if (AdsManager* a = ads()) a->showAdmobInterstitial();
    co_await engine::wait(kAfterInterstitialToScene);
    scenes().load(mode_.scene);
}

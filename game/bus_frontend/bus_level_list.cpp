/*
 * Runs a level list: it opens the unlocked levels, records the chosen one and hands over to what
 * comes next. LevelSelect stores the level number first, then follows the mode's hand-over style,
 * and a sequence built on an ad break finishes the job. The two styles differ in when the loading
 * panel appears: after the break behind a cover, or at once.
 */
#include "game/bus_frontend/bus_level_list.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/common/ad_break.h"
#include "game/common/scene_array.h"
#include "game/common/services.h"

using kit::component_of;
using kit::hide;
using kit::show;

namespace {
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
        // A level without the saved Unlocked value keeps the look the scene gave it; nothing is
        // locked here.
        if (mode_.unlock_key(levelNo).get(prefs()) != SavedValues::Unlocked) continue;
        component_of<engine::Button>(UnLockbtn[levelNo]).set_interactable(true);
        hide(Lockbtn[levelNo]);
    }
}

void BusLevelList::LevelSelect(int No) {
    *mode_.level_no = No;
    hide(*LevelPanel);
    switch (mode_.hand_over) {
        case HandOver::ThroughCover:
            show(*cover_);
            kit::ads().hideAdmobTopBanner();
            start_sequence(selection_sequence());
            break;
        case HandOver::LoadingPanelThenScene:
            start_sequence(selection_sequence());
            show(*LoadingPanel);
            kit::ads().showAdMobRectangleBannerBottomLeft();
            break;
    }
}

void BusLevelList::Back() {
    scenes().load(kBackScene);
}

// Ends by swapping the cover for the loading panel and its banners; it loads no scene itself.
engine::Sequence BusLevelList::cover_hand_over() {
    return kit::ad_break(kAfterInterstitialToLoading, [this] {
        hide(*cover_);
        show(*LoadingPanel);
        kit::ads().showAdMobRectangleBannerBottomLeft();
        kit::ads().showAdmobAdpativeBannerTop();
    });
}

engine::Sequence BusLevelList::scene_hand_over() {
    return kit::ad_break(kAfterInterstitialToScene, [this] { scenes().load(mode_.scene); });
}

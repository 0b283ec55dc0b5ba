/*
 * A level list opens the buttons the saved keys allow, marks finished levels, and hands the chosen
 * level to its scene. The Mode row supplies the keys, the level number's address and the hand-over
 * style. LevelSelect() writes the number first, then starts the derived class's sequence, which is
 * expected to run one of the three hand-overs here.
 */
#include "game/common/level_list.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/common/ad_break.h"
#include "game/common/scene_array.h"
#include "game/common/services.h"
#include "game/services/level_records.h"

namespace kit {

namespace {
constexpr double kAfterInterstitialToLoading = 0.5;
constexpr double kAfterInterstitialToScene = 5.0;
// LevelSelection_2's LevelSelectBtn: its loading panel's component is already
// counting down, so its waits only hold the list while the interstitial shows.
constexpr double kWaitBeforeInterstitial = 1.0;
constexpr double kWaitAfterInterstitial = 3.0;
}  // namespace

void LevelList::on_start() {
    // A level scene may have left time frozen; the hand-over's waits need it running.
    time().set_time_scale(1.0f);
    if (mode_.clears_frame_rate) app().set_target_frame_rate(0);
    UnlockLevels();
    show_records();
}

void LevelList::show_records() {
    // Without a story name there is nothing to look records up by, so the marks stay as the scene
    // set them.
    if (!mode_.story) return;
    const LevelRecords& records = LevelRecords::of(world());
    for (std::size_t n = 0; n < finished_marks.size(); ++n) {
        const FinishedMark& m = finished_marks[n];
        if (!m.mark) continue;
        const std::optional<float> best =
            records.best_time(LevelRecords::level_name(mode_.story, static_cast<int>(n)));
        // Set both ways, so a mark left on in the scene goes off when no record exists. The time
        // text is optional.
        m.mark->set_active(best.has_value());
        if (best && m.best_time) m.best_time->set_text("Best " + LevelRecords::clock(*best));
    }
}

void LevelList::UnlockLevels() {
    for (std::size_t i = 0; i < UnLockbtn.size(); ++i) {
        const int levelNo = static_cast<int>(i);
        // This loop opens buttons but never locks one: an entry whose key is not set keeps the
        // state the scene gave it, so calling it again is harmless.
        if (mode_.unlock_key(levelNo).get(prefs()) != SavedValues::Unlocked) continue;
        component_of<engine::Button>(UnLockbtn[levelNo]).set_interactable(true);
        hide(Lockbtn[levelNo]);
        if (mode_.unlock_log_line) engine::log_line(mode_.unlock_log_line);
    }
}

void LevelList::LevelSelect(int No) {
    *mode_.level_no = No;
    hide(*LevelPanel);
    switch (mode_.hand_over) {
        case HandOver::ThroughCover:
            // The cover hides the list during the waits, and cover_hand_over() later swaps it for
            // the loading panel.
            show(*cover_);
            ads().hideAdmobTopBanner();
            start_sequence(selection_sequence());
            break;
        case HandOver::LoadingPanelThenScene:
        case HandOver::LoadingPanelThenWait:
            start_sequence(selection_sequence());
            show(*LoadingPanel);
            ads().showAdMobRectangleBannerBottomLeft();
            break;
    }
}

void LevelList::Back() {
    // Loads at once, with no ad break or cover.
    if (mode_.back_scene) scenes().load(mode_.back_scene);
}

engine::Sequence LevelList::cover_hand_over() {
    return ad_break(kAfterInterstitialToLoading, [this] {
        hide(*cover_);
        show(*LoadingPanel);
        ads().showAdMobRectangleBannerBottomLeft();
        ads().showAdmobAdpativeBannerTop();
    });
}

engine::Sequence LevelList::scene_hand_over() {
    // The scene is loaded by the sequence's last step, so the list has to stay active through both
    // waits.
    return ad_break(kAfterInterstitialToScene, [this] { scenes().load(mode_.scene); });
}

engine::Sequence LevelList::wait_hand_over() {
    // The last step is empty because the loading panel opens the scene itself.
    return ad_break(kWaitBeforeInterstitial, kWaitAfterInterstitial, {});
}

}  // namespace kit

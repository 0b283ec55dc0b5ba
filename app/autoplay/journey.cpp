/*
 * Keeps the bot's place in its plan: a phase and a count of the levels done in that phase's list.
 * level_done() moves the count on and then the phase, and next_level() reads the count that goes
 * with the phase. An everything run takes its steps from a table, the shorter story from a switch.
 */
#include "app/autoplay/journey.h"

namespace autoplay {

Journey Journey::everything() {
    Journey j(kEveryMode);
    j.every_level_ = true;
    return j;
}

int Journey::next_level() const {
    // After Mode 1 an everything run counts each list in list_next_, Mode 2 included, so
    // mode2_next_ stays 0 there.
    if (every_level_ && phase_ != Phase::Levels) return list_next_;
    switch (phase_) {
        case Phase::LastLevel:
            return 0;
        case Phase::Mode2:
            return mode2_next_;
        case Phase::Mode3:
            return list_next_;
        default:
            return next_;
    }
}

void Journey::every_level_done() {
    const struct {
        Phase phase;
        int levels;
        Phase then;
    } rows[] = {
        {Phase::Levels, kEveryMode, Phase::Mode2},
        {Phase::Mode2, kEveryMode, Phase::Mode3},
        {Phase::Mode3, kEveryMode, Phase::SchoolBus},
        {Phase::SchoolBus, kEverySchoolBus, Phase::PickUpAll},
        {Phase::PickUpAll, kEveryMode, Phase::Done},
    };
    for (const auto& r : rows) {
        if (r.phase != phase_) continue;
        // Chosen before phase_ changes below. In SchoolBus the fifth level takes list_next_ from 4
        // to 5, which is not below 5, so it returns to 0 and PickUpAll begins.
        int& next = phase_ == Phase::Levels ? next_ : list_next_;
        if (++next < r.levels) return;
        next = 0;
        list_next_ = 0;
        phase_ = r.then;
        return;
    }
}

void Journey::level_done() {
    if (every_level_) {
        every_level_done();
        return;
    }
    switch (phase_) {
        case Phase::Levels:
            if (++next_ >= levels_) phase_ = Phase::BuyBus;
            break;
        case Phase::LastLevel:
            // A mode with no levels planned is passed over: Journey(3) goes from here to
            // ExtraMode.
            phase_ = mode2_levels_ > 0   ? Phase::Mode2
                     : mode3_levels_ > 0 ? Phase::Mode3
                                         : Phase::ExtraMode;
            break;
        case Phase::Mode2:
            if (++mode2_next_ >= mode2_levels_)
                phase_ = mode3_levels_ > 0 ? Phase::Mode3 : Phase::ExtraMode;
            break;
        case Phase::Mode3:
            if (++list_next_ >= mode3_levels_) phase_ = Phase::ExtraMode;
            break;
        case Phase::ExtraMode:
            phase_ = Phase::SecondCampaign;
            break;
        case Phase::SecondCampaign:
            phase_ = Phase::PickUp;
            break;
        case Phase::PickUp:
            phase_ = Phase::LeaveSecond;
            break;
        default:
            break;
    }
}

}  // namespace autoplay

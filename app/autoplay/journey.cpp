/*
 * Moves the journey from phase to phase as levels are completed and tells which level to pick
 * next. BuyBus and LeaveSecond are left through their own calls, not through level_done().
 */
#include "app/autoplay/journey.h"

namespace autoplay {

int Journey::next_level() const {
    switch (phase_) {
        case Phase::LastLevel:
            return 0;
        case Phase::Mode2:
            return mode2_next_;
        default:
            return next_;
    }
}

void Journey::level_done() {
    switch (phase_) {
        case Phase::Levels:
            // With ten levels, the tenth completion takes next_ from 9 to 10 and moves on to
            // BuyBus.
            if (++next_ >= levels_) phase_ = Phase::BuyBus;
            break;
        case Phase::LastLevel:
            phase_ = mode2_levels_ > 0 ? Phase::Mode2 : Phase::ExtraMode;
            break;
        case Phase::Mode2:
            if (++mode2_next_ >= mode2_levels_) phase_ = Phase::ExtraMode;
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

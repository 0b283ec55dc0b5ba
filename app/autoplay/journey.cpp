#include "app/autoplay/journey.h"

namespace autoplay {

void Journey::level_done() {
    switch (phase_) {
        case Phase::Levels:
            if (++next_ >= levels_) phase_ = Phase::BuyBus;
            break;
        case Phase::LastLevel:
            phase_ = Phase::ExtraMode;
            break;
        case Phase::ExtraMode:
            phase_ = Phase::SecondCampaign;
            break;
        case Phase::SecondCampaign:
            phase_ = Phase::LeaveSecond;
            break;
        default:
            break;
    }
}

}  // namespace autoplay

#include "app/autoplay/journey.h"

namespace autoplay {

void Journey::level_done() {
    switch (phase_) {
        case Phase::Levels:
            if (++next_ >= levels_) phase_ = Phase::BuyBus;
            break;
        case Phase::LastLevel:
            phase_ = Phase::Done;
            break;
        default:
            break;
    }
}

}  // namespace autoplay

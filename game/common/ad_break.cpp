#include "game/common/ad_break.h"

#include "game/common/services.h"

namespace kit {

engine::Sequence ad_break(double after_interstitial, std::function<void()> last_step) {
    co_await engine::wait(kBeforeInterstitial);
    ads().showAdmobInterstitial();
    co_await engine::wait(after_interstitial);
    if (last_step) last_step();
}

}  // namespace kit

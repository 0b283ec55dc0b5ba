/*
 * The short form supplies the usual first wait and passes on to the longer one, which does the
 * work.
 */
#include "game/common/ad_break.h"

#include "game/common/services.h"

namespace kit {

engine::Sequence ad_break(double after_interstitial, std::function<void()> last_step) {
    return ad_break(kBeforeInterstitial, after_interstitial, std::move(last_step));
}

engine::Sequence ad_break(double before_interstitial, double after_interstitial,
                          std::function<void()> last_step) {
    co_await engine::wait(before_interstitial);
    ads().showAdmobInterstitial();
    // Time alone decides when the last step runs, whether or not an interstitial appeared.
    co_await engine::wait(after_interstitial);
    if (last_step) last_step();
}

}  // namespace kit

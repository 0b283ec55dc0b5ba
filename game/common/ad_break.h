#pragma once
// The ad break that every screen change and result panel goes through: the
// press shows a cover, the break waits 1.5 s and asks for an interstitial, waits
// again for as long as the screen wants (0.5 s to 5 s), and then runs the
// screen's last step (hide the cover, swap panels or load a scene).
//
//     engine::Sequence Delay_M1() {
//         return kit::ad_break(1.0, [this] { open_mode_list(0); });
//     }
//
// or, inside a longer sequence, `co_await kit::ad_break(0.5, nullptr);` and the
// steps after it. The break joins the sequence that starts or awaits it, so it
// stops with that component's object like any other sequence.

#include <functional>

#include "engine/sequence.h"

namespace kit {

inline constexpr double kBeforeInterstitial = 1.5;

engine::Sequence ad_break(double after_interstitial, std::function<void()> last_step);

}  // namespace kit

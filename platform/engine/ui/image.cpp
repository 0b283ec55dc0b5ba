/*
 * Keeps the drawn fraction within 0..1, dropping NaN, which std::clamp would pass through.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::set_fill_amount(float amount) {
    if (std::isnan(amount)) return;
    fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

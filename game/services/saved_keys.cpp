/*
 * Clamps balance sums and builds numbered preference keys.
 */
#include "game/services/saved_keys.h"

#include <limits>

int saturating_add(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so b alone tells which limit was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::string SavedKeys::numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

/*
 * Holds a colour as four floats, opaque white by default, with a few constants and exact
 * channel-by-channel comparison; it enforces no range itself.
 */
#pragma once
// A linear RGBA colour, each channel 0..1.

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgb(float r, float g, float b) { return {r, g, b, 1}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine

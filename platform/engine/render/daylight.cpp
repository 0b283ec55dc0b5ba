#include "engine/render/daylight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHighestSun = 58.0f;  // degrees, at 13:00
// The sun's bearing at 13:00 (degrees from +z toward +x): to the right of and a
// little behind a camera that looks along +z, as the levels start, so the faces
// the player sees are in the sun and the shadows fall ahead and to the left, where
// the chase camera sees the bus's own.
constexpr float kNoonBearing = 120.0f;
constexpr float kBearingSweep = 200.0f;  // degrees from sunrise to sunset

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color times(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

Color plus(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, 1};
}

// Degrees above the horizon and the bearing of the sun at `hours`.
struct SunPlace {
    float elevation;
    float bearing;
};

SunPlace sun_place(float hours) {
    const float h = std::fmod(std::fmod(hours, 24.0f) + 24.0f, 24.0f);
    const float day = (h - kSunrise) / (kSunset - kSunrise);
    // Below the horizon at night, deepest at midnight: the sky's night colours.
    const float elevation =
        day >= 0 && day <= 1
            ? kHighestSun * std::sin(std::numbers::pi_v<float> * day)
            : -18.0f * std::sin(std::numbers::pi_v<float> * std::fmod(h - kSunset + 24.0f, 24.0f) /
                                (24.0f - (kSunset - kSunrise)));
    const float noon = (13.0f - kSunrise) / (kSunset - kSunrise);
    return {elevation, kNoonBearing + (day - noon) * kBearingSweep};
}

Vec3 direction_of(const SunPlace& p) {
    const float e = deg_to_rad(p.elevation), b = deg_to_rad(p.bearing);
    return Vec3{std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e)}.normalized();
}

}  // namespace

Color to_linear(const Color& c) {
    return {c.r * c.r, c.g * c.g, c.b * c.b, c.a};
}

Daylight daylight(float hours, const Color& horizon, const Color& ambient) {
    const SunPlace place = sun_place(hours);
    const float e = place.elevation;
    // How much of the day is left in the light: full above 20 degrees, none below
    // the horizon; twilight lasts until the sun is 8 degrees down.
    const float day = smoothstep(-2.0f, 20.0f, e);
    const float twilight = smoothstep(-8.0f, 0.0f, e);
    const float high = smoothstep(2.0f, 28.0f, e);

    Daylight d{};
    d.sun_direction = direction_of(place);
    d.sun_elevation = e;
    const Color low_sun{1.0f, 0.5f, 0.26f, 1}, high_sun{1.0f, 0.96f, 0.9f, 1};
    d.sun = times(to_linear(mix(low_sun, high_sun, high)), 0.85f * smoothstep(-1.0f, 6.0f, e));

    const Color night_horizon{0.06f, 0.08f, 0.16f, 1}, dusk_horizon{0.93f, 0.55f, 0.38f, 1};
    const Color night_zenith{0.02f, 0.03f, 0.08f, 1}, dusk_zenith{0.2f, 0.22f, 0.45f, 1};
    const Color day_zenith{horizon.r * 0.55f, horizon.g * 0.72f, std::min(1.0f, horizon.b * 1.02f),
                           1};
    d.horizon = mix(mix(night_horizon, dusk_horizon, twilight), horizon, day);
    d.zenith = mix(mix(night_zenith, dusk_zenith, twilight), day_zenith, day);

    // The sky's light: the scene's ambient with the sky's own hue in it, fading
    // with the day to a little moonlight.
    const Color sky_mid = to_linear(mix(d.zenith, d.horizon, 0.55f));
    const Color fill = plus(times(to_linear(ambient), 0.55f), times(sky_mid, 0.25f));
    d.sky_ambient = times(fill, 0.18f + 0.82f * std::max(day, 0.6f * twilight));
    const Color ground{0.36f, 0.33f, 0.3f, 1};
    d.ground_ambient = plus(times(d.sky_ambient, 0.45f), times(to_linear(ground), 0.25f * d.sun.r));

    d.lamps = 1.0f - smoothstep(2.0f, 12.0f, e);
    // Midday a touch warm and crisp, the golden hour warmer, twilight cool and muted.
    const Color noon_grade{1.02f, 1.0f, 0.97f, 1}, golden_grade{1.08f, 0.96f, 0.84f, 1},
        blue_grade{0.86f, 0.92f, 1.1f, 1};
    d.grade = mix(mix(blue_grade, golden_grade, twilight), noon_grade, high);
    d.saturation = 0.8f + 0.1f * twilight + 0.15f * high;
    return d;
}

}  // namespace engine

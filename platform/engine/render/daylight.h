#pragma once
// The light of a time of day: where the sun stands and what colour it is, the
// sky's gradient, the ambient light the sky and the ground give, whether the
// street lamps and windows are lit, and the colour grade of the hour. The sky
// material says the hour (sky.h); its colour is the scene's own horizon at that
// hour, which the dome and the haze keep.
//
// Colours marked linear are light to multiply with (a surface's colour decoded
// from how it is authored); the sky's colours are as the eye sees them. The sun
// rises at 6:00 and sets at 20:00, highest at 13:00.

#include "engine/math.h"
#include "engine/render/color.h"

namespace engine {

inline constexpr float kSunrise = 6.0f;
inline constexpr float kSunset = 20.0f;
// The hour of a sky that names none: early afternoon, the sun high in the south-west.
inline constexpr float kDefaultTimeOfDay = 13.0f;

struct Daylight {
    Vec3 sun_direction;    // unit, toward the sun; below the horizon at night
    float sun_elevation;   // degrees above the horizon
    Color sun;             // linear: what the sun adds on a face turned to it
    Color sky_ambient;     // linear: the sky's light on a face turned up
    Color ground_ambient;  // linear: what the ground bounces onto a face turned down
    Color zenith;          // the sky overhead
    Color horizon;         // the sky at the horizon; the haze far things fade into
    float lamps;           // 0 by day .. 1 once the sun is down: lamps and windows lit
    Color grade;           // the hour's tint, a gain on the final colour
    float saturation;      // 1 leaves colours as they are, 0 greys them
};

// `hours` 0..24 (wrapped); `horizon` the scene's sky colour; `ambient` the scene's
// ambient light at midday (RenderSettings::ambient), as authored.
Daylight daylight(float hours, const Color& horizon, const Color& ambient);

// Light values are squared to decode and rooted to encode: gamma 2, close to the
// screen's own and cheap in a shader.
Color to_linear(const Color& c);

}  // namespace engine

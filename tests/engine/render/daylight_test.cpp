#include "engine/render/daylight.h"

#include <gtest/gtest.h>

#include "engine/core/fixture.h"
#include "engine/log.h"
#include "engine/render/sky.h"

using engine::Color;
using engine::Daylight;

namespace {

constexpr Color kDaySky{0.55f, 0.75f, 0.95f, 1};
constexpr Color kAmbient{0.45f, 0.45f, 0.5f, 1};

float brightness(const Color& c) {
    return c.r + c.g + c.b;
}
// Red over blue: how warm a light is.
float warmth(const Color& c) {
    return c.r / std::max(c.b, 1e-4f);
}

}  // namespace

// Through a day: the sun climbs to its highest early in the afternoon and sinks
// below the horizon at night, warmer and weaker the lower it stands; the sky's
// light fades with it, and lamps and windows light up as the sun goes down.
TEST(Daylight, TheSunAndTheLampsFollowTheHour) {
    struct Hour {
        float hours;
        bool sun_up;
        bool lamps_lit;
    };
    const Hour day[] = {{3.0f, false, true},  {7.0f, true, false},  {10.0f, true, false},
                        {13.0f, true, false}, {16.5f, true, false}, {19.8f, true, true},
                        {22.0f, false, true}};
    for (const Hour& h : day) {
        SCOPED_TRACE(h.hours);
        const Daylight d = engine::daylight(h.hours, kDaySky, kAmbient);
        EXPECT_EQ(d.sun_direction.y > 0, h.sun_up);
        EXPECT_NEAR(d.sun_direction.length(), 1.0f, 1e-4f);
        EXPECT_EQ(d.lamps > 0.5f, h.lamps_lit);
        if (!h.sun_up) {
            EXPECT_EQ(brightness(d.sun), 0.0f) << "no sunlight at night";
        }
    }
    const Daylight noon = engine::daylight(13.0f, kDaySky, kAmbient);
    const Daylight evening = engine::daylight(19.2f, kDaySky, kAmbient);
    const Daylight night = engine::daylight(23.0f, kDaySky, kAmbient);
    EXPECT_GT(noon.sun_elevation, engine::daylight(10.0f, kDaySky, kAmbient).sun_elevation);
    EXPECT_GT(noon.sun_elevation, engine::daylight(16.0f, kDaySky, kAmbient).sun_elevation);
    EXPECT_GT(warmth(evening.sun), 1.5f * warmth(noon.sun)) << "a low sun is orange";
    EXPECT_GT(brightness(noon.sun), brightness(evening.sun));
    EXPECT_GT(brightness(noon.sky_ambient), brightness(evening.sky_ambient));
    EXPECT_GT(brightness(evening.sky_ambient), brightness(night.sky_ambient));
    EXPECT_GT(brightness(night.sky_ambient), 0.0f) << "the night is dark, not black";
    // The hour wraps: 37 o'clock is 13 o'clock.
    EXPECT_FLOAT_EQ(engine::daylight(37.0f, kDaySky, kAmbient).sun_elevation, noon.sun_elevation);
}

// By day the horizon and the haze are the scene's own sky colour, as it was
// authored; toward dusk they turn warm, at night dark; the zenith is deeper than
// the horizon at every hour. The grade warms the golden hour and cools the night.
TEST(Daylight, TheSkyKeepsTheScenesColourByDayAndTurnsAtDusk) {
    const Daylight noon = engine::daylight(13.0f, kDaySky, kAmbient);
    EXPECT_EQ(noon.horizon, kDaySky);
    const Daylight dusk = engine::daylight(19.9f, kDaySky, kAmbient);
    EXPECT_GT(warmth(dusk.horizon), 2 * warmth(kDaySky));
    const Daylight night = engine::daylight(1.0f, kDaySky, kAmbient);
    EXPECT_LT(brightness(night.horizon), 0.5f * brightness(dusk.horizon));
    for (const float hours : {1.0f, 7.0f, 13.0f, 19.9f}) {
        SCOPED_TRACE(hours);
        const Daylight d = engine::daylight(hours, kDaySky, kAmbient);
        EXPECT_LT(brightness(d.zenith), brightness(d.horizon));
    }
    EXPECT_GT(warmth(engine::daylight(19.0f, kDaySky, kAmbient).grade), warmth(noon.grade));
    EXPECT_LT(warmth(night.grade), warmth(noon.grade));
}

// The sky material says the hour; a sky that names none, or no sky, is the
// afternoon; each scene builds from the plain look, so one scene's evening is
// not the next one's.
TEST(Daylight, TheSkyMaterialSaysTheHourForItsSceneOnly) {
    engine::LogCapture quiet;
    engine_test::SceneFixture f;
    EXPECT_FLOAT_EQ(engine::time_of_day(f.world), engine::kDefaultTimeOfDay);
    f.load([](engine::Scene& s) {
        engine::Material& sky = engine::sky_material(s.world());
        EXPECT_FLOAT_EQ(engine::time_of_day(s.world()), engine::kDefaultTimeOfDay);
        engine::set_time_of_day(sky, 19.5f);
    });
    EXPECT_FLOAT_EQ(engine::time_of_day(f.world), 19.5f);
    f.load([](engine::Scene&) {});
    EXPECT_FLOAT_EQ(engine::time_of_day(f.world), engine::kDefaultTimeOfDay);
}

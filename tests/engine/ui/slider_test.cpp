/*
 * Checks a slider's clamping, its range and when it notifies. The fixture builds one slider and
 * records each value heard.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/fixture.h"

using engine::Scene;
using engine::Slider;
using engine_test::SceneFixture;

namespace {

struct SliderFixture : SceneFixture {
    Slider* slider = nullptr;
    std::vector<float> heard;
    SliderFixture() {
        load([&](Scene& s) { slider = &s.create("MusicSlider").add_component<Slider>(); });
        slider->on_value_changed.add_listener([this](float v) { heard.push_back(v); });
    }
};

}  // namespace

// The default range is 0 to 1, so 2 is heard as 1 and -1 as 0. Repeats, including the 1 after the
// clamped 2, and NaN add no entry.
TEST(Slider, ValueIsClampedAndListenersHearOnlyChanges) {
    SliderFixture f;
    for (const float v : {0.5f, 0.5f, 2.0f, 1.0f, -1.0f, NAN, 0.25f}) f.slider->set_value(v);
    EXPECT_EQ(f.heard, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(f.slider->value(), 0.25f);
}

TEST(Slider, SetValueWithoutNotifyIsSilentButClamped) {
    SliderFixture f;
    f.slider->set_value_without_notify(3.0f);
    EXPECT_FLOAT_EQ(f.slider->value(), 1.0f);
    EXPECT_TRUE(f.heard.empty());
    f.slider->set_value(1.0f);
    EXPECT_TRUE(f.heard.empty()) << "the same value again is no change";
}

// Raising the minimum to 0.5 lifts 0.2 to 0.5, which is heard and sits at normalized 0. The
// reversed range is logged and refused, so the maximum stays 2 and nothing more is heard.
TEST(Slider, NarrowerRangeReclampsAndNotifies) {
    SliderFixture f;
    f.slider->set_value(0.2f);
    f.slider->set_range(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(f.slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(f.slider->normalized_value(), 0.0f);
    engine::LogCapture log;
    f.slider->set_range(3.0f, 1.0f);
    EXPECT_TRUE(log.contains("give finite min <= max"));
    EXPECT_FLOAT_EQ(f.slider->max_value(), 2.0f);
    EXPECT_EQ(f.heard, (std::vector<float>{0.2f, 0.5f}));
}

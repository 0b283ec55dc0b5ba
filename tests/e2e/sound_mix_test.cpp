// The recorded mix of a Mode 1 level, as `busgame --headless --autoplay
// --audio-out` makes it: the bot drives level 0 for 60 s of game time while a
// loopback mix renders every frame's samples, and the test holds the horn for
// 1.5 s on the road. Then it reads the recording as a person would listen: the
// engine's note follows the revs, the horn stands out, the stop and the plaza
// are heard, and nothing clips or clicks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ads_sdk/mobile_ads.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/bot_setup.h"
#include "app/autoplay/level_player.h"
#include "content/content.h"
#include "content/sounds/recipes.h"
#include "desktop/audio/audio_recorder.h"
#include "e2e/fresh_save.h"
#include "e2e/sound_analysis.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/live_components.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/garage.h"
#include "game/bus_frontend/level_selection_bus_simu.h"
#include "game/services/saved_keys.h"
#include "vehicle/dashboard.h"
#include "vehicle/vehicle_controller.h"

namespace {

using e2e_test::db;
using e2e_test::Mono;

constexpr double kSeconds = 60;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kHornHeld = 1.5;

struct Moment {
    double time;
    float speed;  // m/s, the bus's
    float pitch;  // its engine sound's
    bool door_open;
};

struct Recording {
    desktop::WavData wav;
    Mono mono;
    std::vector<Moment> moments;
    double horn_from = -1;
    std::vector<double> lamp_edges;  // when the dashboard's indicator lamps went on or off
};

const vehicle::VehicleController* driven_bus(engine::World& world) {
    for (vehicle::VehicleController* v :
         engine::active_components<vehicle::VehicleController>(world)) {
        if (v->is_active_and_enabled()) return v;
    }
    return nullptr;
}

bool door_open(const vehicle::VehicleController* bus) {
    if (!bus) return false;
    const engine::Object& o = bus->object();
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        if (o.child(i).name() != "Door") continue;
        const auto* a = o.child(i).get_component<engine::Animator>();
        return a && a->get_bool("open");
    }
    return false;
}

// Plays `mode`'s level 0 with the bot for `seconds` while the mix is recorded
// to `wav_path`; `each_frame` watches (and may press) before every step.
Recording record_level(const std::filesystem::path& wav_path, const autoplay::LevelMode& mode,
                       double seconds,
                       const std::function<void(engine::World&, double, Recording&)>& each_frame) {
    Recording r;
    const auto prefs_path = e2e_test::fresh_save("sound");
    {
        engine::LogCapture quiet;
        engine::World world;
        world.prefs().open(prefs_path);
        // The volumes a player has by the time a level opens: the splash stores them.
        SavedKeys::MY_Sound.set(world.prefs(), SavedValues::FullVolume);
        SavedKeys::MY_music.set(world.prefs(), SavedValues::FullVolume);
        const auto paths = content::default_content_paths();
        content::register_scenes(world.scenes(), paths);
        ads_sdk::MobileAds sdk(world, ads_sdk::NetworkConfig{});
        *mode.level_no = 0;
        Garage::_index = 0;
        world.scenes().load(mode.scene);
        autoplay::Autoplay bot(world, paths, /*quiet=*/true);
        bot.add_player(std::make_unique<autoplay::LevelPlayer>(mode, paths));
        world.set_presents(false);
        std::string error;
        auto recorder = desktop::AudioRecorder::open(wav_path, error);
        EXPECT_NE(recorder, nullptr) << error;
        if (!recorder) return r;
        while (world.time().unscaled_time() < seconds) {
            bot.tick();
            each_frame(world, world.time().unscaled_time(), r);
            world.step(kFrame);
            recorder->after_step(world);
        }
        EXPECT_TRUE(recorder->close(error)) << error;
    }
    std::filesystem::remove_all(prefs_path.parent_path());
    std::string error;
    EXPECT_TRUE(desktop::read_wav(wav_path, r.wav, error)) << error;
    r.mono = Mono::of(r.wav);
    return r;
}

// Mode 1 level 0 for a minute, with the horn held for kHornHeld on the road.
Recording record_mode1_level(const std::filesystem::path& wav_path) {
    engine::Button* horn = nullptr;
    return record_level(
        wav_path, autoplay::kMode1Levels, kSeconds,
        [&](engine::World& world, double now, Recording& r) {
            const vehicle::VehicleController* bus = driven_bus(world);
            if (bus) {
                r.moments.push_back({now, std::fabs(bus->forward_speed()),
                                     bus->engine_audio() ? bus->engine_audio()->pitch() : 0.0f,
                                     door_open(bus)});
            }
            // On the road after the stop, a short blast like a driver's greeting.
            if (r.horn_from < 0 && now > 30 && bus && bus->forward_speed() > 5) {
                horn = engine::find_button(world, "Horn");
                if (horn && horn->press()) r.horn_from = now;
            }
            if (horn && r.horn_from > 0 && now >= r.horn_from + kHornHeld) {
                horn->release();
                horn = nullptr;
            }
        });
}

class RecordedLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path_ = std::filesystem::temp_directory_path() /
                ("busgame_sound_mix_" + std::to_string(::getpid()) + ".wav");
        std::filesystem::remove(path_);
        recording_ = new Recording(record_mode1_level(path_));
    }
    static void TearDownTestSuite() {
        delete recording_;
        recording_ = nullptr;
        std::filesystem::remove(path_);
    }
    static const Recording& rec() { return *recording_; }

    static inline Recording* recording_ = nullptr;
    static inline std::filesystem::path path_;
};

TEST_F(RecordedLevel, IsAMinuteOfStereoAtFortyEightKilohertz) {
    EXPECT_EQ(rec().wav.sample_rate, desktop::AudioRecorder::kSampleRate);
    EXPECT_EQ(rec().wav.channels, 2);
    EXPECT_NEAR(static_cast<double>(rec().wav.samples.size()) / 2 / 48000, kSeconds, 0.05);
}

TEST_F(RecordedLevel, StaysUnderFullScaleWithNoOffsetAndNoClick) {
    const auto e = e2e_test::extremes_of(rec().wav);
    RecordProperty("peak_dbfs", std::to_string(db(e.peak)));
    RecordProperty("largest_step", std::to_string(e.largest_step));
    std::printf("peak %.2f dBFS, DC %.6f / %.6f, largest step %.4f at %.4f s\n", db(e.peak),
                e.dc_left, e.dc_right, e.largest_step,
                e.largest_step_at / 2.0 / rec().wav.sample_rate);
    EXPECT_LT(e.peak, 1.0f);
    EXPECT_LT(std::fabs(e.dc_left), 0.001);
    EXPECT_LT(std::fabs(e.dc_right), 0.001);
    // A click is a step far beyond what the sounds themselves make.
    EXPECT_LT(e.largest_step, 0.25f);
}

// The diesel fires three times a turn at kEngineBaseRpm and pitch 1: 50 Hz.
TEST_F(RecordedLevel, TheEnginesNoteFollowsTheRevsAndRisesWithTheSpeed) {
    const double base_hz =
        content::sound::kEngineBaseRpm / 60 * content::sound::kEngineFiringsPerTurn;
    // Half-second windows where the revs hold nearly still: one at idle, one fast.
    std::optional<Moment> idle, fast;
    const auto& m = rec().moments;
    for (std::size_t i = 0; i + 30 < m.size(); ++i) {
        if (std::fabs(m[i + 30].pitch - m[i].pitch) > 0.02f || m[i].pitch <= 0) continue;
        // At rest for a while: the air brake and the door have had their say.
        const bool settled = i >= 120 && m[i - 120].speed < 0.2f;
        if (!idle && settled && m[i].speed < 0.2f && m[i + 30].speed < 0.2f) idle = m[i];
        if (!fast || m[i].speed > fast->speed) fast = m[i];
    }
    ASSERT_TRUE(idle && fast);
    ASSERT_GT(fast->speed, 5.0f) << "the bus never drove";
    const auto heard = [&](const Moment& at) {
        return rec().mono.fundamental(25, 95, at.time, at.time + 0.5);
    };
    const double idle_hz = heard(*idle), fast_hz = heard(*fast);
    std::printf("engine: %.1f Hz at %.1f m/s (pitch %.2f), %.1f Hz at %.1f m/s (pitch %.2f)\n",
                idle_hz, idle->speed, idle->pitch, fast_hz, fast->speed, fast->pitch);
    EXPECT_NEAR(idle_hz, base_hz * idle->pitch, base_hz * idle->pitch * 0.06);
    EXPECT_NEAR(fast_hz, base_hz * fast->pitch, base_hz * fast->pitch * 0.06);
    EXPECT_GT(fast_hz, idle_hz);
    // Idle is a diesel's: 600 to 700 rpm.
    const double idle_rpm = idle_hz / content::sound::kEngineFiringsPerTurn * 60;
    EXPECT_GE(idle_rpm, 600);
    EXPECT_LE(idle_rpm, 700);
}

// An upshift drops the revs at once: the note falls by the same ratio.
TEST_F(RecordedLevel, AChangeOfGearIsHeardAsTheNoteFalls) {
    const double base_hz =
        content::sound::kEngineBaseRpm / 60 * content::sound::kEngineFiringsPerTurn;
    const auto& m = rec().moments;
    std::optional<std::size_t> shift;
    for (std::size_t i = 30; i + 30 < m.size() && !shift; ++i) {
        if (m[i - 1].pitch - m[i].pitch > 0.2f && m[i].speed > m[i - 10].speed) shift = i;
    }
    ASSERT_TRUE(shift) << "the bus never changed up";
    const Moment& before = m[*shift - 12];
    const Moment& after = m[*shift + 6];
    const double hz_before = rec().mono.fundamental(25, 95, before.time, before.time + 0.2);
    const double hz_after = rec().mono.fundamental(25, 95, after.time, after.time + 0.2);
    std::printf("gear change at %.2f s: %.1f Hz -> %.1f Hz (revs %.2f -> %.2f)\n", m[*shift].time,
                hz_before, hz_after, before.pitch, after.pitch);
    EXPECT_NEAR(hz_before, base_hz * before.pitch, base_hz * before.pitch * 0.08);
    EXPECT_NEAR(hz_after, base_hz * after.pitch, base_hz * after.pitch * 0.08);
}

TEST_F(RecordedLevel, TheHornStandsTenDecibelsAboveTheLevel) {
    ASSERT_GT(rec().horn_from, 0) << "the bus never drove fast enough to honk";
    const double from = rec().horn_from + 0.1, to = rec().horn_from + kHornHeld - 0.1;
    const double horn = rec().mono.rms(from, to);
    const double level = rec().mono.rms(0, kSeconds);
    std::printf("horn %.1f dBFS against the level's %.1f dBFS\n", db(horn), db(level));
    EXPECT_GE(db(horn) - db(level), 10.0);
}

// Coming to rest lets the brake's air out: a burst of hiss far above the
// engine's band; the door's cylinder and its stop follow its animator.
TEST_F(RecordedLevel, TheAirBrakeHissesAndTheDoorIsHeardAtTheStops) {
    const auto& m = rec().moments;
    std::optional<double> rest, opened;
    bool under_way = false;
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (m[i].speed > 2.5f) under_way = true;
        if (under_way && !rest && m[i].speed < 0.3f) rest = m[i].time;
        if (!opened && m[i].door_open && !m[i - 1].door_open) opened = m[i].time;
    }
    ASSERT_TRUE(rest) << "the bus never came to rest after driving";
    ASSERT_TRUE(opened) << "the door never opened";
    const Mono& s = rec().mono;
    // Against the same bus idling at the same place once both are over.
    const double settled = std::max(*rest, *opened) + 2.0;
    const double hiss = s.band(4000, 8000, *rest + 0.02, *rest + 0.5);
    const double idling = s.band(4000, 8000, settled, settled + 0.5);
    std::printf("air brake at %.2f s: %+.1f dB in 4-8 kHz\n", *rest,
                10 * std::log10(hiss / idling));
    EXPECT_GT(10 * std::log10(hiss / idling), 10.0);
    const double door = s.band(1500, 6000, *opened + 0.05, *opened + 0.6);
    const double quiet = s.band(1500, 6000, settled, settled + 0.55);
    std::printf("door at %.2f s: %+.1f dB in 1.5-6 kHz\n", *opened, 10 * std::log10(door / quiet));
    EXPECT_GT(10 * std::log10(door / quiet), 6.0);
}

TEST(SoundRecording, TheSameRunRecordsTheSameSamples) {
    const auto a = std::filesystem::temp_directory_path() /
                   ("busgame_sound_a_" + std::to_string(::getpid()) + ".wav");
    const auto b = std::filesystem::temp_directory_path() /
                   ("busgame_sound_b_" + std::to_string(::getpid()) + ".wav");
    for (const auto& p : {a, b}) std::filesystem::remove(p);
    const Recording first = record_mode1_level(a);
    const Recording second = record_mode1_level(b);
    ASSERT_FALSE(first.wav.samples.empty());
    EXPECT_EQ(first.wav.samples, second.wav.samples);
    for (const auto& p : {a, b}) std::filesystem::remove(p);
}

}  // namespace

namespace {

// The Mode 3 driver signals its turn: each time a lamp goes on or off the relay
// clicks, within a frame of it, and not in between.
TEST(RecordedRules, TheIndicatorRelayClicksInStepWithItsLamp) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("busgame_sound_m3_" + std::to_string(::getpid()) + ".wav");
    std::filesystem::remove(path);
    bool lit = false;
    const Recording r = record_level(
        path, autoplay::kMode3Levels, 40, [&](engine::World& world, double now, Recording& rec) {
            bool on = false;
            for (auto* d : engine::active_components<vehicle::Dashboard>(world)) {
                on = on || d->left_lamp_lit() || d->right_lamp_lit();
            }
            if (on != lit) rec.lamp_edges.push_back(now);
            lit = on;
        });
    std::filesystem::remove(path);
    ASSERT_GE(r.lamp_edges.size(), 4u) << "the driver never signalled";
    // The relay's contact rings at 2.3 kHz. A blink is seen before a frame's
    // step, and the bus saw it at the end of the step before, whose frame its
    // click starts; a lamp switched off by a press is seen by both in the same
    // frame. Either way the click is in the frame of the edge or the one before.
    const auto relay = [&](double from) { return r.mono.band(2000, 2600, from, from + 0.012, 50); };
    int heard = 0;
    for (const double edge : r.lamp_edges) {
        const double click = std::max(relay(edge - kFrame), relay(edge));
        const double between = relay(edge + 0.2);
        heard += 10 * std::log10(click / between) > 6;
    }
    std::printf("relay: %d of %zu lamp edges heard\n", heard, r.lamp_edges.size());
    EXPECT_EQ(heard, static_cast<int>(r.lamp_edges.size()));
}

}  // namespace

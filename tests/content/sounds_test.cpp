// The sound library against the scenes: every clip a scene plays has a
// recipe, every recipe is played by some scene, and every recipe makes a
// sound a mix can take (in range, no offset, loops that close).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/sounds/sound_names.h"
#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/services/sound_manager.h"

namespace {

// Gathers clip names from an object and its descendants. The set absorbs a clip that several
// objects share, and sources or fields without a clip are passed over.
void collect_clips(const engine::Object& o, std::set<std::string>& out) {
    for (const auto& c : o.components()) {
        if (const auto* s = dynamic_cast<const engine::AudioSource*>(c.get()); s && s->clip()) {
            out.insert(s->clip()->name);
        }
        // SoundManager keeps clips in fields of its own, which a look at the audio sources alone
        // could miss. A clip field added to that class belongs in this list too, or its recipe may
        // be reported as played by no scene.
        if (const auto* m = dynamic_cast<const SoundManager*>(c.get())) {
            for (const auto& clip :
                 {m->menu, m->beep, m->click, m->engine, m->game, m->game1, m->menuSound}) {
                if (clip) out.insert(clip->name);
            }
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_clips(o.child(i), out);
}

// Every scene of the build, each built as the game builds it.
std::set<std::string> clips_of_every_scene() {
    // Declared before the world, so it is destroyed after it and is still there while the world is
    // torn down.
    engine::LogCapture quiet;
    engine::World world;
    content::register_scenes(world.scenes(), content::default_content_paths());
    std::set<std::string> clips;
    for (const std::string& name : world.scenes().build_list().names()) {
        world.scenes().load(name);
        world.run_until([&] { return world.scenes().active_name() == name; }, 5.0);
        if (const engine::Scene* s = world.scenes().active()) {
            for (const auto& root : s->roots()) collect_clips(*root, clips);
        }
        // Persistent objects live outside the active scene's roots and need their own walk. It is
        // repeated after each load because a scene may have added some.
        for (const auto& root : world.scenes().persistent().roots()) collect_clips(*root, clips);
    }
    return clips;
}

// Compares three sets: the recipes, the names listed in the header, and the clips found in the
// scenes. The two loops check one direction each, so a missing recipe and an unused one give
// different messages.
TEST(SoundLibrary, EveryClipHasItsSoundAndEverySoundItsClip) {
    const auto library = content::game_sounds();
    const auto names = library->names();
    const std::set<std::string> recipes(names.begin(), names.end());
    std::set<std::string> listed;
    for (const auto name : content::sound::kAllClips) listed.insert(std::string(name));
    EXPECT_EQ(recipes, listed) << "sound_names.h and the recipes disagree";

    const std::set<std::string> played = clips_of_every_scene();
    for (const std::string& clip : played) {
        EXPECT_TRUE(recipes.contains(clip)) << "the clip '" << clip << "' has no sound";
    }
    for (const std::string& recipe : recipes) {
        EXPECT_TRUE(played.contains(recipe)) << "no scene plays the sound '" << recipe << "'";
    }
}

TEST(SoundLibrary, EveryRecipeStaysInRangeWithNoOffsetAndLoopsWithoutAStep) {
    const auto library = content::game_sounds();
    constexpr double kRate = 48000;
    for (const std::string& name : library->names()) {
        const engine::SoundRecipe& r = *library->find(name);
        ASSERT_FALSE(r.layers.empty()) << name;
        for (std::size_t l = 0; l < r.layers.size(); ++l) {
            // Rounded, not cut off, so a product a hair under a whole number keeps its last
            // sample; 0.5 seconds gives 24000.
            std::vector<float> s(static_cast<std::size_t>(std::lround(r.seconds * kRate)));
            r.layers[l](s, kRate);
            // A second, fresh buffer shows that a layer carries nothing over from its first run;
            // the comparison is exact, with no tolerance.
            std::vector<float> again(s.size());
            r.layers[l](again, kRate);
            EXPECT_EQ(s, again) << name << ": the same recipe must make the same samples";
            double sum = 0, steps = 0;
            float peak = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                ASSERT_TRUE(std::isfinite(s[i])) << name;
                sum += s[i];
                peak = std::max(peak, std::fabs(s[i]));
                // Sums the squared steps between neighbours. The first sample has none before it,
                // hence the division by size - 1 further down.
                if (i > 0) steps += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            }
            EXPECT_LE(peak, 1.0f) << name;
            EXPECT_GT(peak, 0.1f) << name << " is silent";
            // The mean must stay near zero: over one second, 48000 samples, the sum has to remain
            // below 96 either way.
            EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.002) << name << ": DC";
            // Round the loop, the last sample leads into the first like any two
            // neighbours: a step many times the sound's usual one is a click.
            const double usual = std::sqrt(steps / static_cast<double>(s.size() - 1));
            // With a usual step of 0.01 the seam may jump by 0.0501. The small constant leaves
            // room where the usual step is close to zero.
            EXPECT_LE(std::fabs(s.front() - s.back()), 5 * usual + 1e-4)
                << name << ": the loop steps at its seam";
        }
    }
}

}  // namespace

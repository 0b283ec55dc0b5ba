#pragma once
// Named recipes that make the sound of a clip (audio_clip.h). The game
// registers its recipes by clip name in the world's library
// (AudioSettings::sounds); a front end that plays sound renders each recipe
// once into samples and plays the sources by their clips' names. The engine
// knows how to play, never what: no sound is chosen here by a word in a name.
//
// Invariants:
// - A recipe is a pure function of the sample rate: the same samples each time,
//   so a recorded mix is the same on every run.
// - A sound that does not loop starts and ends at silence: it is played from
//   its first sample as it is, with no fade.
// - All layers of a recipe are `seconds` long. A looping source plays them
//   round and round, so a looping recipe makes a whole number of its periods.
// - A source plays its recipe's layers together, weighted by its blend
//   (audio_source.h): the first at blend 0, the last at blend 1, an equal-power
//   crossfade between neighbours.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Music plays under the effects: the mix lowers it while an effect that
// `ducks_music` is heard.
enum class SoundGroup { Effect, Music };

struct SoundRecipe {
    using Render = std::function<void(std::span<float> samples, double sample_rate)>;

    SoundGroup group = SoundGroup::Effect;
    double seconds = 1.0;
    std::vector<Render> layers;
    float gain = 1.0f;  // the sound's level in the mix, at source volume 1
    bool ducks_music = false;
    // How long the sound takes to die away when its source stops before its end.
    double release_seconds = 0.02;
};

class SoundLibrary {
public:
    // A second recipe under the same name replaces the first.
    void add(std::string name, SoundRecipe recipe);
    // Null for a name nobody registered.
    const SoundRecipe* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, SoundRecipe, std::less<>> recipes_;
};

}  // namespace engine

/*
 * Keeps a set of OpenAL voices in step with a world's audible sources. update() places the
 * listener, finds or starts a voice for each source that has a recipe, and sets the targets of its
 * volume and blend and of the duck and master levels. advance() moves the current values toward
 * those targets and writes the gains. A device mix advances inside update(), while a loopback mix
 * advances in render(). A voice whose source an update did not meet is released, and erased at
 * zero fade. Voices borrow the buffers cached per clip, so they are destroyed before them.
 */
#include "desktop/audio/al_mix.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/world.h"

namespace desktop {

namespace {

constexpr double kVolumeRamp = 0.03;  // seconds for a full swing of a source's volume
constexpr double kBlendRamp = 0.12;
// At 48000 Hz a block is about 2.7 ms, so the 8 ms start ramp is spread over about three steps; a
// longer block would make the steps coarser.
constexpr int kRenderBlock = 128;          // loopback frames between two steps of the ramps
constexpr float kMaxDopplerSpeed = 60.0f;  // m/s: a teleport is not a sonic boom

// Any index but 0 and 1 gives the negated z: (1, 2, 3) goes over as (1, 2, -3). Velocities and the
// listener's axes need the same turn as positions.
ALfloat al3(const engine::Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : -v.z;
}

void set_vec(ALuint source, ALenum what, const engine::Vec3& v) {
    alSource3f(source, what, al3(v, 0), al3(v, 1), al3(v, 2));
}

// The ramp is the time for a change of 1.0, not for the distance left: with a ramp of 0.03, going
// from 0 to 0.5 takes 0.015 s. Clamping to the target keeps a long step from overshooting.
float toward(float value, float target, double seconds, double ramp) {
    const auto step = static_cast<float>(ramp > 0 ? seconds / ramp : 1.0);
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Index in the high half, generation in the low: index 2, generation 5 gives 0x0000000200000005. A
// slot reused under a new generation so gets a voice of its own.
std::uint64_t key_of(const engine::AudioSource& s) {
    return (static_cast<std::uint64_t>(s.handle_index()) << 32) | s.handle_generation();
}

engine::Vec3 velocity_between(const engine::Vec3& from, const engine::Vec3& to, double dt) {
    if (dt <= 0) return {};
    // Too fast a move is scaled down with its direction kept: 10 m in 0.1 s is 100 m/s and comes
    // out as 60 m/s the same way.
    engine::Vec3 v = (to - from) * static_cast<float>(1.0 / dt);
    const float speed = v.length();
    return speed > kMaxDopplerSpeed ? v * (kMaxDopplerSpeed / speed) : v;
}

// Equal-power weight of layer `i` of `n` at `blend` 0..1.
float layer_weight(std::size_t i, std::size_t n, float blend) {
    if (n <= 1) return 1.0f;
    // The blend becomes a place on the row of layers, and only its neighbours sound. With three
    // layers and a blend of 0.25 it is 0.5: layers 0 and 1 get cos(45 degrees), about 0.707, and
    // layer 2 gets 0.
    const float at = blend * static_cast<float>(n - 1);
    const float d = std::fabs(at - static_cast<float>(i));
    if (d >= 1) return 0.0f;
    return std::cos(d * 1.5707963f);
}

}  // namespace

// Owns the device and its context. Members stay null until their step of opening succeeds and the
// destructor skips the null ones, so both open functions can return early at any step.
struct AlMix::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    void use() const { alcMakeContextCurrent(context); }
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

// One clip's rendered layers, buffers[i] holding the recipe's layer i. The recipe is borrowed from
// the library; null marks a clip that plays nothing, and update() then starts no voice for it.
struct AlMix::Sound {
    const engine::SoundRecipe* recipe;
    std::vector<ALuint> buffers;
    ~Sound() {
        if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    }
};

// One playing of one source. Each value with a _target beside it is the current level, which
// advance() alone moves once the voice has started; sources[i] plays the sound's buffers[i].
struct AlMix::Voice {
    std::uint64_t key = 0;
    std::uint64_t play_count = 0;
    const Sound* sound = nullptr;
    std::vector<ALuint> sources;
    bool music = false;
    bool ducks = false;
    bool seen = false;
    bool releasing = false;
    float fade = 0, fade_target = 1;
    double fade_ramp = kStartRamp;
    float volume = 0, volume_target = 0;
    float blend = 0, blend_target = 0;
    float distance_fade = 1;
    engine::Vec3 last_position{};
    // False until place() has stored a first position; without it a new voice would seem to rush
    // in from the origin.
    bool placed = false;

    ~Voice() {
        if (sources.empty()) return;
        alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    }
};

std::unique_ptr<AlMix> AlMix::open_device(std::string& error) {
    // OpenAL Soft reports each backend it tries and fails on stderr; a machine
    // without a sound card should say so once, in our words (a player who wants
    // its detail sets ALSOFT_LOGLEVEL).
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "no sound device (OpenAL Soft found none); the game runs silent";
        return nullptr;
    }
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context) {
        error = "the sound device would not start (OpenAL error " +
                std::to_string(alcGetError(d->device)) + "); the game runs silent";
        return nullptr;
    }
    ALCint rate = 48000;
    alcGetIntegerv(d->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<AlMix>(new AlMix(std::move(d), rate, false));
}

std::unique_ptr<AlMix> AlMix::open_loopback(int sample_rate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL Soft has no loopback device (ALC_SOFT_loopback); nothing to record";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto d = std::make_unique<Device>();
    d->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    d->device = open ? open(nullptr) : nullptr;
    if (!d->device || !d->render) {
        error = "OpenAL Soft's loopback device would not open; nothing to record";
        return nullptr;
    }
    // Plain stereo panning and no limiter: the recording is the mix itself, and
    // keeping it clear of 0 dBFS is the mix's own job.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sample_rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    d->context = alcCreateContext(d->device, attributes);
    if (!d->context) {
        error = "OpenAL Soft cannot render " + std::to_string(sample_rate) +
                " Hz stereo float samples; nothing to record";
        return nullptr;
    }
    return std::unique_ptr<AlMix>(new AlMix(std::move(d), sample_rate, true));
}

AlMix::AlMix(std::unique_ptr<Device> device, int sample_rate, bool loopback)
    : device_(std::move(device)), sample_rate_(sample_rate), loopback_(loopback) {
    device_->use();
    // With a rolloff of 1 the gain is the reference distance over the distance: 2 m and 8 m give
    // 0.25. Past the maximum distance it holds and does not reach zero, so place() adds a fade of
    // its own.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    alListenerf(AL_GAIN, master_);
    resampler_ = cubic_resampler();
}

// OpenAL Soft resamples linearly by default, and a pitched engine then aliases;
// cubic is clean at a fraction of a sinc's cost. -1 where there is no choice.
int AlMix::cubic_resampler() {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
    auto name_of = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!name_of) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < count; ++i) {
        // Sources choose a resampler by its index in this list, and the order is the
        // implementation's, so it is looked up by name.
        if (std::string_view(name_of(AL_RESAMPLER_NAME_SOFT, i)) == "Cubic") return i;
    }
    return -1;
}

AlMix::~AlMix() {
    // OpenAL deletes names in the current context, so ours has to be current first. Voices go
    // before sounds because a buffer still attached to a source cannot be deleted.
    device_->use();
    voices_.clear();
    sounds_.clear();
}

const AlMix::Sound* AlMix::sound_for(const std::string& clip) {
    if (const auto it = sounds_.find(clip); it != sounds_.end()) return it->second.get();
    const engine::SoundRecipe* recipe = library_ ? library_->find(clip) : nullptr;
    auto sound = std::make_unique<Sound>();
    // A null recipe is cached like any other, which is why the warning below comes once per clip
    // and not once per frame.
    sound->recipe = recipe;
    if (!recipe && library_) {
        engine::log_warning("no sound for the clip '" + clip +
                            "': it plays silent (register a recipe in the sound library)");
    } else if (recipe) {
        // Half a second at 48000 Hz is 24000 frames. At least one frame is kept, so that a very
        // short recipe still gives a buffer with data.
        const auto frames = static_cast<std::size_t>(
            std::max(1.0, std::round(recipe->seconds * static_cast<double>(sample_rate_))));
        for (const auto& layer : recipe->layers) {
            std::vector<float> samples(frames, 0.0f);
            layer(samples, static_cast<double>(sample_rate_));
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            // Mono, because OpenAL places only mono buffers in space. The call copies the samples,
            // so the vector may go at the end of the loop.
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(float)), sample_rate_);
            sound->buffers.push_back(buffer);
        }
    }
    return sounds_.emplace(clip, std::move(sound)).first->second.get();
}

void AlMix::start_voice(Voice& v, const engine::AudioSource& s) {
    const engine::SoundRecipe& r = *v.sound->recipe;
    v.music = r.group == engine::SoundGroup::Music;
    v.ducks = r.ducks_music;
    v.blend = v.blend_target = s.blend();
    v.sources.resize(v.sound->buffers.size());
    alGenSources(static_cast<ALsizei>(v.sources.size()), v.sources.data());
    // A sound that began before its voice (a window opened late) joins in step.
    const double length = r.seconds;
    double offset = s.playback_position();
    // A 2 s loop that is 7.5 s into its playing joins at 1.5 s.
    if (s.loop() && length > 0) offset = std::fmod(offset, length);
    // A one-shot from its beginning starts from silence by its recipe: a ramp
    // would only blunt its attack (a relay's click is over in 4 ms). A loop, or a
    // sound joined part-way, may start anywhere and fades in.
    const bool joins_midway = s.loop() || offset > 0.02;
    v.fade = joins_midway ? 0.0f : 1.0f;
    v.volume = v.volume_target = s.effective_volume() * r.gain;
    for (std::size_t i = 0; i < v.sources.size(); ++i) {
        const ALuint id = v.sources[i];
        alSourcei(id, AL_BUFFER, static_cast<ALint>(v.sound->buffers[i]));
        alSourcei(id, AL_LOOPING, s.loop() ? AL_TRUE : AL_FALSE);
        if (resampler_ >= 0) alSourcei(id, AL_SOURCE_RESAMPLER_SOFT, resampler_);
        // Silent until the next advance() writes the real gain; OpenAL's default of 1 would let a
        // loop burst in before its fade.
        alSourcef(id, AL_GAIN, 0.0f);
        alSourcei(id, AL_SOURCE_RELATIVE, s.spatial() ? AL_FALSE : AL_TRUE);
        alSourcef(id, AL_REFERENCE_DISTANCE, s.min_distance());
        alSourcef(id, AL_MAX_DISTANCE, s.max_distance());
        alSourcef(id, AL_ROLLOFF_FACTOR, s.spatial() ? 1.0f : 0.0f);
        if (offset > 0.02 && offset < length)
            alSourcef(id, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    }
    // One call starts the layers together, so they stay aligned while the blend crosses between
    // them.
    alSourcePlayv(static_cast<ALsizei>(v.sources.size()), v.sources.data());
}

void AlMix::place(Voice& v, const engine::AudioSource& s, const engine::Vec3& listener, double dt) {
    const float pitch = std::max(s.pitch(), 0.01f);
    for (const ALuint id : v.sources) alSourcef(id, AL_PITCH, pitch);
    if (!s.spatial()) return;
    const engine::Vec3 at = s.position();
    const engine::Vec3 velocity =
        v.placed ? velocity_between(v.last_position, at, dt) : engine::Vec3{};
    v.last_position = at;
    v.placed = true;
    for (const ALuint id : v.sources) {
        set_vec(id, AL_POSITION, at);
        set_vec(id, AL_VELOCITY, velocity);
    }
    // Past its far distance a source falls silent over the last fifth of it.
    const float far = s.max_distance();
    const float d = (at - listener).length();
    // With a far distance of 50 m this is 1 up to 40 m, 0.5 at 45 m and 0 from 50 m on, on top of
    // OpenAL's own attenuation.
    v.distance_fade = std::clamp((far - d) / (0.2f * far), 0.0f, 1.0f);
}

void AlMix::release(Voice& v) {
    v.releasing = true;
    v.fade_target = 0;
    v.fade_ramp = std::max(v.sound->recipe->release_seconds, kStartRamp);
}

void AlMix::update(engine::World& world, bool muted, double dt) {
    device_->use();
    world.audio().heard = true;
    library_ = world.audio().sounds;
    const engine::Vec3 ear = place_ears(world, dt);
    // Marks are cleared here and set as sources are met; a voice still unmarked after the loop has
    // lost its source.
    for (auto& v : voices_) v->seen = false;
    for (engine::AudioSource* s : engine::audible_sources(world)) {
        const Sound* sound = sound_for(s->clip()->name);
        if (!sound->recipe) continue;
        Voice& v = voice_of(*s, sound);
        v.seen = true;
        v.volume_target = s->effective_volume() * sound->recipe->gain;
        v.blend_target = s->blend();
        place(v, *s, ear, dt);
    }
    bool ducking = false;
    for (auto& v : voices_) {
        if (!v->seen && !v->releasing) release(*v);
        // The target volume is tested, not the current one, so the music starts down as soon as
        // the effect does. A voice left only to die away no longer ducks.
        if (v->seen && v->ducks && v->volume_target > 0.01f) ducking = true;
    }
    duck_target_ = ducking ? kDuck : 1.0f;
    master_target_ = muted ? 0.0f : 1.0f;
    // render() advances by the samples it makes; doing it here too would run the ramps twice over
    // the same time.
    if (!loopback_) advance(dt);
}

engine::Vec3 AlMix::place_ears(engine::World& world, double dt) {
    const engine::ListenerPose ear = engine::listener_pose(world);
    const engine::Vec3 ahead = ear.rotation.rotate(engine::Vec3::forward());
    const engine::Vec3 up = ear.rotation.rotate(engine::Vec3::up());
    const ALfloat orientation[] = {al3(ahead, 0), al3(ahead, 1), al3(ahead, 2),
                                   al3(up, 0),    al3(up, 1),    al3(up, 2)};
    alListener3f(AL_POSITION, al3(ear.position, 0), al3(ear.position, 1), al3(ear.position, 2));
    alListenerfv(AL_ORIENTATION, orientation);
    // The ears move too (a camera behind the bus): Doppler is of the two together.
    const engine::Vec3 velocity =
        ear_placed_ ? velocity_between(last_ear_, ear.position, dt) : engine::Vec3{};
    alListener3f(AL_VELOCITY, al3(velocity, 0), al3(velocity, 1), al3(velocity, 2));
    last_ear_ = ear.position;
    ear_placed_ = true;
    return ear.position;
}

AlMix::Voice& AlMix::voice_of(const engine::AudioSource& s, const Sound* sound) {
    const std::uint64_t key = key_of(s);
    // Skipping releasing voices lets a replayed source have several: the ones dying away and the
    // one that follows it now.
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [&](const auto& v) { return v->key == key && !v->releasing; });
    if (it != voices_.end()) {
        if ((*it)->play_count == s.play_count() && (*it)->sound == sound) return **it;
        // Played again: the old sound dies away on its own voice as the new one starts.
        release(**it);
    }
    auto v = std::make_unique<Voice>();
    v->key = key;
    v->play_count = s.play_count();
    v->sound = sound;
    start_voice(*v, s);
    voices_.push_back(std::move(v));
    return *voices_.back();
}

void AlMix::advance(double seconds) {
    master_ = toward(master_, master_target_, seconds,
                     master_target_ < master_ ? kMuteFade : kUnmuteFade);
    // Ducking covers 0.7 of the full swing, from 1 to 0.3, so it takes 0.28 s on the way down and
    // 0.84 s on the way back.
    duck_ = toward(duck_, duck_target_, seconds, duck_target_ < duck_ ? kDuckDown : kDuckUp);
    alListenerf(AL_GAIN, master_);
    for (auto& v : voices_) {
        v->fade = toward(v->fade, v->fade_target, seconds, v->fade_ramp);
        v->volume = toward(v->volume, v->volume_target, seconds, kVolumeRamp);
        v->blend = toward(v->blend, v->blend_target, seconds, kBlendRamp);
        const float gain = v->fade * v->volume * v->distance_fade * (v->music ? duck_ : 1.0f);
        for (std::size_t i = 0; i < v->sources.size(); ++i) {
            alSourcef(v->sources[i], AL_GAIN, gain * layer_weight(i, v->sources.size(), v->blend));
        }
    }
    // Both conditions count: a loop just started also has a fade near zero, but it is on its way
    // up.
    std::erase_if(voices_, [](const auto& v) { return v->releasing && v->fade <= 0; });
}

void AlMix::render(float* out, int frames) {
    device_->use();
    // 800 frames go as six blocks of 128 and one of 32, with the ramps moved before each.
    for (int done = 0; done < frames;) {
        const int n = std::min(kRenderBlock, frames - done);
        advance(static_cast<double>(n) / sample_rate_);
        device_->render(device_->device, out + 2 * static_cast<std::ptrdiff_t>(done), n);
        done += n;
    }
}

}  // namespace desktop

#pragma once
// Sound through SDL audio. The mixer runs in SDL's audio callback, on SDL's
// thread; the game's sources are read on the main thread only, once a frame,
// into a snapshot that the callback takes under a lock. Nothing else is shared.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/mixer.h"

namespace engine {
class World;
}

namespace desktop {

// The snapshot of `world`'s audible sources that a mixer plays.
std::vector<VoiceState> audible_voices(engine::World& world);

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device (SDL's audio subsystem must be initialised).
    bool open(std::string& error);
    void close();
    bool is_open() const { return device_ != 0; }

    // Main thread, once a frame: the sources to hear, and whether the app is
    // silent (in the background, or behind a full-screen ad).
    void publish(std::vector<VoiceState> voices, bool muted);

private:
    static void callback(void* self, std::uint8_t* stream, int length);
    void mix(float* out, int frames);

    std::uint32_t device_ = 0;
    std::mutex mutex_;
    std::vector<VoiceState> pending_;  // guarded by mutex_
    bool pending_muted_ = false;       // guarded by mutex_
    bool fresh_ = false;               // guarded by mutex_
    // Audio thread only, once the device runs.
    std::unique_ptr<Mixer> mixer_;
    std::vector<VoiceState> current_;
};

}  // namespace desktop

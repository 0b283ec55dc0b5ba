#pragma once
// A stereo WAV file of 32-bit float samples, written as it grows: the header's
// sizes are filled in when it is closed, so a run cut short leaves a file that
// says it is empty rather than one that lies about its length.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktop {

class WavWriter {
public:
    // False, with the reason, when the file cannot be made.
    bool open(const std::filesystem::path& path, int sample_rate, std::string& error);
    // Past the format's 4 GiB the samples are dropped: the file keeps what it
    // holds, its header true, and close() says so.
    void write(const float* interleaved, std::size_t frames);
    // Finishes the header; false, with the reason, when the disk refused a write
    // or the recording outgrew the format.
    bool close(std::string& error);
    ~WavWriter();

private:
    std::ofstream out_;
    std::uint64_t frames_ = 0;
    int sample_rate_ = 0;
    bool full_ = false;
};

struct WavData {
    int sample_rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
};

// Reads back what WavWriter writes (float) and 16-bit PCM; false with the reason
// for anything else.
bool read_wav(const std::filesystem::path& path, WavData& out, std::string& error);

}  // namespace desktop

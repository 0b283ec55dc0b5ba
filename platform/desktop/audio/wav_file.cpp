/*
 * Writes stereo float samples to a WAV file and reads WAV files back into memory as floats. The
 * writer puts down a header for zero frames, appends samples behind it, and on closing writes the
 * header again over the first with the true counts, so its length must not depend on them. The
 * reader takes in the whole file and walks its chunks until it meets the samples. Header numbers
 * are put together byte by byte, lowest first, while float samples are copied as they lie in
 * memory.
 */
#include "desktop/audio/wav_file.h"

#include <array>
#include <cstring>

namespace desktop {

namespace {

constexpr std::uint16_t kFloatFormat = 3;
constexpr std::uint16_t kPcmFormat = 1;
constexpr int kChannels = 2;

void put16(std::ofstream& o, std::uint16_t v) {
    const std::array<char, 2> b{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    o.write(b.data(), 2);
}
void put32(std::ofstream& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void write_header(std::ofstream& o, int rate, std::uint64_t frames) {
    const auto data = static_cast<std::uint32_t>(frames * kChannels * sizeof(float));
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. The rest of the header is 50: 4 for WAVE, 26
    // for the format chunk, 12 for the fact chunk and 8 for the data chunk's head.
    put32(o, 50 + data);
    o.write("WAVEfmt ", 8);
    put32(o, 18);
    put16(o, kFloatFormat);
    put16(o, kChannels);
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o,
          static_cast<std::uint32_t>(static_cast<std::size_t>(rate) * kChannels * sizeof(float)));
    put16(o, kChannels * sizeof(float));
    put16(o, 32);
    put16(o, 0);  // no extension: float samples need none, but the field is due
    o.write("fact", 4);
    put32(o, 4);
    put32(o, static_cast<std::uint32_t>(frames));
    o.write("data", 4);
    put32(o, data);
}

std::uint32_t get32(const unsigned char* p) {
    // The top byte is widened to unsigned before its shift; as an int, a value of 0x80 or more
    // would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool WavWriter::open(const std::filesystem::path& path, int sample_rate, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the sound to " + path.string() + " (is its folder there?)";
        return false;
    }
    sample_rate_ = sample_rate;
    write_header(out_, sample_rate_, 0);
    return true;
}

void WavWriter::write(const float* interleaved, std::size_t frames) {
    if (!out_.is_open()) return;
    // The sizes are 32-bit fields, and the 64 bytes kept back cover the header's 50. That leaves
    // 536870903 frames of 8 bytes, about 11184 s at 48000 Hz.
    constexpr std::uint64_t kMaxFrames = (0xffffffffull - 64) / (kChannels * sizeof(float));
    // A block that does not fit is dropped whole, and full_ stays set so that a smaller one later
    // cannot land after a gap.
    if (full_ || frames_ + frames > kMaxFrames) {
        full_ = true;
        return;
    }
    out_.write(reinterpret_cast<const char*>(interleaved),
               static_cast<std::streamsize>(frames * kChannels * sizeof(float)));
    frames_ += frames;
}

bool WavWriter::close(std::string& error) {
    if (!out_.is_open()) return true;
    out_.seekp(0);
    write_header(out_, sample_rate_, frames_);
    out_.close();
    // Checked after closing, which flushes the last buffered bytes. A write that failed earlier
    // also shows here, because the stream keeps its failed state.
    if (out_.fail()) {
        error = "the disk refused the samples";
        return false;
    }
    if (full_) {
        error = "a WAV file holds at most 4 GiB: the recording stops at " +
                std::to_string(frames_ / static_cast<std::uint64_t>(sample_rate_)) + " s";
        return false;
    }
    return true;
}

WavWriter::~WavWriter() {
    std::string ignored;
    close(ignored);
}

bool read_wav(const std::filesystem::path& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path.string() + " is not a WAV file";
        return false;
    }
    std::uint16_t format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = get32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        if (at + 8 + size > bytes.size()) break;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = get16(body);
            out.channels = get16(body + 2);
            out.sample_rate = static_cast<int>(get32(body + 4));
            bits = get16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (format == kFloatFormat && bits == 32) {
                out.samples.resize(size / 4);
                std::memcpy(out.samples.data(), body, out.samples.size() * 4);
                return true;
            }
            if (format == kPcmFormat && bits == 16) {
                out.samples.resize(size / 2);
                for (std::size_t i = 0; i < out.samples.size(); ++i) {
                    // Read as signed, 0x8000 is -32768 and becomes -1.0, while 0x7fff becomes just
                    // under 1.0.
                    const auto pcm = static_cast<std::int16_t>(get16(body + 2 * i));
                    out.samples[i] = static_cast<float>(pcm) / 32768.0f;
                }
                return true;
            }
            error = path.string() + ": only 32-bit float or 16-bit PCM samples are read";
            return false;
        }
        // Chunks start on even offsets: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = path.string() + " has no samples";
    return false;
}

}  // namespace desktop

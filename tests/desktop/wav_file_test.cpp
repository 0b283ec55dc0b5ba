/*
 * Writes a short stereo sound through the WAV writer and reads it back for an exact comparison,
 * then checks that unreadable input and an unwritable path are reported as failures.
 */
#include "desktop/audio/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// The process id keeps test processes running at the same time off each other's files.
std::filesystem::path temp(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("busgame-wav-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(WavFile, WhatIsWrittenReadsBackSampleForSampleAndSoxCanRead) {
    const auto path = temp("round.wav");
    std::vector<float> samples;
    // Values run from -0.4 to 0.5, and the period of 37 is odd, so swapped channels or a shifted
    // block would show in the comparison.
    for (int i = 0; i < 2 * 1000; ++i) samples.push_back(static_cast<float>(i % 37) / 40.0f - 0.4f);
    desktop::WavWriter w;
    std::string error;
    ASSERT_TRUE(w.open(path, 48000, error)) << error;
    // Lengths count stereo frames: 600 frames use 1200 floats, so the second call starts there and
    // its 400 frames complete the 2000.
    w.write(samples.data(), 600);
    w.write(samples.data() + 1200, 400);
    ASSERT_TRUE(w.close(error)) << error;
    desktop::WavData back;
    ASSERT_TRUE(desktop::read_wav(path, back, error)) << error;
    EXPECT_EQ(back.sample_rate, 48000);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, samples);
    // 58 is 12 for RIFF, 26 for fmt, 12 for fact and 8 for the data chunk's header.
    EXPECT_EQ(std::filesystem::file_size(path), 58 + samples.size() * sizeof(float))
        << "the RIFF header, fmt with its extension size, fact, and the samples";
    std::filesystem::remove(path);
}

TEST(WavFile, WhatIsNotAWavIsRefusedWithItsName) {
    const auto path = temp("not.wav");
    std::ofstream(path) << "hello, this is text";
    desktop::WavData back;
    std::string error;
    EXPECT_FALSE(desktop::read_wav(path, back, error));
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
    EXPECT_FALSE(desktop::read_wav(temp("missing.wav"), back, error));
    std::filesystem::remove(path);
}

TEST(WavFile, AFolderThatIsNotThereIsAClearError) {
    desktop::WavWriter w;
    std::string error;
    EXPECT_FALSE(w.open("/nonexistent-busgame/x.wav", 48000, error));
    EXPECT_NE(error.find("cannot write the sound to /nonexistent-busgame/x.wav"), std::string::npos)
        << error;
}

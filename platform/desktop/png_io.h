#pragma once
// PNG files of RGBA pixels, rows from the top: the window's screenshots, and the
// tests that read them back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace desktop {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, top row first

    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4];
    }
};

// Creates the parent directories; false when the file cannot be written.
bool write_png(const std::filesystem::path& path, const RgbaImage& image);
std::optional<RgbaImage> read_png(const std::filesystem::path& path);

}  // namespace desktop

#pragma once
// PNG files of RGBA pixels, rows from the top: the window's screenshots, and the
// tests that read them back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// Writes `image` as the new file `name` in `folder` (made when missing): `name`
// is a single file name (input_script.h: screenshot_name_problem), and a file
// already at that name, or a link, is never written through or replaced.
// False with `error` saying why.
bool write_new_png(const std::filesystem::path& folder, std::string_view name,
                   const RgbaImage& image, std::string& error);
// Read through engine/outside_file.h: a pipe at the name is refused, not waited on.
inline constexpr std::size_t kMaxPngBytes = std::size_t{64} << 20;
std::optional<RgbaImage> read_png(const std::filesystem::path& path);

}  // namespace desktop

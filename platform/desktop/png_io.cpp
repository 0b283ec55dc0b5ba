/*
 * Encodes and decodes PNG files through stb at four channels per pixel, with failures reported in
 * the return value.
 */
#include "desktop/png_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <system_error>

namespace desktop {

bool write_png(const std::filesystem::path& path, const RgbaImage& image) {
    // The encoder goes by the stated size, so the buffer must match it exactly: 2 x 3 pixels need
    // 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return false;
    }
    std::error_code ec;
    // The error code keeps a failed creation from throwing; the write below then fails and reports
    // it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

std::optional<RgbaImage> read_png(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    RgbaImage image{w, h,
                    std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) *
                                                               static_cast<std::size_t>(h) * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace desktop

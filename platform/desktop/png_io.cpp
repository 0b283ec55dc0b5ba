/*
 * Writes an RGBA picture to a new PNG file and reads one back. write_new_png() checks the name and
 * the picture and encodes it in memory before it touches the disk, so a failure up to there leaves
 * no folder or file behind. Its failures put a sentence in `error`; read_png() answers them all
 * with an empty optional.
 */
#include "desktop/png_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "desktop/input_script.h"
#include "engine/outside_file.h"
#include "engine/printable.h"

namespace desktop {

bool write_new_png(const std::filesystem::path& folder, std::string_view name,
                   const RgbaImage& image, std::string& error) {
    const std::filesystem::path path = folder / name;
    const std::string shown = engine::printable_path(path);
    if (const std::string problem = screenshot_name_problem(name); !problem.empty()) {
        error = problem;
        return false;
    }
    // The signs are tested first, since a negative size would turn huge in the casts. The pixels
    // must fill the picture exactly at 4 bytes each: 2 x 3 needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "screenshot " + shown + ": there is no picture to write";
        return false;
    }
    std::vector<unsigned char> png;
    // The encoder may hand over its output in several pieces, so each is appended. The lambda
    // captures nothing, which lets it pass as a plain function pointer; the vector travels through
    // `context`.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        error = "screenshot " + shown + ": the picture could not be encoded";
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // reports why.
    std::filesystem::create_directories(folder, ec);
    // O_EXCL: a file already there stays as it is, and a link there is not followed.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "screenshot " + shown +
                (errno == EEXIST ? ": something is already at that name and is not "
                                   "replaced; choose another name or folder"
                                 : std::string(" could not be written: ") + std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    int write_error = 0;
    while (done < png.size()) {
        // write() may take fewer bytes than offered, so the loop goes on from `done`; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO is used for the message.
            write_error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // nearer to the cause.
    if (::close(fd) != 0 && write_error == 0) write_error = errno;
    if (write_error != 0) {
        ::unlink(path.c_str());  // the half-written file is our own
        error = "screenshot " + shown + " could not be written: " + std::strerror(write_error);
        return false;
    }
    return true;
}

std::optional<RgbaImage> read_png(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = engine::read_outside_file(path, {"the picture", kMaxPngBytes}, error);
    // The decoder takes its length as an int, so a larger size must not reach the cast below.
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                              static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    // The final 4 in the load call makes every picture RGBA, whatever the file holds, so w * h * 4
    // bytes are there to copy. The copy comes before the decoder's own buffer is freed.
    RgbaImage image{w, h,
                    std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) *
                                                               static_cast<std::size_t>(h) * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace desktop

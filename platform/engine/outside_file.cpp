#include "engine/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/printable.h"

namespace engine {
namespace {

std::string_view kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

std::string too_big(std::uint64_t size, std::size_t cap) {
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(cap) +
           " bytes such a file may have";
}

// Reads to the end, never holding more than `cap` bytes; the error text, or
// empty.
std::string read_capped(int fd, std::size_t cap, std::string& out) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return {};
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::string("it cannot be read (") + std::strerror(errno) + ")";
        }
        if (out.size() + static_cast<std::size_t>(n) > cap)
            return "it grew past " + std::to_string(cap) + " bytes while it was read";
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// The problem with the file at `path`, or empty with `out` filled.
std::string read_regular(const std::filesystem::path& path, std::size_t cap, std::string& out) {
    // Looked at before it is opened: opening a device can act on it, and a pipe
    // waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "there is no such file";
        return std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    }
    if (!S_ISREG(st.st_mode)) return "it is " + std::string(kind_of(st.st_mode)) + ", not a file";
    if (static_cast<std::uint64_t>(st.st_size) > cap)
        return too_big(static_cast<std::uint64_t>(st.st_size), cap);
    // Something else may take the name meanwhile: whatever was opened is
    // checked again, and it was opened without waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::string("it cannot be opened (") + std::strerror(errno) + ")";
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "it is " + std::string(kind_of(st.st_mode)) + ", not a file";
    } else if (static_cast<std::uint64_t>(st.st_size) > cap) {
        problem = too_big(static_cast<std::uint64_t>(st.st_size), cap);
    } else {
        out.reserve(static_cast<std::size_t>(st.st_size));
        problem = read_capped(fd, cap, out);
    }
    ::close(fd);
    if (!problem.empty()) out.clear();
    return problem;
}

}  // namespace

std::optional<std::string> read_outside_file(const std::filesystem::path& path,
                                             const OutsideFile& kind, std::string& error) {
    std::string text;
    const std::string problem = read_regular(path, kind.max_bytes, text);
    if (problem.empty()) return text;
    error = std::string(kind.what) + " " + printable_path(path) + " cannot be used: " + problem;
    return std::nullopt;
}

}  // namespace engine

#include "engine/prefs/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Far above any real prefs file; a file this big is not ours and reading it
// whole would only cost memory.
constexpr off_t kMaxReadSize = off_t{64} << 20;

int errno_or(int fallback) {
    return errno != 0 ? errno : fallback;
}

int fsync_path(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno_or(EIO);
    int err = 0;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            err = errno_or(EIO);
            break;
        }
    }
    ::close(fd);
    return err;
}

class PosixFileOps final : public FileOps {
public:
    int read_file(const std::filesystem::path& path, std::string& out) override {
        out.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno_or(EIO);
        const int err = read_all(fd, out);
        ::close(fd);
        return err;
    }

    int list_dir(const std::filesystem::path& dir, std::vector<std::string>& names) override {
        names.clear();
        DIR* d = ::opendir(dir.c_str());
        if (!d) return errno_or(EIO);
        errno = 0;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        const int err = errno;
        ::closedir(d);
        return err;
    }

    int create_directories(const std::filesystem::path& dir) override {
        if (dir.empty()) return 0;
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (errno != ENOENT) return errno_or(EIO);
        const std::filesystem::path parent = dir.parent_path();
        if (parent != dir) {
            if (const int err = create_directories(parent)) return err;
        }
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return errno_or(EIO);
        // The new folder exists for good only once its parent's entry is on disk.
        return fsync_path(parent.empty() ? std::filesystem::path(".") : parent);
    }

    int open_for_write(const std::filesystem::path& path, FileHandle& out) override {
        out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return out < 0 ? errno_or(EIO) : 0;
    }

    int write(FileHandle file, const char* data, std::size_t size, std::size_t& written) override {
        written = 0;
        const ssize_t n = ::write(file, data, size);
        if (n < 0) return errno_or(EIO);
        written = static_cast<std::size_t>(n);
        return 0;
    }

    int fsync(FileHandle file) override { return ::fsync(file) == 0 ? 0 : errno_or(EIO); }
    int close(FileHandle file) override { return ::close(file) == 0 ? 0 : errno_or(EIO); }

    int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno_or(EIO);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno_or(EIO);
    }
    int remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0 ? 0 : errno_or(EIO);
    }
    int fsync_dir(const std::filesystem::path& dir) override {
        return fsync_path(dir.empty() ? std::filesystem::path(".") : dir);
    }

private:
    static int read_all(int fd, std::string& out) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return errno_or(EIO);
        if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        if (st.st_size > kMaxReadSize) return EFBIG;
        out.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno_or(EIO);
            }
            if (out.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(kMaxReadSize))
                return EFBIG;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
};

}  // namespace

std::unique_ptr<FileOps> make_posix_file_ops() {
    return std::make_unique<PosixFileOps>();
}

}  // namespace engine

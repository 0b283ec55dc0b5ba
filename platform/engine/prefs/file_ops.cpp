#include "engine/prefs/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/std_compat.h"

namespace engine {
namespace {

int errno_or(int fallback) {
    return errno != 0 ? errno : fallback;
}

FileKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::Symlink;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    if (S_ISCHR(mode)) return FileKind::CharDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    return FileKind::Other;
}

FileInfo info_of(const struct stat& st) {
    FileInfo info;
    info.kind = kind_of(st.st_mode);
    info.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.inode = static_cast<std::uint64_t>(st.st_ino);
    return info;
}

// Opens a name that should be a regular file without ever waiting on it: no
// final link is followed, a pipe does not wait for a writer, a terminal does
// not become ours. Returns the descriptor, or -1 with `err` set
// (kNotRegularFile when something else is there).
int open_regular(const std::filesystem::path& path, int flags, FileInfo& info, int& err) {
    const int fd =
        ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno == ELOOP || errno == EISDIR ? kNotRegularFile : errno_or(EIO);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno_or(EIO);
        ::close(fd);
        return -1;
    }
    info = info_of(st);
    if (info.kind != FileKind::Regular) {
        err = kNotRegularFile;
        ::close(fd);
        return -1;
    }
    return fd;
}

int fsync_path(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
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
    int inspect(const std::filesystem::path& path, FileInfo& out) override {
        out = {};
        struct stat st {};
        // A file where a folder of the path should be: nothing is at the name
        // either (the save then says why it cannot make the folder).
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? 0 : errno_or(EIO);
        out = info_of(st);
        return 0;
    }

    int resolve(const std::filesystem::path& path, std::filesystem::path& out) override {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return errno_or(EIO);
        out = real;
        std::free(real);
        return 0;
    }

    int read_file(const std::filesystem::path& path, std::size_t max_size, std::string& out,
                  FileInfo& opened) override {
        out.clear();
        int err = 0;
        const int fd = open_regular(path, O_RDONLY, opened, err);
        if (fd < 0) return err;
        if (opened.size > max_size) {
            err = EFBIG;  // refused by its size: not a byte of it is read
        } else {
            out.reserve(static_cast<std::size_t>(opened.size));
            err = read_all(fd, max_size, out);
        }
        ::close(fd);
        if (err != 0) out.clear();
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
    int rename_no_replace(const std::filesystem::path& from,
                          const std::filesystem::path& to) override {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        const int err = errno_or(EIO);
        if (err != EINVAL && err != ENOSYS) return err;
        // A file system without the flag: a second name fails on a taken one too.
        if (::link(from.c_str(), to.c_str()) != 0) return errno_or(EIO);
        return ::unlink(from.c_str()) == 0 ? 0 : errno_or(EIO);
    }
    int remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0 ? 0 : errno_or(EIO);
    }
    int fsync_dir(const std::filesystem::path& dir) override {
        return fsync_path(dir.empty() ? std::filesystem::path(".") : dir);
    }

    int lock(const std::filesystem::path& path, std::string_view write_note, FileHandle& out,
             std::string& holder_note) override {
        out = -1;
        holder_note.clear();
        bool created = false;
        int err = 0;
        const int fd = open_lock_file(path, created, err);
        if (fd < 0) return err;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            err = errno == EWOULDBLOCK ? EWOULDBLOCK : errno_or(EIO);
            if (err == EWOULDBLOCK) {
                // A short note, and a file that grows is not read past it.
                char buffer[64];
                const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
                if (n > 0) holder_note.assign(buffer, static_cast<std::size_t>(n));
            }
            ::close(fd);
            return err;
        }
        // Read under the lock: a game that was creating it has written its note.
        if (!created && !holds_a_lock_note(fd)) {
            ::close(fd);
            return kNotALock;
        }
        // The note is for the next one who finds the lock taken; it does not
        // matter if it cannot be written.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n =
                ::pwrite(fd, write_note.data(), write_note.size(), 0);
        }
        out = fd;
        return 0;
    }

    int lock_in_place(FileHandle lock, const std::filesystem::path& path) override {
        struct stat held {
        }, named{};
        if (::fstat(lock, &held) != 0) return errno_or(EIO);
        if (::lstat(path.c_str(), &named) != 0)
            return errno == ENOENT || errno == ENOTDIR ? ENOENT : errno_or(EIO);
        return held.st_dev == named.st_dev && held.st_ino == named.st_ino ? 0 : ENOENT;
    }

    void unlock(FileHandle lock) override {
        if (lock >= 0) ::close(lock);  // closing the only descriptor releases the lock
    }

private:
    // The lock file, made by us now (`created`) or found; never a link, a pipe
    // or a file with other names.
    static int open_lock_file(const std::filesystem::path& path, bool& created, int& err) {
        FileInfo info;
        for (int tries = 0; tries < 10; ++tries) {
            int fd = open_regular(path, O_RDWR | O_CREAT | O_EXCL, info, err);
            created = fd >= 0;
            if (fd < 0 && err == EEXIST) fd = open_regular(path, O_RDWR, info, err);
            if (fd < 0 && err == ENOENT) continue;  // removed between the two opens
            if (fd < 0) return -1;
            struct stat st {};
            if (::fstat(fd, &st) != 0 || st.st_nlink != 1) {
                err = st.st_nlink > 1 ? kHardLinked : errno_or(EIO);
                ::close(fd);
                return -1;
            }
            return fd;
        }
        return -1;
    }

    // Empty, or "pid " and more: what a game leaves in its lock file.
    static bool holds_a_lock_note(int fd) {
        char head[4] = {};
        const ssize_t got = ::pread(fd, head, sizeof head, 0);
        return got == 0 || (got == 4 && std::memcmp(head, "pid ", 4) == 0);
    }

    static int read_all(int fd, std::size_t max_size, std::string& out) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno_or(EIO);
            }
            // It grew while we read: still not more than the cap in memory.
            if (out.size() + static_cast<std::size_t>(n) > max_size) return EFBIG;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
};

}  // namespace

std::string_view describe(FileKind kind) {
    switch (kind) {
        case FileKind::Missing:
            return "nothing";
        case FileKind::Regular:
            return "a file";
        case FileKind::Directory:
            return "a folder";
        case FileKind::Symlink:
            return "a symbolic link";
        case FileKind::Fifo:
            return "a named pipe";
        case FileKind::Socket:
            return "a socket";
        case FileKind::CharDevice:
            return "a character device";
        case FileKind::BlockDevice:
            return "a block device";
        case FileKind::Other:
            break;
    }
    return "not a regular file";
}

std::unique_ptr<FileOps> make_posix_file_ops() {
    return std::make_unique<PosixFileOps>();
}

}  // namespace engine

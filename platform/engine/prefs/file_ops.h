#pragma once
// The file-system calls of the prefs store, behind an interface so that tests
// can fail or "crash" any single one of them.
//
// Every call returns 0 on success or an errno value (ENOENT, ENOSPC, EIO,
// EROFS, EINTR, ...). Calls are single attempts: write() may write fewer bytes
// than asked and any call may report EINTR; the caller loops.
//
// No call can block on what it finds at a name: a named pipe, a device or a
// socket is never opened for reading or writing, only looked at.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using FileHandle = int;

enum class FileKind {
    Missing,
    Regular,
    Directory,
    Symlink,
    Fifo,
    Socket,
    CharDevice,
    BlockDevice,
    Other
};

// "a folder", "a named pipe", ...: for log lines.
std::string_view describe(FileKind kind);

struct FileInfo {
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
    // Which file it is: a name that now points elsewhere is told apart.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool same_file(const FileInfo& other) const {
        return kind == other.kind && device == other.device && inode == other.inode;
    }
};

// The error of read_file() and lock() for a name that is not a regular file.
inline constexpr int kNotRegularFile = ENOTSUP;
// The errors of lock() for a file at the lock's name that is not a lock this
// game made: one of several names of a file (a hard link), or a file holding
// something else than a lock's note.
inline constexpr int kHardLinked = EMLINK;
inline constexpr int kNotALock = EBADMSG;

class FileOps {
public:
    virtual ~FileOps() = default;

    // What the name itself is, without following a final symbolic link. A
    // missing name (also under a file posing as a folder) is kind Missing with
    // result 0.
    virtual int inspect(const std::filesystem::path& path, FileInfo& out) = 0;
    // The path with every symbolic link resolved; ENOENT when a link points at
    // nothing, ELOOP for a loop.
    virtual int resolve(const std::filesystem::path& path, std::filesystem::path& out) = 0;
    // Whole content of a regular file of at most `max_size` bytes; `opened`
    // tells which file was read. ENOENT when it does not exist, EFBIG when it is
    // bigger (nothing is read then), kNotRegularFile when the name is not a
    // regular file (a pipe is opened without waiting for a writer and then left).
    virtual int read_file(const std::filesystem::path& path, std::size_t max_size, std::string& out,
                          FileInfo& opened) = 0;
    // Names (not paths) of the entries of a folder, without "." and "..".
    virtual int list_dir(const std::filesystem::path& dir, std::vector<std::string>& names) = 0;
    // Creates the folder and its missing parents; durable when it returns 0.
    virtual int create_directories(const std::filesystem::path& dir) = 0;

    // Creates a new file for writing; EEXIST if the name is taken (never
    // truncates an existing file).
    virtual int open_for_write(const std::filesystem::path& path, FileHandle& out) = 0;
    virtual int write(FileHandle file, const char* data, std::size_t size,
                      std::size_t& written) = 0;
    virtual int fsync(FileHandle file) = 0;
    // Releases the handle even when it reports an error.
    virtual int close(FileHandle file) = 0;

    // A second name for an existing file; EEXIST if `to` exists.
    virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Atomically replaces `to` when it exists.
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Moves `from` to `to` only if `to` does not exist (EEXIST otherwise).
    virtual int rename_no_replace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) = 0;
    virtual int remove(const std::filesystem::path& path) = 0;
    // Makes the folder's entries (creations, links, renames) durable.
    virtual int fsync_dir(const std::filesystem::path& dir) = 0;

    // An exclusive lock on the lock file `path`, held until unlock() or the end
    // of the process, and never waited for: EWOULDBLOCK when someone holds it,
    // and `holder_note` is then what the holder wrote into it (its
    // `write_note`). The file is created when missing; an existing one is used
    // only when it is a lock a game made (empty, or a note "pid ..."), with no
    // other name: kNotRegularFile, kHardLinked or kNotALock otherwise, and it is
    // left as it was. Any other error (EACCES for a lock of another user) means
    // no lock.
    virtual int lock(const std::filesystem::path& path, std::string_view write_note,
                     FileHandle& out, std::string& holder_note) = 0;
    // 0 while the lock file at `path` is still the one `lock` holds; ENOENT
    // once its name is gone or names another file (its folder was moved away
    // or removed, say), when a lock taken now would be a second one.
    virtual int lock_in_place(FileHandle lock, const std::filesystem::path& path) = 0;
    virtual void unlock(FileHandle lock) = 0;
};

std::unique_ptr<FileOps> make_posix_file_ops();

}  // namespace engine

#pragma once
// The file-system calls of the prefs store, behind an interface so that tests
// can fail or "crash" any single one of them.
//
// Every call returns 0 on success or an errno value (ENOENT, ENOSPC, EIO,
// EROFS, EINTR, ...). Calls are single attempts: write() may write fewer bytes
// than asked and any call may report EINTR; the caller loops.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using FileHandle = int;

class FileOps {
public:
    virtual ~FileOps() = default;

    // Whole content of a regular file. ENOENT when it does not exist.
    virtual int read_file(const std::filesystem::path& path, std::string& out) = 0;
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
    virtual int remove(const std::filesystem::path& path) = 0;
    // Makes the folder's entries (creations, links, renames) durable.
    virtual int fsync_dir(const std::filesystem::path& dir) = 0;
};

std::unique_ptr<FileOps> make_posix_file_ops();

}  // namespace engine

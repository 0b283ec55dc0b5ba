#pragma once
// An in-memory file system that keeps apart what the running system sees and
// what a power cut would leave on the disk:
// - file bytes become durable only by fsync() of the file;
// - folder entries (creations, links, renames, removals) become durable only
//   by fsync_dir() of their folder; at a crash each pending entry change may
//   or may not have reached the disk, independently of the others;
// - folders themselves are durable at once (the real create_directories
//   fsyncs their parents).
// crash_after(n) lets n more calls run; every later call fails with EIO and
// does nothing, as if the machine had stopped. reboot() then decides what the
// disk kept. There are no links, pipes or devices; locks are kept apart from
// the names (a lock file would only clutter the listings) and end with the
// process, so a reboot frees them.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/file_ops.h"

namespace engine::testing {

class FakeFileSystem final : public FileOps {
public:
    // What a crash does to bytes written but not fsynced.
    enum class LostData { Nothing, All, FirstHalf, Garbled, Emptied };
    static constexpr LostData kAllLostData[] = {LostData::Nothing, LostData::All,
                                                LostData::FirstHalf, LostData::Garbled,
                                                LostData::Emptied};

    void crash_after(int calls);
    int calls() const { return calls_; }
    std::size_t pending_entry_changes() const { return pending_.size(); }
    // Bit i of `kept` says whether the i-th pending entry change reached the disk.
    void reboot(LostData unsynced, std::uint64_t kept);
    void sync_everything();

    void put_durable_file(const std::filesystem::path& p, const std::string& bytes);
    std::optional<std::string> file(const std::filesystem::path& p) const;
    std::vector<std::string> names_in(const std::filesystem::path& dir) const;

    int inspect(const std::filesystem::path& p, FileInfo& out) override;
    int resolve(const std::filesystem::path& p, std::filesystem::path& out) override;
    int read_file(const std::filesystem::path& p, std::size_t max_size, std::string& out,
                  FileInfo& opened) override;
    int list_dir(const std::filesystem::path& d, std::vector<std::string>& names) override;
    int create_directories(const std::filesystem::path& d) override;
    int open_for_write(const std::filesystem::path& p, FileHandle& out) override;
    int write(FileHandle f, const char* data, std::size_t size, std::size_t& written) override;
    int fsync(FileHandle f) override;
    int close(FileHandle f) override;
    int link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int rename_no_replace(const std::filesystem::path& from,
                          const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& p) override;
    int fsync_dir(const std::filesystem::path& d) override;
    int lock(const std::filesystem::path& p, std::string_view note, FileHandle& out,
             std::string& holder_note) override;
    int lock_in_place(FileHandle lock, const std::filesystem::path& p) override;
    void unlock(FileHandle lock) override;

private:
    struct Inode {
        std::string bytes;    // as the running system sees them
        std::string durable;  // as the disk has them
    };
    enum class Change { Create, Link, Rename, Remove };
    struct EntryChange {
        Change change;
        std::string from, to;  // Remove uses `to`
        int inode;
    };
    bool running();  // counts the call; false once crashed
    static std::string key(const std::filesystem::path& p);
    static std::string folder_of(const std::string& k);
    void apply_durably(const EntryChange& c);
    int new_inode(std::string bytes);

    std::map<int, Inode> inodes_;
    std::map<std::string, int> names_;          // entries the running system sees
    std::map<std::string, int> durable_names_;  // entries on the disk
    std::vector<EntryChange> pending_;
    std::set<std::string> folders_{"/"};
    std::map<FileHandle, int> handles_;
    std::map<std::string, std::string> locks_;  // lock file -> holder's note
    std::map<FileHandle, std::string> lock_names_;
    int next_inode_ = 1;
    FileHandle next_handle_ = 3;
    int calls_ = 0;
    int crash_at_ = -1;
    bool down_ = false;
};

}  // namespace engine::testing

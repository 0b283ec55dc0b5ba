/*
 * Keeps a disk in memory in two layers: what running code sees (names_ and each inode's bytes) and
 * what a crash cannot take away (durable_names_ and each inode's durable). Creating, linking,
 * renaming or removing a file changes the visible names at once and queues an EntryChange in
 * pending_. fsync makes a file's contents durable and fsync_dir does so for queued names, so a new
 * file needs both. Calls that can fail with EIO pass through running(), which counts them towards
 * the planned crash. After that crash, reboot picks what survived and resets the visible layer to
 * it.
 */
#include "fake_file_system.h"

#include <cerrno>

namespace engine::testing {

std::string FakeFileSystem::key(const std::filesystem::path& p) {
    return p.lexically_normal().string();
}

std::string FakeFileSystem::folder_of(const std::string& k) {
    return std::filesystem::path(k).parent_path().string();
}

// A negative crash_at_ means no crash is planned. Once down_ is set, every later call fails,
// uncounted, until reboot clears it.
bool FakeFileSystem::running() {
    if (down_) return false;
    if (crash_at_ >= 0 && calls_ >= crash_at_) {
        down_ = true;
        return false;
    }
    ++calls_;
    return true;
}

// Both layers start with the same bytes, so the contents count as synced from the start.
int FakeFileSystem::new_inode(std::string bytes) {
    const int id = next_inode_++;
    inodes_[id] = Inode{bytes, bytes};
    return id;
}

// The limit is relative to the calls already made: with calls_ at 5, crash_after(2) lets two more
// succeed and fails the third.
void FakeFileSystem::crash_after(int calls) {
    crash_at_ = calls_ + calls;
}

void FakeFileSystem::apply_durably(const EntryChange& c) {
    switch (c.change) {
        case Change::Create:
        case Change::Link:
            durable_names_[c.to] = c.inode;
            break;
        case Change::Rename: {
            durable_names_[c.to] = c.inode;
            const auto it = durable_names_.find(c.from);
            // The old name goes only if it still means this inode. If reboot dropped an earlier
            // rename onto that name, the name still belongs to an older durable file, which must
            // stay.
            if (it != durable_names_.end() && it->second == c.inode) durable_names_.erase(it);
            break;
        }
        case Change::Remove: {
            const auto it = durable_names_.find(c.to);
            if (it != durable_names_.end() && it->second == c.inode) durable_names_.erase(it);
            break;
        }
    }
}

// Bit i of kept decides whether pending_[i] reached the disk: kept = 5 applies the first and third
// changes, in their original order. Changes from index 64 on are lost, which also keeps the shift
// in range.
void FakeFileSystem::reboot(LostData unsynced, std::uint64_t kept) {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (i < 64 && ((kept >> i) & 1u)) apply_durably(pending_[i]);
    }
    for (auto& [id, inode] : inodes_) {
        // Contents that match their synced copy are left alone whatever the mode.
        if (inode.bytes == inode.durable) continue;
        switch (unsynced) {
            case LostData::Nothing:
                inode.durable = inode.bytes;
                break;
            // Falls back to the bytes of the last fsync.
            case LostData::All:
                break;
            case LostData::FirstHalf:
                // Halves the whole contents, including any part synced earlier: 5 bytes leave 2.
                inode.durable = inode.bytes.substr(0, inode.bytes.size() / 2);
                break;
            case LostData::Garbled:
                inode.durable = inode.bytes;
                // The length stays the same: of 10 bytes, those at 3 and 8 change. Even a 1-byte
                // file is altered, at index 0.
                for (std::size_t i = inode.durable.size() / 3; i < inode.durable.size(); i += 5)
                    inode.durable[i] = static_cast<char>(inode.durable[i] ^ 0x5a);
                break;
            case LostData::Emptied:
                inode.durable.clear();
                break;
        }
        inode.bytes = inode.durable;
    }
    pending_.clear();
    names_ = durable_names_;
    // Handles from before the crash give EBADF afterwards; next_handle_ is not reset, so their
    // numbers are not reused.
    handles_.clear();
    locks_.clear();  // the process that held them is gone
    lock_names_.clear();
    crash_at_ = -1;
    down_ = false;
}

void FakeFileSystem::sync_everything() {
    for (const EntryChange& c : pending_) apply_durably(c);
    pending_.clear();
    for (auto& [id, inode] : inodes_) inode.durable = inode.bytes;
}

// Skips running() and pending_, so it neither counts as a call nor depends on a sync. An existing
// name gets a new inode, and handles open on the old one keep writing there.
void FakeFileSystem::put_durable_file(const std::filesystem::path& p, const std::string& bytes) {
    const std::string k = key(p);
    folders_.insert(folder_of(k));
    const int id = new_inode(bytes);
    names_[k] = id;
    durable_names_[k] = id;
}

std::optional<std::string> FakeFileSystem::file(const std::filesystem::path& p) const {
    const auto it = names_.find(key(p));
    if (it == names_.end()) return std::nullopt;
    return inodes_.at(it->second).bytes;
}

std::vector<std::string> FakeFileSystem::names_in(const std::filesystem::path& dir) const {
    std::vector<std::string> out;
    const std::string d = key(dir);
    for (const auto& [k, id] : names_) {
        if (folder_of(k) == d) out.push_back(std::filesystem::path(k).filename().string());
    }
    return out;
}

// A missing path is no error: it returns 0 with out left in its reset state.
int FakeFileSystem::inspect(const std::filesystem::path& p, FileInfo& out) {
    out = {};
    if (!running()) return EIO;
    const std::string k = key(p);
    if (folders_.count(k)) {
        out.kind = FileKind::Directory;
        return 0;
    }
    const auto it = names_.find(k);
    if (it == names_.end()) return 0;
    out.kind = FileKind::Regular;
    out.size = inodes_.at(it->second).bytes.size();
    out.inode = static_cast<std::uint64_t>(it->second);
    return 0;
}

int FakeFileSystem::resolve(const std::filesystem::path& p, std::filesystem::path& out) {
    if (!running()) return EIO;
    out = key(p);
    return 0;
}

int FakeFileSystem::read_file(const std::filesystem::path& p, std::size_t max_size,
                              std::string& out, FileInfo& opened) {
    out.clear();
    if (!running()) return EIO;
    if (folders_.count(key(p))) return kNotRegularFile;
    const auto it = names_.find(key(p));
    if (it == names_.end()) return ENOENT;
    const std::string& bytes = inodes_.at(it->second).bytes;
    // Filled in before the size check, so a caller that gets EFBIG still learns the real size.
    opened = {FileKind::Regular, bytes.size(), 0, static_cast<std::uint64_t>(it->second)};
    if (bytes.size() > max_size) return EFBIG;
    out = bytes;
    return 0;
}

int FakeFileSystem::list_dir(const std::filesystem::path& d, std::vector<std::string>& names) {
    if (!running()) return EIO;
    if (!folders_.count(key(d))) return ENOENT;
    names = names_in(d);
    return 0;
}

int FakeFileSystem::create_directories(const std::filesystem::path& d) {
    if (!running()) return EIO;
    // Walks up from d, adding each ancestor, and stops at the root or when a relative path runs
    // out. Folders are never queued in pending_, so they survive a reboot without a sync.
    for (std::filesystem::path p = d.lexically_normal(); !p.empty() && p != p.parent_path();
         p = p.parent_path())
        folders_.insert(p.string());
    return 0;
}

int FakeFileSystem::open_for_write(const std::filesystem::path& p, FileHandle& out) {
    if (!running()) return EIO;
    const std::string k = key(p);
    if (!folders_.count(folder_of(k))) return ENOENT;
    // Only creates: an existing file is neither opened nor truncated.
    if (names_.count(k) || folders_.count(k)) return EEXIST;
    const int id = next_inode_++;
    inodes_[id] = Inode{};
    names_[k] = id;
    pending_.push_back({Change::Create, {}, k, id});
    out = next_handle_++;
    handles_[out] = id;
    return 0;
}

int FakeFileSystem::write(FileHandle f, const char* data, std::size_t size, std::size_t& written) {
    written = 0;
    if (!running()) return EIO;
    const auto it = handles_.find(f);
    if (it == handles_.end()) return EBADF;
    // The handle leads to the inode, not the name, so writes still land after the file is renamed
    // or removed.
    inodes_[it->second].bytes.append(data, size);
    written = size;
    return 0;
}

int FakeFileSystem::fsync(FileHandle f) {
    if (!running()) return EIO;
    const auto it = handles_.find(f);
    if (it == handles_.end()) return EBADF;
    Inode& inode = inodes_[it->second];
    inode.durable = inode.bytes;
    return 0;
}

int FakeFileSystem::close(FileHandle f) {
    if (!running()) return EIO;
    return handles_.erase(f) ? 0 : EBADF;
}

int FakeFileSystem::link(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!running()) return EIO;
    const auto src = names_.find(key(from));
    if (src == names_.end()) return ENOENT;
    if (names_.count(key(to))) return EEXIST;
    // Both names share one inode, so a write or fsync through either affects both.
    names_[key(to)] = src->second;
    pending_.push_back({Change::Link, key(from), key(to), src->second});
    return 0;
}

int FakeFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!running()) return EIO;
    const auto src = names_.find(key(from));
    if (src == names_.end()) return ENOENT;
    // The id is copied first because erasing the entry invalidates src. A file already at the
    // target loses that name.
    const int id = src->second;
    names_.erase(src);
    names_[key(to)] = id;
    pending_.push_back({Change::Rename, key(from), key(to), id});
    return 0;
}

int FakeFileSystem::rename_no_replace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    if (!running()) return EIO;
    if (names_.count(key(to)) || folders_.count(key(to))) return EEXIST;
    // rename() runs the check again. Without this step, a crash planned right after this call
    // would hit halfway through it and return EIO.
    --calls_;  // one call, counted once
    return rename(from, to);
}

// Locks live apart from names_, so taking one creates no visible file. A second attempt on the
// same path fails and reports the holder's note.
int FakeFileSystem::lock(const std::filesystem::path& p, std::string_view note, FileHandle& out,
                         std::string& holder_note) {
    if (!running()) return EIO;
    const std::string k = key(p);
    if (const auto it = locks_.find(k); it != locks_.end()) {
        holder_note = it->second;
        return EWOULDBLOCK;
    }
    locks_[k] = std::string(note);
    out = next_handle_++;
    lock_names_[out] = k;
    return 0;
}

int FakeFileSystem::lock_in_place(FileHandle lock, const std::filesystem::path&) {
    return lock_names_.count(lock) ? 0 : ENOENT;
}

// An unknown handle is ignored, and no running() check applies, so releasing works even after the
// crash.
void FakeFileSystem::unlock(FileHandle lock) {
    if (const auto it = lock_names_.find(lock); it != lock_names_.end()) {
        locks_.erase(it->second);
        lock_names_.erase(it);
    }
}

int FakeFileSystem::remove(const std::filesystem::path& p) {
    if (!running()) return EIO;
    const auto it = names_.find(key(p));
    if (it == names_.end()) return ENOENT;
    // Queued before the erase, while the iterator still gives the inode. The path goes in the `to`
    // field, where apply_durably and fsync_dir look for it.
    pending_.push_back({Change::Remove, {}, key(p), it->second});
    names_.erase(it);
    return 0;
}

int FakeFileSystem::fsync_dir(const std::filesystem::path& d) {
    if (!running()) return EIO;
    const std::string k = key(d);
    std::vector<EntryChange> rest;
    for (const EntryChange& c : pending_) {
        // A rename between folders becomes durable as a whole when either folder is synced. The
        // other changes stay queued in order.
        if (folder_of(c.to) == k || (!c.from.empty() && folder_of(c.from) == k)) {
            apply_durably(c);
        } else {
            rest.push_back(c);
        }
    }
    pending_ = std::move(rest);
    return 0;
}

}  // namespace engine::testing

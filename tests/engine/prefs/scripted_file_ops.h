/*
 * Lets a test make chosen file operations fail while the rest reach a real or in-memory target.
 * Each operation that returns an error code first passes its name to one private check; a nonzero
 * answer is returned at once, and the target is not called, except by close. The check also logs
 * the names in the plan, so a test can run once, read the log to find a call's index, and run
 * again with that index set to fail.
 */
#pragma once
// A FileOps that forwards to another one and, following a FaultPlan, fails the
// n-th call with an errno, interrupts calls with EINTR or cuts writes short.
// The plan stays with the test while the store owns the ops.

#include <cerrno>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/file_ops.h"

namespace engine::testing {

struct FaultPlan {
    std::vector<std::string> calls;  // names of the calls since the last reset()
    // Counted from 0 since the last reset(); -1 matches no call.
    int fail_call = -1;              // index in `calls` that fails with fail_error
    int fail_error = 0;
    std::string fail_every;            // every call of this name fails with fail_error
    bool interrupt_each_call = false;  // every call first reports EINTR once
    // The largest number of bytes one write passes on; the default leaves writes whole.
    std::size_t max_write = std::numeric_limits<std::size_t>::max();

    // Clears only the log. The fault settings stay, so a fail_call of 3 strikes again at the
    // fourth call logged after this.
    void reset() { calls.clear(); }
    // Searches from the end and gives an index usable as fail_call; -1, for a name not logged,
    // then fails nothing.
    int index_of_last(const std::string& name) const {
        for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i)
            if (calls[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    }
};

class ScriptedFileOps final : public FileOps {
public:
    ScriptedFileOps(FileOps& target, FaultPlan* plan) : target_(target), plan_(plan) {}

    int inspect(const std::filesystem::path& p, FileInfo& out) override {
        if (const int e = before("inspect")) return e;
        return target_.inspect(p, out);
    }
    int resolve(const std::filesystem::path& p, std::filesystem::path& out) override {
        if (const int e = before("resolve")) return e;
        return target_.resolve(p, out);
    }
    int read_file(const std::filesystem::path& p, std::size_t max_size, std::string& out,
                  FileInfo& opened) override {
        if (const int e = before("read_file")) return e;
        return target_.read_file(p, max_size, out, opened);
    }
    int list_dir(const std::filesystem::path& d, std::vector<std::string>& names) override {
        if (const int e = before("list_dir")) return e;
        return target_.list_dir(d, names);
    }
    int create_directories(const std::filesystem::path& d) override {
        if (const int e = before("create_directories")) return e;
        return target_.create_directories(d);
    }
    int open_for_write(const std::filesystem::path& p, FileHandle& out) override {
        if (const int e = before("open_for_write")) return e;
        return target_.open_for_write(p, out);
    }
    int write(FileHandle f, const char* data, std::size_t size, std::size_t& written) override {
        // Set before the check, so an injected failure reports that no bytes were written.
        written = 0;
        if (const int e = before("write")) return e;
        // With max_write 4, a write of 10 bytes passes on 4; a caller that loops over the rest
        // then sends 4 and 2.
        const std::size_t limit = plan_ ? plan_->max_write : size;
        return target_.write(f, data, size < limit ? size : limit, written);
    }
    int fsync(FileHandle f) override {
        if (const int e = before("fsync")) return e;
        return target_.fsync(f);
    }
    int close(FileHandle f) override {
        // This holds for an injected EINTR too, so a caller that closed again would hand the
        // target a handle already closed.
        if (const int e = before("close")) {
            target_.close(f);  // as on Linux: the handle is gone whatever close reports
            return e;
        }
        return target_.close(f);
    }
    int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int e = before("link")) return e;
        return target_.link(from, to);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int e = before("rename")) return e;
        return target_.rename(from, to);
    }
    int rename_no_replace(const std::filesystem::path& from,
                          const std::filesystem::path& to) override {
        if (const int e = before("rename_no_replace")) return e;
        return target_.rename_no_replace(from, to);
    }
    int remove(const std::filesystem::path& p) override {
        if (const int e = before("remove")) return e;
        return target_.remove(p);
    }
    int fsync_dir(const std::filesystem::path& d) override {
        if (const int e = before("fsync_dir")) return e;
        return target_.fsync_dir(d);
    }
    int lock(const std::filesystem::path& p, std::string_view note, FileHandle& out,
             std::string& holder_note) override {
        if (const int e = before("lock")) return e;
        return target_.lock(p, note, out, holder_note);
    }
    int lock_in_place(FileHandle lock, const std::filesystem::path& p) override {
        if (const int e = before("lock_in_place")) return e;
        return target_.lock_in_place(lock, p);
    }
    // Has no error to return, so it skips the check: it is not logged and does not shift the
    // indexes of other calls.
    void unlock(FileHandle lock) override { target_.unlock(lock); }

private:
    int before(const char* name) {
        if (!plan_) return 0;
        if (plan_->interrupt_each_call) {
            // The flag flips on each check, whatever the operation: the first gets EINTR, the next
            // goes through. Interrupted attempts return before the log, so a retried call counts
            // once.
            interrupted_ = !interrupted_;
            if (interrupted_) return EINTR;
        }
        // Taken before the name is added, so it is this call's own index.
        const int index = static_cast<int>(plan_->calls.size());
        plan_->calls.emplace_back(name);
        // An empty fail_every matches no name. A match with fail_error 0 is logged and still goes
        // through.
        return index == plan_->fail_call || plan_->fail_every == name ? plan_->fail_error : 0;
    }

    // Held by reference, so the target must outlive this object; the same goes for the plan.
    FileOps& target_;
    FaultPlan* plan_;
    bool interrupted_ = false;
};

// The store owns its FileOps; tests keep the file system they inspect.
inline std::unique_ptr<FileOps> borrow(FileOps& target, FaultPlan* plan = nullptr) {
    return std::make_unique<ScriptedFileOps>(target, plan);
}

}  // namespace engine::testing

// What the store does with whatever it finds at the save path, each case built
// as a real object on the real file system: only a regular file (or nothing)
// is read, replaced or moved aside; everything else is left exactly as it was
// and the run plays on without saving.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/log.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"
#include "scripted_file_ops.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::as_nobody;
using testing::borrow;
using testing::FaultPlan;
using testing::names_in;
using testing::read_bytes;
using testing::read_generation;
using testing::TempDir;
using testing::write_bytes;
using testing::write_generation;

// Device and inode together tell one object from another at the same path, so a file renamed aside
// and made afresh normally shows up as different. The mode adds the file type and the permission
// bits, so a chmod shows too. The defaulted comparison needs all three to match.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    bool operator==(const Identity&) const = default;
};

// Uses lstat, so a symbolic link is described itself and not its target: a link replaced by a
// regular file counts as a change. A failed lstat gives all zeros, so two missing paths compare
// equal, while an object that has gone no longer matches its earlier identity.
Identity identity_of(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_mode};
}

// A failing ASSERT leaves only the function it stands in, and that function must return void. The
// caller therefore goes on after a failed mkfifo, with the failure recorded.
void make_fifo(const fs::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << std::strerror(errno);
}

// A listening unix socket, closed again: its name stays behind as a socket.
void make_socket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array. The strict comparison keeps one byte for the closing zero,
    // so a long temporary folder fails here instead of binding a cut-off name.
    ASSERT_LT(p.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
    // bind is what creates the name in the file system, and closing the descriptor does not remove
    // it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(fd);
}

// The file inside gives the tests something to read back afterwards. It also makes the folder
// non-empty, so neither rmdir nor a rename over it could succeed.
void make_folder_of_files(const fs::path& p) {
    fs::create_directory(p);
    write_bytes(p / "holiday.jpg", "someone's photo");
}

// `make` builds the object at `at` and may put a link's target elsewhere in `dir`. `says` is the
// fragment expected both in the log line and in unsaved_reason().
struct Thing {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& dir)> make;
    const char* says;
};

// The order matters: the backup test below takes entries 0, 1 and 2 by index and pairs them with
// its own wording. Put new kinds after those three.
const Thing kNotSaveFiles[] = {
    {"a folder of files", [](const fs::path& at, const fs::path&) { make_folder_of_files(at); },
     "it is a folder, not a save file"},
    {"a named pipe", [](const fs::path& at, const fs::path&) { make_fifo(at); },
     "it is a named pipe, not a save file"},
    {"a unix socket", [](const fs::path& at, const fs::path&) { make_socket(at); },
     "it is a socket, not a save file"},
    {"a link to a folder",
     [](const fs::path& at, const fs::path& dir) {
         // The target is made inside the test's own folder, so the name listing covers it and the
         // test can look for "photos" afterwards.
         make_folder_of_files(dir / "photos");
         fs::create_symlink(dir / "photos", at);
     },
     "it is a symbolic link to a folder"},
    {"a link to a named pipe",
     [](const fs::path& at, const fs::path& dir) {
         make_fifo(dir / "pipe");
         fs::create_symlink(dir / "pipe", at);
     },
     "it is a symbolic link to a named pipe"},
    {"a link to /dev/null",
     [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); },
     "it is a symbolic link to a character device (/dev/null)"},
    {"a link to nothing",
     [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "gone.json", at); },
     "it is a symbolic link to nothing"},
};

TEST(PrefsSavePath, AnythingButAFileAtTheSavePathIsLeftAloneAndTheRunDoesNotSave) {
    for (const Thing& thing : kNotSaveFiles) {
        SCOPED_TRACE(thing.name);
        TempDir dir;
        const fs::path path = dir.path() / "prefs.json";
        thing.make(path, dir.path());
        // Both snapshots are taken after `make` and before the store opens. The object and any
        // link target belong to the baseline, and a lock, temporary or moved-aside file added by
        // the store would be an extra name.
        const auto before = names_in(dir.path());
        const Identity was = identity_of(path);

        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);  // a pipe opened for reading would hang here
        // This has to be an ASSERT, because the next line takes entry 0 and there is none if
        // nothing was logged.
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        // Path and reason must stand together. For the socket the line has to contain the full
        // path followed by ": it is a socket, not a save file".
        EXPECT_NE(line.text.find(path.string() + ": " + thing.says), std::string::npos)
            << line.text;
        EXPECT_NE(line.text.find("this run's progress will not be saved"), std::string::npos);
        EXPECT_FALSE(store.saving());

        write_generation(store, 1);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.save_now());
        EXPECT_EQ(read_generation(store), 1) << "the run plays on from memory";
        EXPECT_NE(store.unsaved_reason().find(thing.says), std::string::npos)
            << store.unsaved_reason();
        // The capture from before open() is still running, so the count covers the open, the flush
        // and the save_now together.
        EXPECT_EQ(log.entries().size(), 1u) << "said once, not once per save";

        EXPECT_EQ(identity_of(path), was) << "not renamed, replaced or removed";
        EXPECT_EQ(names_in(dir.path()), before) << "nothing created or moved beside it";
        // Only the link to a folder creates "photos"; the other kinds skip this check. It is
        // needed because the identity above describes the link alone and says nothing about the
        // contents behind it.
        if (fs::is_directory(dir.path() / "photos")) {
            EXPECT_EQ(read_bytes(dir.path() / "photos" / "holiday.jpg"), "someone's photo");
        }
    }
}

TEST(PrefsSavePath, TheNullDeviceItselfIsNeverTouched) {
    const Identity was = identity_of("/dev/null");
    // Guards the comparison further down: if lstat failed here and again later, two all-zero
    // identities would match. A zero mode is not a character device, so the test stops instead.
    ASSERT_TRUE(S_ISCHR(was.mode));
    LogCapture log;
    {
        // The store lives in an inner scope, so the checks below also cover whatever its
        // destructor does.
        PrefsStore store(make_posix_file_ops());
        store.open("/dev/null");
        EXPECT_FALSE(store.saving());
        write_generation(store, 1);
        EXPECT_FALSE(store.save_now());
    }
    EXPECT_EQ(identity_of("/dev/null"), was);
    // symlink_status does not follow links, so even a dangling link left at one of these names
    // would count as existing.
    for (const char* beside : {"/dev/null.lock", "/dev/null.damaged-1", "/dev/null.bak"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(beside))) << beside;
    // The temporary name is searched for by its fixed part, as what follows the dash is not known
    // here. That takes a scan of the folder instead of a lookup.
    for (const auto& e : fs::directory_iterator("/dev"))
        EXPECT_EQ(e.path().filename().string().find("null.tmp-"), std::string::npos);
}

TEST(PrefsSavePath, ALinkToASaveFileIsSavedThroughAndStaysALink) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    const fs::path target = dir.path() / "real" / "save.json";
    const fs::path link = dir.path() / "prefs.json";
    {
        // The scope ends this store before the next one opens the same save; while it lived, its
        // lock would keep the second one from saving.
        PrefsStore store(make_posix_file_ops());
        store.open(target);
        write_generation(store, 1);
        ASSERT_TRUE(store.flush());
    }
    fs::create_symlink(target, link);
    {
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(link);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(read_generation(store), 1);
        write_generation(store, 2);
        ASSERT_TRUE(store.flush());
    }
    // A rename onto a symbolic link replaces the link itself, not its target. The link surviving
    // while generation 2 is found in the target shows that the save was made at the resolved path.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    PrefsStore check(make_posix_file_ops());
    check.open(target);
    EXPECT_EQ(read_generation(check), 2);
    // The backup takes its folder and its name from the target: real/save.json.bak, not
    // prefs.json.bak beside the link.
    EXPECT_TRUE(fs::exists(dir.path() / "real" / "save.json.bak")) << "the backup beside the file";
}

TEST(PrefsSavePath, AFileThisUserMayNotReadIsNeitherMovedNorReplaced) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);  // "nobody" may look in, not write
    const fs::path path = dir.path() / "prefs.json";
    {
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        write_generation(store, 1);
        ASSERT_TRUE(store.flush());
        // The second save gives the first one a chance to become the backup, so the listing taken
        // below holds the complete set of files.
        write_generation(store, 2);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = read_bytes(path);
    const auto before = names_in(dir.path());
    // Root reads anything: the file is root's own and closed to others, and
    // the store runs as another user. Without root the mode alone does it.
    const bool root = ::geteuid() == 0;
    // With root, 0600 shuts out the other user the store runs as. Without root the store runs as
    // the file's owner, so even the owner's bits must go, hence 0000.
    ASSERT_EQ(::chmod(path.c_str(), root ? 0600 : 0000), 0);
    // The outcome comes back as a number, so each check has its own code: 11 means the reason was
    // missing from the log line, and 0 that everything held.
    const auto run = [&path] {
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        if (log.entries().size() != 1) return 10;
        const std::string& text = log.entries()[0].text;
        if (text.find("it cannot be read (Permission denied)") == std::string::npos) return 11;
        if (text.find("chown or chmod") == std::string::npos) return 12;
        // Generation 0 here means that nothing of the saved generation 2 reached memory.
        if (store.saving() || read_generation(store) != 0) return 13;
        write_generation(store, 3);
        if (store.save_now()) return 14;
        return 0;
    };
    const int result = root ? as_nobody(run) : run();
    if (result == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(result, 0) << "see the return codes of `run`";
    ::chmod(path.c_str(), 0644);
    // The mode is opened up again first, because without root a mode of 0000 would stop this read
    // as well.
    EXPECT_EQ(read_bytes(path), good) << "the file stays where it is, untouched";
    EXPECT_EQ(names_in(dir.path()), before) << "nothing moved aside or added";
}

// An I/O error cannot be made on demand on a real disk: for this one case the
// read fails by injection, on a real file in a real folder.
TEST(PrefsSavePath, AFileThatFailsWithAnIoErrorIsNeitherMovedNorReplaced) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.json";
    {
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        write_generation(store, 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = read_bytes(path);
    const auto before = names_in(dir.path());
    // The store borrows `posix` and points to `plan`, so both are declared before it and outlive
    // it, as locals are destroyed in reverse order.
    auto posix = make_posix_file_ops();
    FaultPlan plan;
    // Fails by call name instead of by position, so a repeated read_file gets the same error as
    // the first.
    plan.fail_every = "read_file";
    plan.fail_error = EIO;
    LogCapture log;
    PrefsStore store(borrow(*posix, &plan));
    store.open(path);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("it cannot be read (Input/output error)"),
              std::string::npos)
        << log.entries()[0].text;
    EXPECT_NE(log.entries()[0].text.find("check the disk"), std::string::npos);
    write_generation(store, 2);
    EXPECT_FALSE(store.save_now());
    EXPECT_EQ(read_bytes(path), good);
    EXPECT_EQ(names_in(dir.path()), before);
}

TEST(PrefsSavePath, ABackupThatCannotBeMadeStillLetsTheSaveThrough) {
    const std::pair<const Thing&, const char*> kinds[] = {{kNotSaveFiles[0], "a folder"},
                                                          {kNotSaveFiles[1], "a named pipe"},
                                                          {kNotSaveFiles[2], "a socket"}};
    for (const auto& [thing, kind] : kinds) {
        SCOPED_TRACE(thing.name);
        TempDir dir;
        const fs::path path = dir.path() / "prefs.json";
        const fs::path backup = dir.path() / "prefs.json.bak";
        LogCapture log;
        PrefsStore store(make_posix_file_ops());
        store.open(path);
        write_generation(store, 1);
        ASSERT_TRUE(store.flush());
        // remove() returns false without throwing when the name is absent, so this works whether
        // or not the first save left a backup.
        fs::remove(backup);
        thing.make(backup, dir.path());
        const Identity was = identity_of(backup);
        for (int gen = 2; gen <= 4; ++gen) {
            write_generation(store, gen);
            EXPECT_TRUE(store.flush()) << "generation " << gen;
        }
        EXPECT_EQ(log.count("without a new backup"), 1) << "one line, not one per save";
        EXPECT_EQ(log.count(std::string("holds ") + kind + ", which is left alone"), 1);
        EXPECT_EQ(identity_of(backup), was);
        PrefsStore check(make_posix_file_ops());
        // `store` is still alive and holds the lock, so opening `check` logs that it does not
        // save. This capture takes that line.
        LogCapture quiet;
        check.open(path);
        EXPECT_EQ(read_generation(check), 4) << "the live file was replaced all the same";
    }
}

TEST(PrefsSavePath, ADamagedFileBesideABackupNameThatIsNoFileIsMovedAndTheRestLeft) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.json";
    // The text ends inside a string, so it cannot be parsed as JSON.
    write_bytes(path, "{\n  \"checksum\": \"fnv1a64:0bad");  // a save cut short
    make_folder_of_files(dir.path() / "prefs.json.bak");
    LogCapture log;
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& text = log.entries()[0].text;
    // The number is 1 because no earlier damaged copy exists. This and the next check read the
    // same entry: one line reports both the move and the backup name.
    EXPECT_NE(text.find("moved it to " + path.string() + ".damaged-1"), std::string::npos) << text;
    EXPECT_NE(text.find("holds a folder, which is left alone"), std::string::npos) << text;
    EXPECT_EQ(read_bytes(dir.path() / "prefs.json.bak" / "holiday.jpg"), "someone's photo");
    // Unlike a file that cannot be read, a damaged one is moved away, which frees the name, so the
    // run may save.
    EXPECT_TRUE(store.saving());
}

TEST(PrefsSavePath, ASecondGameOnTheSameSaveIsToldSoAndDoesNotSave) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.json";
    PrefsStore first(make_posix_file_ops());
    first.open(path);
    write_generation(first, 1);
    ASSERT_TRUE(first.flush());

    // Keeps the refused stores open together, so each later one meets the first game's lock with
    // the earlier refused ones still around.
    std::vector<std::unique_ptr<PrefsStore>> others;
    for (int n = 0; n < 3; ++n) {
        LogCapture log;
        others.push_back(std::make_unique<PrefsStore>(make_posix_file_ops()));
        PrefsStore& other = *others.back();
        other.open(path);
        ASSERT_EQ(log.entries().size(), 1u);
        // The pid is this process's own, since the first game is a store in the same test.
        EXPECT_NE(log.entries()[0].text.find("another running game is saving to it (pid " +
                                             std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << log.entries()[0].text;
        EXPECT_EQ(read_generation(other), 1) << "it plays with what was saved";
        // The values 10, 11 and 12 differ from the first game's 1 and 2, so a save that slipped
        // through would show in the generation read below.
        write_generation(other, 10 + n);
        EXPECT_FALSE(other.save_now());
    }
    write_generation(first, 2);
    ASSERT_TRUE(first.flush());
    {
        LogCapture quiet;
        PrefsStore check(make_posix_file_ops());
        check.open(path);
        EXPECT_EQ(read_generation(check), 2) << "the last writer did not win";
    }
    // Once the first game is gone, a new one saves again.
    others.clear();
    // Assigning an empty store over the first one must let go of its lock; otherwise `next` would
    // log a line and refuse to save.
    first = PrefsStore();
    LogCapture log;
    PrefsStore next(make_posix_file_ops());
    next.open(path);
    EXPECT_TRUE(log.entries().empty());
    write_generation(next, 3);
    EXPECT_TRUE(next.flush());
}

TEST(PrefsSavePath, ANameTooLongForTheNamesBesideItIsRefusedAtOnce) {
    TempDir dir;
    // 250 letters plus the 5 of ".json" make 255 bytes, the usual limit for one name. The name
    // itself would fit, but with ".bak" it would need 259.
    const fs::path too_long = dir.path() / (std::string(250, 'p') + ".json");
    EXPECT_NE(PrefsStore::path_problem(too_long).find("file name is 255 bytes long"),
              std::string::npos)
        << PrefsStore::path_problem(too_long);
    LogCapture log;
    {
        PrefsStore store(make_posix_file_ops());
        store.open(too_long);
        EXPECT_FALSE(store.saving());
        ASSERT_EQ(log.entries().size(), 1u);
        write_generation(store, 1);
        EXPECT_FALSE(store.save_now());
    }
    // Empty means that not even a lock file was made before the refusal.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // The longest name allowed works for every file a save makes beside it.
    const fs::path longest = dir.path() / std::string(PrefsFiles::kMaxNameBytes, 'q');
    EXPECT_EQ(PrefsStore::path_problem(longest), "");
    PrefsStore store(make_posix_file_ops());
    store.open(longest);
    // The first save has no earlier file to back up; the later ones have a live file and then an
    // existing backup to replace, all with the longest name.
    for (int gen = 1; gen <= 3; ++gen) {
        write_generation(store, gen);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(log.count("could not save"), 0);
    EXPECT_TRUE(fs::exists(longest.string() + ".bak"));
}

TEST(PrefsSavePath, PathProblemsAreToldBeforeAnythingIsOpened) {
    TempDir dir;
    EXPECT_EQ(PrefsStore::path_problem(""), "the save path is empty");
    // Appending an empty part leaves a trailing slash and so no file name. "sub" does not exist,
    // so the answer cannot come from finding a folder there.
    EXPECT_EQ(PrefsStore::path_problem(dir.path() / "sub" / ""), "the save path names no file");
    EXPECT_NE(PrefsStore::path_problem(dir.path()).find("is a folder"), std::string::npos);
    fs::create_symlink(dir.path(), dir.path() / "link");
    EXPECT_NE(PrefsStore::path_problem(dir.path() / "link").find("is a folder"), std::string::npos);
    // A missing parent folder is no problem at this stage: "new" was never created, and the answer
    // is still the empty string, meaning no objection.
    EXPECT_EQ(PrefsStore::path_problem(dir.path() / "new" / "prefs.json"), "");
}

}  // namespace
}  // namespace engine

// The save path as a hostile user leaves it: any file name, and at the live,
// backup, lock and temporary names any kind of object (a file of any size and
// bytes, a folder, a named pipe, a socket, links to each, to /dev/null, to
// nothing). Whatever is there, the store must never block, never change an
// object that is not a regular file nor a regular file that is not one of its
// saves, add only its own names, and either save what it holds or refuse to
// save at all.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/log.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

enum class Kind : std::uint8_t {
    Nothing,
    File,
    FileAtTheSizeCap,
    Folder,
    Fifo,
    Socket,
    LinkToFile,
    LinkToFolder,
    LinkToFifo,
    LinkToNothing,
    LinkToDevNull,
    kCount
};

// A folder on a memory file system when there is one: saves fsync.
const fs::path& root() {
    static const fs::path path = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "busgame-save-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(root()); });
        return fs::path(pattern);
    }();
    return path;
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    bool operator==(const Identity&) const = default;
};

Identity identity_of(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_mode};
}

bool make_socket(const fs::path& p) {
    sockaddr_un address{};
    if (p.string().size() >= sizeof address.sun_path) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

std::string file_bytes(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(2048);
    // A real save, maybe with one byte changed: the reader gets past the JSON.
    engine::PrefsValues values{{"TotalCash", in.ConsumeIntegral<int>()},
                               {in.ConsumeRandomLengthString(16), 1.5f}};
    std::string text = engine::encode_prefs_file(values);
    if (in.ConsumeBool() && !text.empty()) {
        text[in.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1)] ^=
            static_cast<char>(in.ConsumeIntegralInRange(1, 255));
    }
    return text;
}

void make(Kind kind, const fs::path& at, const fs::path& dir, FuzzedDataProvider& in) {
    std::error_code ec;
    switch (kind) {
        case Kind::Nothing:
        case Kind::kCount:
            return;
        case Kind::File:
            std::ofstream(at, std::ios::binary) << file_bytes(in);
            return;
        case Kind::FileAtTheSizeCap: {
            // Sparse: a few bytes either side of the 1 MB cap cost no disk.
            std::ofstream(at, std::ios::binary) << "{";
            const auto size =
                static_cast<std::uintmax_t>((1 << 20) + in.ConsumeIntegralInRange(-4, 4));
            fs::resize_file(at, size, ec);
            return;
        }
        case Kind::Folder:
            fs::create_directory(at, ec);
            std::ofstream(at / "inside") << "not the game's";
            return;
        case Kind::Fifo:
            ::mkfifo(at.c_str(), 0644);
            return;
        case Kind::Socket:
            if (!make_socket(at)) ::mkfifo(at.c_str(), 0644);
            return;
        case Kind::LinkToFile:
            fs::create_symlink(dir / "target-file", at, ec);
            return;
        case Kind::LinkToFolder:
            fs::create_symlink(dir / "target-folder", at, ec);
            return;
        case Kind::LinkToFifo:
            fs::create_symlink(dir / "target-fifo", at, ec);
            return;
        case Kind::LinkToNothing:
            fs::create_symlink(dir / "nowhere", at, ec);
            return;
        case Kind::LinkToDevNull:
            fs::create_symlink("/dev/null", at, ec);
            return;
    }
}

Kind pick(FuzzedDataProvider& in) {
    return static_cast<Kind>(in.ConsumeIntegralInRange<int>(0, static_cast<int>(Kind::kCount) - 1));
}

std::map<std::string, std::string> regular_bytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.is_symlink() || fs::file_size(e.path()) > (1 << 16)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

std::map<std::string, Identity> entries(const fs::path& dir) {
    std::map<std::string, Identity> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = identity_of(e.path());
    return out;
}

// A broken rule is a finding: say which before stopping.
void require(bool ok, const char* rule, const std::string& name) {
    if (ok) return;
    std::fprintf(stderr, "save_path_fuzz: %s (file name '%s')\n", rule, name.c_str());
    __builtin_trap();
}

bool is_regular(const Identity& id) {
    return S_ISREG(id.mode);
}

// A name the store may add beside `live`.
bool ours(const std::string& name, const std::string& live) {
    return name == live || name == live + ".bak" || name == live + ".lock" ||
           name.starts_with(live + ".damaged-") || name.starts_with(live + ".bak.damaged-");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static int round = 0;
    const fs::path dir = root() / std::to_string(++round);
    fs::create_directories(dir / "target-folder");
    std::ofstream(dir / "target-folder" / "photo") << "someone's";
    std::ofstream(dir / "target-file") << engine::encode_prefs_file({{"TotalCash", 7}});
    ::mkfifo((dir / "target-fifo").c_str(), 0644);

    // Any bytes but the path separator and NUL, which would name another place.
    std::string name = in.ConsumeRandomLengthString(260);
    for (char& c : name) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (name.empty() || name == "." || name == ".." || name.starts_with("target-") ||
        name == "nowhere")
        name = "prefs.json";
    const fs::path live = dir / name;
    const bool bad_name = !engine::PrefsStore::path_problem(live).empty();
    Kind live_kind = Kind::Nothing;
    if (!bad_name) {
        live_kind = pick(in);
        make(live_kind, live, dir, in);
        make(pick(in), live.string() + ".bak", dir, in);
        make(pick(in), live.string() + ".lock", dir, in);
        make(pick(in), live.string() + ".tmp-1-0", dir, in);
    }
    const auto before = entries(dir);
    const auto bytes_before = regular_bytes(dir);
    const Identity dev_null = identity_of("/dev/null");
    const Identity folder = identity_of(dir / "target-folder");
    const Identity fifo = identity_of(dir / "target-fifo");

    std::string saved_name;
    bool saving = false;
    bool saved_ok = false;
    {
        engine::LogCapture quiet;
        engine::PrefsStore store(engine::make_posix_file_ops());
        store.open(live);  // must not block on a pipe, whatever the links
        saving = store.saving();
        store.set_int("TotalCash", 123);
        store.set_string("name", in.ConsumeRandomLengthString(32));
        saved_ok = store.flush() && store.save_now();
        saved_name = store.get_string("name");
        require(!(saving && store.dirty() && store.unsaved_reason().empty()),
                "unsaved changes without a reason", name);
        require(saving || !saved_ok, "saved although it refused to save", name);
        require(store.get_int("TotalCash") == 123, "memory lost a value", name);
    }
    require(!bad_name || !saving, "a bad name saves", name);

    const auto after = entries(dir);
    for (const auto& [entry, id] : before) {
        const auto it = after.find(entry);
        const bool same = it != after.end() && it->second == id;
        require(is_regular(id) || same, "something not a regular file was changed", entry);
        require(saving || same, "a store that does not save changed a name", entry);
        // Files that are no save of ours stay as they were: the live file, the
        // backup, and a lock file holding something else than a lock's note.
        const auto bytes = bytes_before.find(entry);
        const bool leftover_temp = entry.find(".tmp-") != std::string::npos;
        const bool lock_note = entry.ends_with(".lock") &&
                               (bytes != bytes_before.end() &&
                                (bytes->second.empty() || bytes->second.starts_with("pid ")));
        if (bytes != bytes_before.end() && !leftover_temp && !lock_note &&
            !engine::looks_like_prefs_file(bytes->second)) {
            const auto now = regular_bytes(dir);
            const auto it_bytes = now.find(entry);
            require(same && it_bytes != now.end() && it_bytes->second == bytes->second,
                    "a file that is no save of ours was changed", entry);
        }
    }
    for (const auto& [entry, id] : after) {
        if (before.count(entry)) continue;
        // A link to a file is saved through: the names go beside the file.
        const bool beside_target = live_kind == Kind::LinkToFile && ours(entry, "target-file");
        require(saving && (ours(entry, name) || beside_target), "a name that is not ours", entry);
    }
    require(identity_of("/dev/null") == dev_null && identity_of(dir / "target-folder") == folder &&
                identity_of(dir / "target-fifo") == fifo &&
                fs::exists(dir / "target-folder" / "photo"),
            "a link's target was changed", name);

    if (saved_ok) {
        // What was saved reads back (through the link when the name is one).
        engine::LogCapture quiet;
        engine::PrefsStore check(engine::make_posix_file_ops());
        check.open(live);
        // Text that is not UTF-8 is saved in its U+FFFD form.
        const auto normal =
            engine::decode_prefs_file(engine::encode_prefs_file({{"name", saved_name}}));
        require(check.get_int("TotalCash") == 123 &&
                    check.get_string("name") == std::get<std::string>(normal.values.at("name")),
                "the save does not read back", name);
    }
    fs::remove_all(dir);
    return 0;
}

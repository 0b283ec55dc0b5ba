// The one reader of outside files against whatever is at the name: a file of
// any bytes and size around its cap (sparse files reach far past it), a named
// pipe, a folder, a link to each, /dev/zero. It must return at once, give back
// exactly the bytes of a regular file within its cap, and refuse anything else
// with one printable line that names the file.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/outside_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& root() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "busgame-outside-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(root()); });
        return fs::path(pattern);
    }();
    return path;
}

enum class Kind : std::uint8_t { File, SparseFile, Fifo, Folder, LinkToFile, LinkToFifo, Zero };

void require(bool ok, const char* rule) {
    if (ok) return;
    std::fprintf(stderr, "outside_file_fuzz: %s\n", rule);
    __builtin_trap();
}

bool printable_line(const std::string& s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static int round = 0;
    const fs::path dir = root() / std::to_string(++round);
    fs::create_directories(dir);
    const auto kind = static_cast<Kind>(in.ConsumeIntegralInRange<int>(0, 6));
    const std::size_t cap = in.ConsumeIntegralInRange<std::size_t>(0, 4096);
    std::string name = in.ConsumeRandomLengthString(64);
    for (char& c : name) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (name.empty() || name == "." || name == ".." || name == "target") name = "file.json";
    const fs::path path = dir / name;
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    std::error_code ec;
    bool regular = false;
    switch (kind) {
        case Kind::File:
        case Kind::LinkToFile: {
            const fs::path file = kind == Kind::File ? path : dir / "target";
            std::ofstream(file, std::ios::binary) << bytes;
            if (kind == Kind::LinkToFile) fs::create_symlink(file, path, ec);
            regular = true;
            break;
        }
        case Kind::SparseFile:
            std::ofstream(path, std::ios::binary) << bytes;
            fs::resize_file(path, cap + 1 + bytes.size(), ec);
            break;
        case Kind::Fifo:
            ::mkfifo(path.c_str(), 0644);
            break;
        case Kind::Folder:
            fs::create_directory(path, ec);
            break;
        case Kind::LinkToFifo:
            ::mkfifo((dir / "target").c_str(), 0644);
            fs::create_symlink(dir / "target", path, ec);
            break;
        case Kind::Zero:
            fs::create_symlink("/dev/zero", path, ec);
            break;
    }
    std::string error;
    const auto text = engine::read_outside_file(path, {"the fuzzed file", cap}, error);
    if (regular && !ec && bytes.size() <= cap) {
        require(text && *text == bytes, "a regular file within its cap was not read whole");
    } else {
        require(!text, "something that is not a regular file within its cap was read");
        require(error.starts_with("the fuzzed file "), "the error does not name the file");
        require(printable_line(error), "the error is not one printable line");
    }
    fs::remove_all(dir);
    return 0;
}

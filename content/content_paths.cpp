#include "content/content_paths.h"

#include <cstdlib>
#include <system_error>

namespace content {

namespace {

// An installed game keeps its content beside itself, <prefix>/share/busgame/content
// for <prefix>/bin/busgame, wherever the prefix is.
std::filesystem::path installed_beside_the_program() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path root =
        program.parent_path().parent_path() / "share" / "busgame" / "content";
    return std::filesystem::is_regular_file(ContentPaths{root}.build_list(), ec)
               ? root
               : std::filesystem::path();
}

}  // namespace

ContentPaths default_content_paths() {
    if (const char* env = std::getenv("BUSGAME_CONTENT"); env && *env) return {env};
    if (auto installed = installed_beside_the_program(); !installed.empty()) return {installed};
    return {BUSGAME_CONTENT_DIR};
}

}  // namespace content

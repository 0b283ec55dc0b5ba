#pragma once
// Where the game's data files are: the build list and the level layouts. The
// folder is found at start-up (see app/), so tests and the installed game agree.

#include <filesystem>

namespace content {

struct ContentPaths {
    std::filesystem::path root;  // holds build_list.json and levels/
    std::filesystem::path build_list() const { return root / "build_list.json"; }
    std::filesystem::path level_file(const char* name) const { return root / "levels" / name; }
};

// Every level file of the build, under levels/.
inline constexpr const char* kLevelFiles[] = {"mode1.json", "mode2.json", "mode3.json",
                                              "gameplay.json", "gameplay2.json"};

// $BUSGAME_CONTENT if set, else the installed game's own (share/busgame/content
// beside the bin/ folder of the running program), else the source tree's content/.
ContentPaths default_content_paths();

}  // namespace content

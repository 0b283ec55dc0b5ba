#pragma once
// The build list: which scenes the game has, in build-index order, read from a
// data file:
//
//     {"version": 1, "scenes": ["Privacy", "Splash", "Main", ...]}
//
// Names are unique and non-empty; the parser says exactly what is wrong otherwise.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> names) : names_(std::move(names)) {}

    static std::optional<BuildList> parse(std::string_view text, std::string& error);
    // A build list is a few kilobytes; a file far bigger is not one.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static std::optional<BuildList> load(const std::filesystem::path& path, std::string& error);

    int index_of(std::string_view name) const;  // -1 when not in the build
    const std::string* name_at(int index) const;
    std::size_t size() const { return names_.size(); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace engine

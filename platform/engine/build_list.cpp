/*
 * Turns JSON text into an ordered list of scene names, where a scene's position in the array is
 * its build index. load() reads the file under a size limit and passes the text to parse(), which
 * stops at the first problem, describes it in `error` and returns nothing, so a partly read list
 * never gets out. index_of() and name_at() then map between name and index.
 */
#include "engine/build_list.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/outside_file.h"
#include "engine/printable.h"

namespace engine {

std::optional<BuildList> BuildList::parse(std::string_view text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "the build list is not valid JSON";
        return std::nullopt;
    }
    // The order of the tests matters: looking up a missing key on a const JSON object is
    // undefined, so contains() has to come first.
    if (!doc.is_object() || !doc.contains("version") || doc["version"] != 1) {
        error = "the build list needs \"version\": 1";
        return std::nullopt;
    }
    if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
        error = "the build list needs a non-empty \"scenes\" array of scene names";
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            // The names accepted so far give the index of the bad entry, counted from 0: a bad
            // third entry is reported as scene 2.
            error = "scene " + std::to_string(names.size()) + " of the build list is not a name";
            return std::nullopt;
        }
        const auto& name = entry.get_ref<const std::string&>();
        if (!seen.insert(name).second) {
            error = "scene '" + name + "' is listed twice in the build list";
            return std::nullopt;
        }
        names.push_back(name);
    }
    return BuildList(std::move(names));
}

std::optional<BuildList> BuildList::load(const std::filesystem::path& path, std::string& error) {
    const auto text = read_outside_file(path, {"the build list", kMaxFileBytes}, error);
    if (!text) return std::nullopt;
    auto list = parse(*text, error);
    // Only parse errors get the path put in front; a failed read has returned above with its
    // message as it was.
    if (!list) error = printable_path(path) + ": " + error;
    return list;
}

int BuildList::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into this list and lasts no longer than it. The -1 that index_of() gives for
// an unknown name comes back as null.
const std::string* BuildList::name_at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return nullptr;
    return &names_[static_cast<std::size_t>(index)];
}

}  // namespace engine

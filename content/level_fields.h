#pragma once
// The field readers of the level files, for the modes' own sections: each one
// checks its field and throws BadField naming the path of the first field that
// is wrong ("levels[3].section.signal.pos: needs [x, y, z]").

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace content::fields {

using nlohmann::json;

struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void bad(const std::string& where, const std::string& what);
const json& member(const json& obj, const char* key, const std::string& where);
float number(const json& v, const std::string& where);
engine::Vec3 vec3(const json& v, const std::string& where);
Pose pose(const json& v, const std::string& where);
Volume volume(const json& v, const std::string& where);
std::vector<Volume> volumes(const json& v, const std::string& where);
// [[x, z], ...] on the ground, at least 2 points.
std::vector<engine::Vec3> polyline(const json& v, const std::string& where);
// [x, z]: one point on the ground.
engine::Vec3 ground_point(const json& v, const std::string& where);
// The member `key` of `obj` as a text (which may be empty) or as a list.
std::string text_field(const json& obj, const char* key, const std::string& where);
const json& list_field(const json& obj, const char* key, const std::string& where);

// Every level's section of `layout`, in order, each read by
// `read(level, where, index)` with `where` "levels[index].section". The first
// BadField goes on as a std::runtime_error "<file>: <field>: <what>", so the
// designer who edits the file is told which file it is.
template <typename Section, typename Read>
std::vector<Section> read_each_section(const ModeLayout& layout, const std::string& file,
                                       Read read) {
    std::vector<Section> out;
    try {
        for (std::size_t i = 0; i < layout.levels.size(); ++i) {
            out.push_back(read(layout.levels[i], "levels[" + std::to_string(i) + "].section",
                               static_cast<int>(i)));
        }
    } catch (const BadField& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    return out;
}

}  // namespace content::fields

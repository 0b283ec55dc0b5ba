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

}  // namespace content::fields

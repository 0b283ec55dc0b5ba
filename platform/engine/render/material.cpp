/*
 * Keeps texture offsets, texture scales and floats by property name in separate maps, all reached
 * through one pair of helpers; reading an unset property returns a fallback and adds nothing.
 */
#include "engine/render/material.h"

namespace engine {

namespace {

template <class V>
V read(const std::map<std::string, V, std::less<>>& m, std::string_view key, V fallback) {
    // std::less<> lets find() take the string_view as it is; a std::string is built only when
    // write() adds a new key.
    const auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}

template <class V>
void write(std::map<std::string, V, std::less<>>& m, std::string_view key, V value) {
    const auto it = m.find(key);
    if (it != m.end()) {
        it->second = value;
    } else {
        m.emplace(std::string(key), value);
    }
}

}  // namespace

Vec2 Material::texture_offset(std::string_view property) const {
    return read(offsets_, property, Vec2{0, 0});
}
void Material::set_texture_offset(std::string_view property, Vec2 offset) {
    write(offsets_, property, offset);
}
Vec2 Material::texture_scale(std::string_view property) const {
    // An unset scale reads as 1, which leaves coordinates multiplied by it unchanged, as an offset
    // of 0 does when added.
    return read(scales_, property, Vec2{1, 1});
}
void Material::set_texture_scale(std::string_view property, Vec2 scale) {
    write(scales_, property, scale);
}
float Material::get_float(std::string_view property, float fallback) const {
    return read(floats_, property, fallback);
}
void Material::set_float(std::string_view property, float value) {
    write(floats_, property, value);
}

}  // namespace engine

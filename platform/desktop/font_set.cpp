/*
 * Bakes one font face at several sizes and picks the bake for a given text height.
 */
#include "desktop/font_set.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

namespace desktop {

namespace {
// Must stay ascending, because pick() takes the first bake that is large enough.
constexpr float kBakes[] = {16, 24, 36, 54, 80};
}

bool FontSet::load(const std::string& path) {
    ImGuiIO& io = ImGui::GetIO();
    bakes_.clear();
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        for (const float size : kBakes) {
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(path.c_str(), size, &config))
                bakes_.push_back(f);
        }
    }
    has_face_ = !bakes_.empty();
    if (!has_face_) bakes_.push_back(io.Fonts->AddFontDefault());
    return has_face_;
}

ImFont* FontSet::pick(float pixels) const {
    if (bakes_.empty()) return ImGui::GetFont();
    for (ImFont* f : bakes_) {
        // The 5% slack allows a slight enlargement: 25 pixels needs 23.75 and takes the 24 bake,
        // while 38 needs 36.1 and moves up to 54.
        if (f->FontSize >= pixels * 0.95f) return f;
    }
    return bakes_.back();
}

}  // namespace desktop

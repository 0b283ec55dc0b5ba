#pragma once
// The UI's fonts: one TrueType face baked at a few sizes, so that text of any
// size is drawn from the nearest larger bake scaled down (sharp), never a small
// bake blown up (blurry). Without the font file, ImGui's built-in font stands in.

#include <string>
#include <vector>

struct ImFont;

namespace desktop {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontSet {
public:
    // Adds the bakes to the current ImGui context's atlas; call before its first frame.
    // False (and the built-in font) when the file cannot be read.
    bool load(const std::string& path);
    // The font to draw `pixels`-high text with.
    ImFont* pick(float pixels) const;
    bool has_face() const { return has_face_; }

private:
    std::vector<ImFont*> bakes_;  // ascending sizes
    bool has_face_ = false;
};

}  // namespace desktop

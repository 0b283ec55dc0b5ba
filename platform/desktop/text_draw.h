#pragma once
// Text laid out in a rectangle with ImGui: split at line breaks, wrapped at word
// boundaries to the rectangle's width, each line aligned on its own.

#include <string_view>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"

struct ImDrawList;

namespace desktop {

class FontSet;

void draw_text(ImDrawList* list, const FontSet& fonts, std::string_view text, float pixels,
               const engine::Rect& rect, engine::TextAlignment alignment, unsigned color);

}  // namespace desktop

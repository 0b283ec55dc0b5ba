/*
 * Splits a string into lines fitted to a rectangle's width and hands them to an ImGui draw list.
 * draw_text() picks a font, has wrap() cut the text, sets the top of the block from the alignment,
 * then steps down line by line, measuring each one to place it sideways. The lines are pointer
 * pairs into the caller's characters, so nothing is copied and the text must stay alive during the
 * call.
 */
#include "desktop/text_draw.h"

#include <imgui.h>

#include <cfloat>
#include <vector>

#include "desktop/font_set.h"

namespace desktop {

namespace {

struct Line {
    const char* begin;
    const char* end;
};

std::vector<Line> wrap(ImFont* font, float pixels, std::string_view text, float width) {
    std::vector<Line> lines;
    const float scale = pixels / font->FontSize;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        const char* line_end = p;
        while (line_end < end && *line_end != '\n') ++line_end;
        const char* s = p;
        // The body runs at least once, so an empty line still yields an entry and keeps its
        // height: "a\n\nb" gives three lines.
        do {
            const char* brk =
                width > 0 ? font->CalcWordWrapPositionA(scale, s, line_end, width) : line_end;
            if (brk == s && s < line_end) ++brk;  // a word wider than the box still moves on
            const char* trimmed = brk;
            while (trimmed > s && trimmed[-1] == ' ') --trimmed;
            lines.push_back({s, trimmed});
            // The next piece starts past the spaces at the break, so they do not indent the
            // wrapped line.
            s = brk;
            while (s < line_end && *s == ' ') ++s;
        } while (s < line_end);
        if (line_end == end) break;
        p = line_end + 1;
    }
    return lines;
}

}  // namespace

void draw_text(ImDrawList* list, const FontSet& fonts, std::string_view text, float pixels,
               const engine::Rect& rect, engine::TextAlignment alignment, unsigned color) {
    if (text.empty() || pixels < 1) return;
    ImFont* font = fonts.pick(pixels);
    const std::vector<Line> lines = wrap(font, pixels, text, rect.width);
    // At 20 pixels a line takes 22, so three lines take 66 and, centred in a height of 100, start
    // 17 below its top.
    const float line_height = pixels * 1.1f;
    const float total = line_height * static_cast<float>(lines.size());
    using A = engine::TextAlignment;
    float y = rect.y;
    switch (alignment) {
        case A::Left:
        case A::Center:
        case A::Right:
            y = rect.y + (rect.height - total) * 0.5f;
            break;
        case A::BottomLeft:
        case A::Bottom:
        case A::BottomRight:
            y = rect.y + rect.height - total;
            break;
        default:
            break;
    }
    const bool left = alignment == A::TopLeft || alignment == A::Left || alignment == A::BottomLeft;
    const bool right =
        alignment == A::TopRight || alignment == A::Right || alignment == A::BottomRight;
    for (const Line& line : lines) {
        const float w = font->CalcTextSizeA(pixels, FLT_MAX, 0, line.begin, line.end).x;
        float x = rect.x + (rect.width - w) * 0.5f;
        if (left) x = rect.x;
        if (right) x = rect.x + rect.width - w;
        list->AddText(font, pixels, ImVec2(x, y + (line_height - pixels) * 0.5f), color, line.begin,
                      line.end);
        y += line_height;
    }
}

}  // namespace desktop

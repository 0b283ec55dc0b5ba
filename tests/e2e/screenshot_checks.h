#pragma once
// Reading the game's window screenshots in the end-to-end tests: counts of pixels
// that a test picks by colour (below the top banner band, near a colour, in a band
// of rows or a rectangle), the number of distinct colours (a blank screen has a
// handful), the commonest colour's share, and how much of a screen changed from
// another.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "desktop/png_io.h"
#include "engine/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace e2e_test {

struct Shot {
    desktop::RgbaImage image;
    // Pixels below the top banner (the phone's ad strip covers the top ~18 %).
    template <class F>
    int count_below_banner(F&& pick) const {
        int n = 0;
        const int top = image.height * 20 / 100;
        for (int y = top; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
                if (pick(p[0], p[1], p[2])) ++n;
            }
        }
        return n;
    }
    // Pixels anywhere whose colour is within `tolerance` of (r, g, b).
    int count_near(int r, int g, int b, int tolerance = 24) const {
        return count_in(0, image.height, [&](int pr, int pg, int pb) {
            return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                   std::abs(pb - b) <= tolerance;
        });
    }
    template <class F>
    int count_in(int from_y, int to_y, F&& pick) const {
        int n = 0;
        for (int y = from_y; y < to_y; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto* p = image.at(x, y);
                if (pick(p[0], p[1], p[2])) ++n;
            }
        }
        return n;
    }
    // Pixels inside the window rectangle `r` whose colour is within `tolerance` of (r, g, b).
    int count_near_in(const engine::Rect& box, int r, int g, int b, int tolerance = 30) const {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(box.x));
        const int y0 = std::max(0, static_cast<int>(box.y));
        const int x1 = std::min(image.width, static_cast<int>(box.x + box.width));
        const int y1 = std::min(image.height, static_cast<int>(box.y + box.height));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* p = image.at(x, y);
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                    std::abs(p[2] - b) <= tolerance)
                    ++n;
            }
        }
        return n;
    }
    // The share of the rectangle's pixels (those on the screen) near (r, g, b).
    double share_near_in(const engine::Rect& box, int r, int g, int b, int tolerance = 30) const {
        const double x0 = std::max(0.0f, box.x), y0 = std::max(0.0f, box.y);
        const double x1 = std::min(static_cast<float>(image.width), box.x + box.width);
        const double y1 = std::min(static_cast<float>(image.height), box.y + box.height);
        const double area = std::floor(x1 - x0) * std::floor(y1 - y0);
        return area > 0 ? count_near_in(box, r, g, b, tolerance) / area : 0.0;
    }
    // The share of pixels that differ clearly from `other`'s (same size): a
    // screen that a click changed.
    double share_changed(const Shot& other) const {
        if (other.image.width != image.width || other.image.height != image.height) return 1;
        std::size_t changed = 0;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(image.pixels[i + c] - other.image.pixels[i + c]);
            if (d > 60) ++changed;
        }
        return static_cast<double>(changed) / static_cast<double>(image.pixels.size() / 4);
    }
    // The share of the pixels below the banner that the commonest colour (at 4 bits a
    // channel, so shading and dithering count as one) covers: near 1 for a level
    // drawn all one colour, as when a surface's shader fails.
    double largest_colour_share() const {
        std::map<int, int> counts;
        int total = 0;
        count_below_banner([&](int r, int g, int b) {
            ++counts[(r >> 4) << 8 | (g >> 4) << 4 | (b >> 4)];
            ++total;
            return false;
        });
        int most = 0;
        for (const auto& [colour, n] : counts) most = std::max(most, n);
        return total ? static_cast<double>(most) / total : 1.0;
    }
    // The smallest rectangle around every pixel inside `within` that `pick` chooses
    // below the banner; empty when none does.
    template <class F>
    engine::Rect box_of(F&& pick, const engine::Rect& within) const {
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        const int from_x = std::max(0, static_cast<int>(within.x));
        const int to_x = std::min(image.width, static_cast<int>(within.x + within.width));
        const int to_y = std::min(image.height, static_cast<int>(within.y + within.height));
        for (int y = std::max(image.height * 20 / 100, static_cast<int>(within.y)); y < to_y; ++y) {
            for (int x = from_x; x < to_x; ++x) {
                const auto* p = image.at(x, y);
                if (!pick(p[0], p[1], p[2])) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return {};
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
    // Pixels inside `box` whose brightness is at least `by` (0..255 a channel, summed
    // over three) below the same pixel of `other` (same size): a shadow that one
    // drawing has and the other has not.
    int count_darker_in(const engine::Rect& box, const Shot& other, int by) const {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(box.x));
        const int y0 = std::max(0, static_cast<int>(box.y));
        const int x1 = std::min(image.width, static_cast<int>(box.x + box.width));
        const int y1 = std::min(image.height, static_cast<int>(box.y + box.height));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* a = image.at(x, y);
                const auto* b = other.image.at(x, y);
                if ((b[0] + b[1] + b[2]) - (a[0] + a[1] + a[2]) >= by) ++n;
            }
        }
        return n;
    }
    // The mean brightness, 0..255, of the pixels below the banner.
    double mean_brightness() const {
        double sum = 0;
        int n = 0;
        count_below_banner([&](int r, int g, int b) {
            sum += (r + g + b) / 3.0;
            ++n;
            return false;
        });
        return n ? sum / n : 0;
    }
    std::size_t distinct_colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            seen.insert((std::uint32_t{image.pixels[i]} << 16) | (image.pixels[i + 1] << 8) |
                        image.pixels[i + 2]);
        }
        return seen.size();
    }
};

// Where the window's layout puts the widget on object `name` (also a hidden one),
// in a window of the smoke tests' size; an empty rectangle when there is none.
inline engine::Rect rect_of(engine::World& world, const char* name,
                            engine::Vec2 window = {800, 450}) {
    const engine::Object* o = world.find_object(name, /*include_inactive=*/true);
    const auto* rect = o ? o->get_component<engine::UiRect>() : nullptr;
    return rect ? rect->screen_rect(window) : engine::Rect{};
}

}  // namespace e2e_test

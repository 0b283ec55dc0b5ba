#pragma once
// Reading the game's window screenshots in the end-to-end tests: counts of pixels
// that a test picks by colour (below the top banner band, near a colour, in a band
// of rows), and the number of distinct colours (a blank screen has a handful).

#include <cstdint>
#include <cstdlib>
#include <set>

#include "desktop/png_io.h"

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
    std::size_t distinct_colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            seen.insert((std::uint32_t{image.pixels[i]} << 16) | (image.pixels[i + 1] << 8) |
                        image.pixels[i + 2]);
        }
        return seen.size();
    }
};

}  // namespace e2e_test

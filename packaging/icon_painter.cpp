// Paints the game's icon, a yellow city bus on a blue tile, at the sizes the
// desktop asks for: `icon_painter OUT_DIR 16 32 48 ...` writes OUT_DIR/<n>.png.
// Each pixel is the average of 4x4 samples of the shapes below, so small sizes
// stay smooth. A build step: it writes only into the folder it is given.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

// The icon on a unit square, y down: the shapes from the back to the front.
struct Shape {
    enum class Kind { RoundedBox, Circle } kind;
    float x0, y0, x1, y1;  // a circle: centre (x0, y0), radius x1
    float radius;          // a box's corner radius
    Colour colour;

    bool covers(float x, float y) const {
        if (kind == Kind::Circle) return std::hypot(x - x0, y - y0) <= x1;
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && std::hypot(x - cx, y - cy) <= radius;
    }
};

Shape box(float x0, float y0, float x1, float y1, float r, Colour c) {
    return {Shape::Kind::RoundedBox, x0, y0, x1, y1, r, c};
}
Shape circle(float x, float y, float r, Colour c) {
    return {Shape::Kind::Circle, x, y, r, 0, 0, c};
}

const std::vector<Shape>& icon() {
    constexpr Colour sky{0.16f, 0.42f, 0.86f, 1}, road{0.2f, 0.22f, 0.26f, 1},
        line{0.95f, 0.95f, 0.9f, 1}, body{0.99f, 0.76f, 0.1f, 1}, stripe{0.85f, 0.3f, 0.12f, 1},
        glass{0.62f, 0.84f, 0.97f, 1}, tyre{0.1f, 0.1f, 0.12f, 1}, hub{0.75f, 0.76f, 0.8f, 1},
        lamp{1.0f, 0.97f, 0.75f, 1};
    static const std::vector<Shape> shapes{
        box(0.02f, 0.02f, 0.98f, 0.98f, 0.2f, sky),
        box(0.02f, 0.7f, 0.98f, 0.98f, 0.2f, road),
        box(0.02f, 0.7f, 0.98f, 0.76f, 0.0f, road),
        box(0.14f, 0.86f, 0.34f, 0.89f, 0.01f, line),
        box(0.46f, 0.86f, 0.66f, 0.89f, 0.01f, line),
        box(0.78f, 0.86f, 0.9f, 0.89f, 0.01f, line),
        box(0.1f, 0.28f, 0.9f, 0.76f, 0.08f, body),
        box(0.1f, 0.6f, 0.9f, 0.66f, 0.0f, stripe),
        box(0.16f, 0.34f, 0.34f, 0.52f, 0.03f, glass),
        box(0.38f, 0.34f, 0.56f, 0.52f, 0.03f, glass),
        box(0.6f, 0.34f, 0.72f, 0.52f, 0.03f, glass),
        box(0.76f, 0.34f, 0.86f, 0.6f, 0.03f, glass),
        box(0.84f, 0.64f, 0.9f, 0.7f, 0.02f, lamp),
        circle(0.28f, 0.76f, 0.085f, tyre),
        circle(0.28f, 0.76f, 0.035f, hub),
        circle(0.72f, 0.76f, 0.085f, tyre),
        circle(0.72f, 0.76f, 0.035f, hub),
    };
    return shapes;
}

Colour sample(float x, float y) {
    Colour out{0, 0, 0, 0};
    for (const Shape& s : icon()) {
        if (!s.covers(x, y)) continue;
        out = s.colour;  // every shape is opaque: the topmost wins
    }
    return out;
}

std::vector<unsigned char> paint(int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = sample((px + (sx + 0.5f) / kSamples) / size,
                                            (py + (sy + 0.5f) / kSamples) / size);
                    // Premultiplied, so that the tile's edge fades out, not darkens.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            unsigned char* p = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const float alpha = sum[3] / (kSamples * kSamples);
            for (int i = 0; i < 3; ++i) {
                const float v = sum[3] > 0 ? sum[i] / sum[3] : 0;
                p[i] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_painter OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "icon_painter: %s is no icon size (8 to 1024)\n", argv[i]);
            return 2;
        }
        const std::string file = dir + "/" + std::to_string(size) + ".png";
        const std::vector<unsigned char> pixels = paint(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "icon_painter: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

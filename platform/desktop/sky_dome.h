#pragma once
// The sky behind the scene: a gradient from the horizon's colour to the zenith's,
// the sun's disc and glow, and drifting clouds, all worked out per pixel from the
// view ray (no geometry but one triangle over the screen). Drawn after the opaque
// scene at the far plane, so only the pixels nothing covers pay for it.
// Reads the frame block (frame_block.h); needs a current OpenGL context.

#include <cstdint>

namespace desktop {

class SkyDome {
public:
    // `clouds`: layers of cloud noise, 0 for a clear sky.
    explicit SkyDome(int clouds);
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    // With the depth test on: leaves the depth buffer as it was.
    void draw() const;

private:
    std::uint32_t program_ = 0, vao_ = 0;
};

}  // namespace desktop

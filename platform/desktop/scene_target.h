#pragma once
// Where the 3D scene is drawn: the window's own framebuffer, or a framebuffer of
// its own resolved into the window's before the UI is drawn over it, which is
// either multisampled at the window's size (anti-aliased edges) or single-sampled
// at a fraction of it and stretched to fit (fewer pixels to shade, the UI still
// sharp). Multisampling is asked for, not promised: with a driver that offers
// fewer samples the most it offers are used, with none (or a framebuffer it
// refuses) the scene goes straight to the window. A scaled target has no samples.

#include <cstdint>

namespace desktop {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds what this frame draws into for a window of `width` x `height`:
    // `samples` asked for (0: none), `scale` of the window's pixels (1: all).
    void bind(int width, int height, int samples, float scale);
    // The pixels drawn into: the viewport to draw the scene with.
    int width() const { return framebuffer_ ? target_width_ : window_width_; }
    int height() const { return framebuffer_ ? target_height_ : window_height_; }
    // The drawn scene into the window's framebuffer, which stays bound.
    void resolve() const;
    // Samples of the last bind: 0 when drawing without multisampling.
    int samples() const { return framebuffer_ ? samples_ : 0; }

private:
    bool make(int samples);
    void release();

    std::uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int window_width_ = 0, window_height_ = 0, target_width_ = 0, target_height_ = 0;
    int samples_ = 0, asked_ = 0;
    float scale_ = 1;
};

}  // namespace desktop

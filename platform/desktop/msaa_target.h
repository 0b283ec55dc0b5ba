#pragma once
// Where the 3D scene is drawn: the window's own framebuffer, or a multisampled one
// of the same size (anti-aliased edges) resolved into the window's before the UI
// is drawn over it. Multisampling is asked for, not promised: with a driver that
// offers fewer samples the most it offers are used, with none (or a framebuffer it
// refuses) the scene goes straight to the window.

#include <cstdint>

namespace desktop {

class MsaaTarget {
public:
    MsaaTarget() = default;
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // Binds what this frame draws into, `samples` asked for (0: the window's own).
    void bind(int width, int height, int samples);
    // The drawn scene into the window's framebuffer, which stays bound.
    void resolve() const;
    // Samples of the last bind: 0 when drawing straight into the window.
    int samples() const { return framebuffer_ ? samples_ : 0; }

private:
    bool make(int width, int height, int samples);
    void release();

    std::uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, asked_ = 0;
    bool refused_ = false;  // the driver refused this size and count: do not ask every frame
};

}  // namespace desktop

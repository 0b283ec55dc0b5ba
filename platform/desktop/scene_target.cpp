/*
 * Chooses between drawing straight into the window and drawing into an offscreen framebuffer that
 * is later blitted to it. bind() runs before the scene and rebuilds the buffers only when size,
 * samples or scale differ from the last request; resolve() runs after it. A zero framebuffer_ is
 * the shared sign for "use the window", so a failed build needs no separate path.
 */
#include "desktop/scene_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace desktop {

SceneTarget::~SceneTarget() {
    release();
}

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

// On failure nothing stays allocated, so framebuffer_ is 0 and bind() falls back to the window.
bool SceneTarget::make(int samples) {
    release();
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::min(samples, static_cast<int>(most));
        if (samples_ < 2) return false;
    } else {
        samples_ = 0;
    }
    // With samples_ at 0 the multisample call allocates ordinary single-sampled storage, which the
    // scaled target uses.
    const auto storage = [&](GLuint& buffer, GLenum format) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, target_width_,
                                         target_height_);
    };
    storage(colour_, GL_RGBA8);
    storage(depth_, GL_DEPTH_COMPONENT24);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void SceneTarget::bind(int width, int height, int samples, float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    const bool scaled = scale < 1.0f;
    // Resolving a multisampled framebuffer cannot stretch it.
    if (scaled) samples = 0;
    if (width != window_width_ || height != window_height_ || samples != asked_ ||
        scale != scale_) {
        // The request is stored before the build, so a refused one is not retried until it
        // changes.
        window_width_ = width, window_height_ = height, asked_ = samples, scale_ = scale;
        // 1280 x 720 at 0.75 becomes 960 x 540; the floor of 1 covers a window of zero size.
        target_width_ =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        target_height_ =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        if (samples > 0 || scaled) {
            make(samples);
        } else {
            release();
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::resolve() const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool stretched = target_width_ != window_width_ || target_height_ != window_height_;
    // Only colour is copied: the linear filter is not allowed for depth.
    glBlitFramebuffer(0, 0, target_width_, target_height_, 0, 0, window_width_, window_height_,
                      GL_COLOR_BUFFER_BIT, stretched ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop

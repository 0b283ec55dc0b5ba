/*
 * Keeps an off-screen multisampled framebuffer with its colour and depth buffers, and remakes them
 * when the size or the asked count changes. A frame calls bind() before the scene and resolve()
 * after it. The OpenGL context must be current for both, and for the destructor while buffers are
 * held.
 */
#include "desktop/msaa_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace desktop {

MsaaTarget::~MsaaTarget() {
    release();
}

void MsaaTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release() harmless and tell bind(), resolve() and samples() that
    // there is no buffer.
    framebuffer_ = colour_ = depth_ = 0;
}

bool MsaaTarget::make(int width, int height, int samples) {
    release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(samples, static_cast<int>(most));
    // One sample a pixel smooths nothing, so the window's framebuffer serves as well.
    if (samples_ < 2) return false;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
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

void MsaaTarget::bind(int width, int height, int samples) {
    // The asked count is compared, not the granted one: asking for 8 where the driver gives 4
    // would otherwise remake the buffers every frame.
    if (width != width_ || height != height_ || samples != asked_) {
        width_ = width, height_ = height, asked_ = samples;
        refused_ = samples > 0 && !make(width, height, samples);
        if (samples <= 0) release();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_ && !refused_ ? framebuffer_ : 0);
}

void MsaaTarget::resolve() const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisampled blit may not scale, hence the same rectangle twice.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop

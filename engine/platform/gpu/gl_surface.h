// KC_GL_SURFACE: a hidden window able to carry an OpenGL context, for tests,
// benchmarks and tools that draw without the game's main window (with
// SDL_VIDEODRIVER=offscreen it needs no display at all). It makes no context
// itself: hand window() to a KC_GL_DEVICE (directly or through the
// renderer's init). Depends on SDL2.
#pragma once

#include <string>

namespace KIX {

class KC_GL_SURFACE
{
public:
    KC_GL_SURFACE(int width, int height);
    ~KC_GL_SURFACE();
    KC_GL_SURFACE(const KC_GL_SURFACE&) = delete;
    KC_GL_SURFACE& operator=(const KC_GL_SURFACE&) = delete;

    bool ok() const { return window_ != nullptr; }
    // The native window (an SDL_Window*), or null when it could not be made.
    void* window() const { return window_; }
    // Why the window could not be made.
    const std::string& error() const { return error_; }

private:
    void* window_ = nullptr;
    std::string error_;
};

}  // namespace KIX

/*
 * Opens SDL's video subsystem and makes a hidden, OpenGL-capable window of the given size; on any
 * failure it keeps SDL's error text and leaves window_ null, so ok() is false and the destructor
 * has nothing to undo.
 */
#include "engine/platform/gpu/gl_surface.h"

#include <SDL2/SDL.h>

namespace KIX {

KC_GL_SURFACE::KC_GL_SURFACE(int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // The same framebuffer the game's window asks for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("surface", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // The subsystem is shut here because the destructor returns early when window_ is null and
    // would leave it open.
    if (!window_) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

KC_GL_SURFACE::~KC_GL_SURFACE()
{
    // A null window means the constructor either never opened the subsystem or already shut it
    // again.
    if (!window_)
        return;
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace KIX

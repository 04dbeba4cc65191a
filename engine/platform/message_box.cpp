#include "engine/platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace KIX {

namespace {

// Under a headless video driver a box could still open on a display found
// elsewhere and would never be answered.
bool headless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

void show_message_box(const char* text, const char* caption)
{
    if (!text)
        text = "";
    if (!caption)
        caption = "";
    if (!headless() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace KIX

#include "engine/platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace KIX {

void show_message_box(const char* text, const char* caption)
{
  if (!text) text = "";
  if (!caption) caption = "";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0) return;
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace KIX

// kix_test::post_click: a click as a hand makes it (a move to the point, a
// press and a release there), posted as SDL events into the platform's queue
// for the game's next pump. Tests that need the three a frame apart queue
// them themselves.
#pragma once

#include "engine/platform/input.h"
#include "engine/platform/sdl_events.h"

namespace kix_test {

inline void post_click(int x, int y, int button = KIX::KEY_LBUTTON)
{
    KIX::platform_post_mouse_move(x, y);
    KIX::platform_post_mouse_button(button, true, x, y);
    KIX::platform_post_mouse_button(button, false, x, y);
}

}  // namespace kix_test

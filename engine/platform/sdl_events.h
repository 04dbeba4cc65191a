// The seam between SDL's events and the engine's input codes.
//
// Maps SDL key identifiers to the engine's key codes (input.h), and posts
// synthetic events into the platform queue exactly as a user would make
// them, so tests and automated runs drive the real message pump without a
// keyboard or mouse. The functions take and return plain ints: no SDL type
// leaves engine/platform. Does not pump (see pump_messages in main_window.h).
#pragma once

namespace KIX {

// The engine key code for an SDL key (SDL_Keycode, SDL_Scancode): by the
// layout's symbol first, as letters follow the layout, then by the key's
// position for keys whose symbol has no code (a digit row of another
// layout). 0 for keys the engine has no code for.
int key_code_from_sdl(int sdl_keycode, int sdl_scancode);
// The SDL key (symbol and position) that produces an engine key code, on a
// US layout; false when the code has no key (mouse buttons, unknown codes).
bool key_code_to_sdl(int code, int& sdl_keycode, int& sdl_scancode);

// Starts the platform's event queue without a window (tests); false when
// it cannot. Each start is matched by a stop.
bool platform_events_start();
void platform_events_stop();

// Synthetic events, queued behind those already waiting. Positions are in
// window pixels. A key is posted as its key on a US layout; what it types
// follows from the key states (hold KEY_SHIFT for capitals). True when the
// event was queued.
bool platform_post_key(int code, bool down, bool repeat = false);
bool platform_post_mouse_move(int x, int y);
bool platform_post_mouse_button(int code, bool down, int x, int y);
bool platform_post_window_message(int message);  // a KE_WINDOW_MESSAGE
bool platform_post_quit();

}  // namespace KIX

// Key codes to typed characters, read from the engine's own key states.
//
// A key code types the character its key shows unshifted on the current
// keyboard layout (the platform's key symbol: a German layout's key right
// of L types 'ö', a French one's digit 2 types 'é'). The key-state bytes
// are read as the system would read its own: a byte's high bit means the
// key is held, its low bit that a toggle key is on. The input state keeps
// its held keys below 128 and sets the caps-lock byte with shift, so shift
// gives capital letters and leaves every other key unshifted. Keys without
// a character (arrows, F1-F12, mouse buttons) type nothing. Depends on SDL
// for the layout only; no SDL type leaves this file pair.
#pragma once

namespace KIX {

// Writes the character `key` types, given the 256 key-state bytes `state`,
// at out[0] (and a terminating zero when there is room). 1 when a character
// was written, else -1 with `out` untouched.
int key_to_unicode(int key, const unsigned char* state, wchar_t* out, int length);

// The pump names the key symbol (an SDL_Keycode) that produced a key code,
// so the translation follows the key actually pressed; until a code has
// been seen its key on the layout in force is assumed.
void key_seen(int code, int symbol);
// Forgets every key seen (tests).
void key_seen_reset();

}  // namespace KIX

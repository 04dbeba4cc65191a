// Key translation: the layout's character of a key code, cased by the key
// states.
#include "engine/platform/key_translation.h"

#include <SDL.h>

#include <locale.h>
#include <wctype.h>

#include "engine/platform/input.h"
#include "engine/platform/sdl_events.h"

namespace KIX {

namespace {
// The key symbol last seen for each code; 0 while none was.
int g_seen[256] = {};

// Keypad keys type their own characters (the platform names them as keys).
wchar_t keypad_character(int key)
{
    if (key >= KEY_NUMPAD0 && key <= KEY_NUMPAD0 + 9)
        return static_cast<wchar_t>(L'0' + (key - KEY_NUMPAD0));
    switch (key) {
    case KEY_MULTIPLY:
        return L'*';
    case KEY_ADD:
        return L'+';
    case KEY_SUBTRACT:
        return L'-';
    case KEY_DECIMAL:
        return L'.';
    case KEY_DIVIDE:
        return L'/';
    default:
        return 0;
    }
}

// The symbol of the key that gives `key`, found as the pump finds codes: by
// the layout's symbol first, then by the key's position. Before the video
// system knows a layout, a US keyboard is assumed.
int layout_symbol(int key)
{
    if (g_seen[key])
        return g_seen[key];
    int symbol = 0, position = 0;
    if (!key_code_to_sdl(key, symbol, position))
        return 0;
    if (SDL_GetScancodeFromKey(symbol) != SDL_SCANCODE_UNKNOWN)
        return symbol;
    const SDL_Keycode at_position = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(position));
    return at_position ? at_position : symbol;
}

// Symbols of keys that type nothing carry the scan-code bit.
bool is_character(int symbol)
{
    return symbol > 0 && (symbol & SDLK_SCANCODE_MASK) == 0 && symbol < 0x110000 &&
           (symbol < 0xD800 || symbol > 0xDFFF);
}

// Capitals of every alphabet, whatever locale the process runs in.
wchar_t to_capital(wchar_t c)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode)
        return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicode));
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}
}  // namespace

int key_to_unicode(int key, const unsigned char* state, wchar_t* out, int length)
{
    if (key < 0 || key > 255 || !out || length < 1)
        return -1;
    wchar_t c = keypad_character(key);
    if (!c) {
        const int symbol = layout_symbol(key);
        if (!is_character(symbol))
            return -1;
        c = static_cast<wchar_t>(symbol);
    }
    // Caps lock on gives capitals and a held shift turns that round again
    // (the input state's shift byte reads held only at 255: a shift
    // released earlier in the same frame).
    const bool caps_lock = state && (state[KEY_CAPITAL] & 0x01) != 0;
    const bool shift_held = state && (state[KEY_SHIFT] & 0x80) != 0;
    if (caps_lock != shift_held)
        c = to_capital(c);
    out[0] = c;
    if (length > 1)
        out[1] = 0;
    return 1;
}

void key_seen(int code, int symbol)
{
    if (code >= 0 && code < 256)
        g_seen[code] = symbol;
}

void key_seen_reset()
{
    for (int& symbol : g_seen)
        symbol = 0;
}

}  // namespace KIX

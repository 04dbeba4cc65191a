// Keyboard and mouse state polled during an update step.
//
// One state byte per key code (mouse buttons are codes 1, 2 and 4), the text
// typed with the latest key press, the last key pressed and the mouse position
// on the logical screen. The message pump feeds it (key down, key up, mouse
// move, each firing its engine hook); the game service ages it once per update
// step. Key codes are the numbers listed below, whatever the keyboard layout
// of the platform; a key-down types the character its key gives on the
// layout (key_translation.h), read with these key states. Depends on the
// core vectors, the engine hooks and the key translation; knows nothing of
// SDL.
#pragma once

#include <vector>

#include "engine/core/vector2i.h"

namespace KIX {

// Key states.
inline constexpr unsigned char KEY_STATE_UP = 0;
inline constexpr unsigned char KEY_STATE_PRESSED = 1;     // went down since the last ageing
inline constexpr unsigned char KEY_STATE_RELEASED = 255;  // went up since the last ageing
// 2..125: held, growing by one at each ageing and each repeated key-down.

// Key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr int KEY_LBUTTON = 1;
inline constexpr int KEY_RBUTTON = 2;
inline constexpr int KEY_MBUTTON = 4;
inline constexpr int KEY_BACK = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_RETURN = 13;
inline constexpr int KEY_SHIFT = 16;
inline constexpr int KEY_CONTROL = 17;
inline constexpr int KEY_PAUSE = 19;
inline constexpr int KEY_CAPITAL = 20;
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_PRIOR = 33;
inline constexpr int KEY_NEXT = 34;
inline constexpr int KEY_END = 35;
inline constexpr int KEY_HOME = 36;
inline constexpr int KEY_LEFT = 37;
inline constexpr int KEY_UP = 38;
inline constexpr int KEY_RIGHT = 39;
inline constexpr int KEY_DOWN = 40;
inline constexpr int KEY_INSERT = 45;
inline constexpr int KEY_DELETE = 46;
inline constexpr int KEY_NUMPAD0 = 96;  // to 105
inline constexpr int KEY_MULTIPLY = 106;
inline constexpr int KEY_ADD = 107;
inline constexpr int KEY_SUBTRACT = 109;
inline constexpr int KEY_DECIMAL = 110;
inline constexpr int KEY_DIVIDE = 111;
inline constexpr int KEY_F1 = 112;  // to KEY_F1 + 11 for F12
// Room for typed text: up to five characters and a terminating zero.
inline constexpr int INPUT_TYPED_LENGTH = 6;

struct KS_POINTER_RECORD
{
    int id = 0;
};

class KC_INPUT
{
public:
    KC_INPUT();
    ~KC_INPUT();
    KC_INPUT(const KC_INPUT&) = delete;
    KC_INPUT& operator=(const KC_INPUT&) = delete;

    unsigned char get_key_state(int code) const;
    bool is_pressed(int code) const;
    bool is_released(int code) const;
    // Keys that never produce typed text: backspace, return, shift, control,
    // end, home, the arrows, insert and delete.
    static bool is_control_key(unsigned code);

    // Index 0: the mouse position and 1; any other index: -1, outputs untouched.
    int get_pointer(float* x, float* y, int index) const;
    KS_POINTER_RECORD* find_pointer(int id) const;

    // Feeding, by the message pump; each returns the result of its hook.
    int on_key_down(unsigned code);
    int on_key_up(int code);
    int on_mouse_move(int x, int y);

    // Ageing, once per update step; always 0.
    int end_frame();

    unsigned char keys[256] = {};
    // Characters of the latest key-down that typed any since the last
    // ageing (space, tab and escape included); readers use the first
    // character, 0 when nothing was typed.
    wchar_t typed[INPUT_TYPED_LENGTH] = {};
    int last_key = 0;  // code of the last key-down since the last ageing
    // Code of the key-down that put the text in typed: a later press in the
    // same frame that typed nothing must not be taken for that text.
    int typed_key = 0;
    KS_VECTOR2I mouse;
    KS_VECTOR2I previous_mouse;  // position at the last ageing
    int active_pointer = -1;
    std::vector<KS_POINTER_RECORD*> pointers;  // nothing fills it here

    // The one input state, set by the constructor, cleared by the destructor.
    static KC_INPUT* current;
};

// The input state, set by the game service.
extern KC_INPUT* g_input;
// The current input state's mouse position (null before one exists).
extern KS_VECTOR2I* g_mouse_pos;

}  // namespace KIX

// Input state: key-state bytes with their ageing, typed text, mouse position.
#include "engine/platform/input.h"

#include <cstdint>

#include "engine/platform/hooks.h"
#include "engine/platform/key_translation.h"

namespace KIX {

KC_INPUT* KC_INPUT::current = nullptr;
KC_INPUT* g_input = nullptr;
KS_VECTOR2I* g_mouse_pos = nullptr;

namespace {
// Held states run 2..125, then start again at 2.
constexpr int HELD_LIMIT = 125;
// A repeat key-down at or above this wraps back to 2.
constexpr int REPEAT_LIMIT = 120;

// Key codes are carried in the callback's pointer argument.
void* code_argument(int code) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(code)); }
}  // namespace

KC_INPUT::KC_INPUT()
{
    g_mouse_pos = &mouse;
    current = this;
}

KC_INPUT::~KC_INPUT()
{
    if (current == this)
        current = nullptr;
    if (g_mouse_pos == &mouse)
        g_mouse_pos = nullptr;
}

unsigned char KC_INPUT::get_key_state(int code) const { return code >= 0 && code < 256 ? keys[code] : KEY_STATE_UP; }

bool KC_INPUT::is_pressed(int code) const { return get_key_state(code) == KEY_STATE_PRESSED; }

bool KC_INPUT::is_released(int code) const { return get_key_state(code) == KEY_STATE_RELEASED; }

bool KC_INPUT::is_control_key(unsigned code)
{
    switch (code) {
    case KEY_BACK:
    case KEY_RETURN:
    case KEY_SHIFT:
    case KEY_CONTROL:
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_INSERT:
    case KEY_DELETE:
        return true;
    default:
        return false;
    }
}

int KC_INPUT::get_pointer(float* x, float* y, int index) const
{
    if (index != 0)
        return -1;
    if (x)
        *x = static_cast<float>(mouse.x);
    if (y)
        *y = static_cast<float>(mouse.y);
    return 1;
}

KS_POINTER_RECORD* KC_INPUT::find_pointer(int id) const
{
    for (KS_POINTER_RECORD* record : pointers)
        if (record && record->id == id)
            return record;
    return nullptr;
}

int KC_INPUT::on_key_down(unsigned code)
{
    last_key = static_cast<int>(code);
    if (code == KEY_SHIFT) {
        // The caps-lock byte follows shift and is never aged while held:
        // that is what makes the translation below give capitals.
        keys[KEY_SHIFT] = KEY_STATE_PRESSED;
        keys[KEY_CAPITAL] = KEY_STATE_PRESSED;
    } else if (code < 256)  // beyond the table: no state, the hook still hears it
    {
        unsigned char& key = keys[code];
        const auto state = static_cast<std::int8_t>(key);
        // A key released earlier in this same pass is down again: pressed,
        // so the second press of a quick double tap is not lost.
        if (key == KEY_STATE_RELEASED)
            key = KEY_STATE_PRESSED;
        else if (state <= REPEAT_LIMIT)
            key = static_cast<unsigned char>(state + 1);
        else
            key = 2;
    }

    // A press that types nothing leaves the earlier text in place.
    if (!is_control_key(code) && key_to_unicode(static_cast<int>(code), keys, typed, INPUT_TYPED_LENGTH) == 1)
        typed_key = static_cast<int>(code);
    return callback_invoke(g_on_key_down, code_argument(static_cast<int>(code)));
}

int KC_INPUT::on_key_up(int code)
{
    if (code == KEY_SHIFT) {
        keys[KEY_SHIFT] = KEY_STATE_RELEASED;
        keys[KEY_CAPITAL] = KEY_STATE_RELEASED;
    } else if (code >= 0 && code < 256) {
        keys[code] = KEY_STATE_RELEASED;
    }
    return callback_invoke(g_on_key_up, code_argument(code));
}

int KC_INPUT::on_mouse_move(int x, int y)
{
    mouse.set(x, y);
    return callback_invoke(g_on_mouse_move, nullptr);
}

int KC_INPUT::end_frame()
{
    previous_mouse = mouse;
    last_key = 0;
    typed_key = 0;
    typed[0] = 0;
    for (int code = 0; code < 256; ++code) {
        unsigned char& state = keys[code];
        if (state == KEY_STATE_RELEASED)
            state = KEY_STATE_UP;
        else if (code == KEY_CAPITAL || state == KEY_STATE_UP)
            continue;
        else if (static_cast<std::int8_t>(state + 1) > HELD_LIMIT)
            state = 2;
        else
            ++state;
    }
    return 0;
}

}  // namespace KIX

// SDL events to engine input: key mapping, the message pump and synthetic
// events.
#include "engine/platform/sdl_events.h"

#include <SDL.h>

#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/key_translation.h"
#include "engine/platform/main_window.h"

namespace KIX {

namespace {
// One entry of KEY_TABLE: an engine key code with the SDL keycode and scancode that stand for it,
// so lookups can go from either side.
struct KEY_PAIR
{
    int code;
    SDL_Keycode sym;
    SDL_Scancode scan;
};

// Keys other than letters, digits and F1-F12. Two SDL keys may share a
// code (both shifts, both enters); the first one listed is what posting uses.
const KEY_PAIR KEY_TABLE[] = {
    {KEY_BACK, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    {KEY_TAB, SDLK_TAB, SDL_SCANCODE_TAB},
    {KEY_RETURN, SDLK_RETURN, SDL_SCANCODE_RETURN},
    {KEY_RETURN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
    {KEY_SHIFT, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
    {KEY_SHIFT, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT},
    {KEY_CONTROL, SDLK_LCTRL, SDL_SCANCODE_LCTRL},
    {KEY_CONTROL, SDLK_RCTRL, SDL_SCANCODE_RCTRL},
    {KEY_PAUSE, SDLK_PAUSE, SDL_SCANCODE_PAUSE},
    {KEY_ESCAPE, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {KEY_SPACE, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {KEY_PRIOR, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
    {KEY_NEXT, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    {KEY_END, SDLK_END, SDL_SCANCODE_END},
    {KEY_HOME, SDLK_HOME, SDL_SCANCODE_HOME},
    {KEY_LEFT, SDLK_LEFT, SDL_SCANCODE_LEFT},
    {KEY_UP, SDLK_UP, SDL_SCANCODE_UP},
    {KEY_RIGHT, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    {KEY_DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN},
    {KEY_INSERT, SDLK_INSERT, SDL_SCANCODE_INSERT},
    {KEY_DELETE, SDLK_DELETE, SDL_SCANCODE_DELETE},
    {KEY_NUMPAD0, SDLK_KP_0, SDL_SCANCODE_KP_0},
    {KEY_NUMPAD0 + 1, SDLK_KP_1, SDL_SCANCODE_KP_1},
    {KEY_NUMPAD0 + 2, SDLK_KP_2, SDL_SCANCODE_KP_2},
    {KEY_NUMPAD0 + 3, SDLK_KP_3, SDL_SCANCODE_KP_3},
    {KEY_NUMPAD0 + 4, SDLK_KP_4, SDL_SCANCODE_KP_4},
    {KEY_NUMPAD0 + 5, SDLK_KP_5, SDL_SCANCODE_KP_5},
    {KEY_NUMPAD0 + 6, SDLK_KP_6, SDL_SCANCODE_KP_6},
    {KEY_NUMPAD0 + 7, SDLK_KP_7, SDL_SCANCODE_KP_7},
    {KEY_NUMPAD0 + 8, SDLK_KP_8, SDL_SCANCODE_KP_8},
    {KEY_NUMPAD0 + 9, SDLK_KP_9, SDL_SCANCODE_KP_9},
    {KEY_MULTIPLY, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {KEY_ADD, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS},
    {KEY_SUBTRACT, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS},
    {KEY_DECIMAL, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD},
    {KEY_DIVIDE, SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    // Punctuation keys, named by their symbols on a US layout.
    {186, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {187, SDLK_EQUALS, SDL_SCANCODE_EQUALS},
    {188, SDLK_COMMA, SDL_SCANCODE_COMMA},
    {189, SDLK_MINUS, SDL_SCANCODE_MINUS},
    {190, SDLK_PERIOD, SDL_SCANCODE_PERIOD},
    {191, SDLK_SLASH, SDL_SCANCODE_SLASH},
    {192, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE},
    {219, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {220, SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {221, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {222, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE},
    {226, SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH},
};

// Maps a physical key position to an engine code, consulted only when the keycode matched nothing;
// SDL_SCANCODE_C gives 'C' whatever letter the layout prints there.
int code_from_scancode(int scan)
{
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z)
        return 'A' + (scan - SDL_SCANCODE_A);
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9)
        return '1' + (scan - SDL_SCANCODE_1);
    // SDL scancodes run 1 to 9 and then 0, so 0 is tested on its own.
    if (scan == SDL_SCANCODE_0)
        return '0';
    if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12)
        return KEY_F1 + (scan - SDL_SCANCODE_F1);
    for (const KEY_PAIR& pair : KEY_TABLE)
        if (pair.scan == scan)
            return pair.code;
    // 0 means no engine key; dispatch then drops the event.
    return 0;
}

int mouse_code(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return KEY_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return KEY_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return KEY_MBUTTON;
    default:
        return 0;  // the extra buttons reach nobody
    }
}

// Maps back for posting; 0 stands for no button, a value SDL never gives a button since its
// numbering starts at 1.
Uint8 mouse_button(int code)
{
    switch (code) {
    case KEY_LBUTTON:
        return SDL_BUTTON_LEFT;
    case KEY_RBUTTON:
        return SDL_BUTTON_RIGHT;
    case KEY_MBUTTON:
        return SDL_BUTTON_MIDDLE;
    default:
        return 0;
    }
}

// The main window's ID for posted events, or 0 when there is no window or no handle yet.
Uint32 window_id()
{
    return g_window && g_window->get_handle() ? SDL_GetWindowID(static_cast<SDL_Window*>(g_window->get_handle())) : 0;
}

// Posting is refused before the event subsystem is started; SDL_PushEvent returns 1 when the event
// was queued, 0 when a filter dropped it and a negative value on error, and only 1 counts as
// success.
bool push(SDL_Event& event)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    return SDL_PushEvent(&event) == 1;
}

// Without a window the raw window coordinates pass through unchanged.
KS_VECTOR2I to_logical(KC_MAIN_WINDOW* window, int x, int y)
{
    KS_VECTOR2I logical(x, y);
    if (window)
        window->screen_to_logical({x, y}, logical);
    return logical;
}

void dispatch(const SDL_Event& event, KC_INPUT* input, KC_MAIN_WINDOW* window)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    {
        const int code = key_code_from_sdl(event.key.keysym.sym, event.key.keysym.scancode);
        // Keys with the left Alt held belong to the system (its menus and
        // shortcuts), not to the game.
        if (code && input && !(event.key.keysym.mod & KMOD_LALT)) {
            key_seen(code, event.key.keysym.sym);
            input->on_key_down(static_cast<unsigned>(code));
        }
        break;
    }
    case SDL_KEYUP:
    {
        // Key-ups are passed on even with left Alt held, so a key pressed before Alt still gets
        // its release.
        const int code = key_code_from_sdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (code && input)
            input->on_key_up(code);
        break;
    }
    case SDL_MOUSEMOTION:
        if (input) {
            const KS_VECTOR2I p = to_logical(window, event.motion.x, event.motion.y);
            input->on_mouse_move(p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int code = mouse_code(event.button.button);
        if (!code || !input)
            break;
        // A click where the pointer has not been seen yet (a touch, a
        // warped pointer) first moves it there, so the click lands right.
        const KS_VECTOR2I p = to_logical(window, event.button.x, event.button.y);
        if (p != input->mouse)
            input->on_mouse_move(p.x, p.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            input->on_key_down(static_cast<unsigned>(code));
        else
            input->on_key_up(code);
        break;
    }
    case SDL_WINDOWEVENT:
        // Focus and close go through window_proc; exposure, resizing, restoring and showing only
        // set the window's exposed flag.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            window_proc(window, WINDOW_MSG_FOCUS_GAINED);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            window_proc(window, WINDOW_MSG_FOCUS_LOST);
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            window_proc(window, WINDOW_MSG_CLOSE);
        else if (window &&
                 (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                  event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN))
            window->exposed = true;
        break;
    case SDL_QUIT:  // an interrupt from the terminal or the session: a close request
        window_proc(window, WINDOW_MSG_CLOSE);
        break;
    default:
        break;
    }
}
}  // namespace

// The keycode is tried first, so letters and digits follow the layout's labels ('q' gives 'Q');
// the scancode decides only when the keycode is in neither the ranges nor the table.
int key_code_from_sdl(int sym, int scan)
{
    if (sym >= 'a' && sym <= 'z')
        return sym - 'a' + 'A';
    if (sym >= '0' && sym <= '9')
        return sym;
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return KEY_F1 + (sym - SDLK_F1);
    for (const KEY_PAIR& pair : KEY_TABLE)
        if (pair.sym == sym)
            return pair.code;
    return code_from_scancode(scan);
}

// Goes from an engine code to the SDL pair for posting. For a code two SDL keys share, the first
// table entry wins, so KEY_SHIFT posts the left shift; a digit such as '5' gets SDL_SCANCODE_1
// plus 4.
bool key_code_to_sdl(int code, int& sym, int& scan)
{
    if (code >= 'A' && code <= 'Z') {
        sym = 'a' + (code - 'A');
        scan = SDL_SCANCODE_A + (code - 'A');
        return true;
    }
    if (code >= '0' && code <= '9') {
        sym = code;
        scan = code == '0' ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (code - '1');
        return true;
    }
    if (code >= KEY_F1 && code < KEY_F1 + 12) {
        sym = SDLK_F1 + (code - KEY_F1);
        scan = SDL_SCANCODE_F1 + (code - KEY_F1);
        return true;
    }
    for (const KEY_PAIR& pair : KEY_TABLE)
        if (pair.code == code) {
            sym = pair.sym;
            scan = pair.scan;
            return true;
        }
    return false;
}

int pump_messages(KC_INPUT* input, KC_MAIN_WINDOW* window)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return 0;
    SDL_PumpEvents();
    // Take what is queued now: hooks that post events (scripted runs) see
    // them handled in the next pass, not in this one.
    std::vector<SDL_Event> events;
    SDL_Event chunk[64];
    int got = 0;
    // Drains the queue in chunks of 64 until it is empty or SDL reports an error with a negative
    // count; the function returns 0 either way.
    while ((got = SDL_PeepEvents(chunk, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        events.insert(events.end(), chunk, chunk + got);
    for (const SDL_Event& event : events)
        dispatch(event, input, window);
    return 0;
}

bool platform_events_start() { return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }

void platform_events_stop() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

// The posted key carries no modifiers, so dispatch never finds left Alt held on it and always
// delivers it.
bool platform_post_key(int code, bool down, bool repeat)
{
    int sym = 0, scan = 0;
    if (!key_code_to_sdl(code, sym, scan))
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window_id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scan);
    return push(event);
}

// The coordinates are window ones; dispatch turns them into logical ones just as for real motion.
bool platform_post_mouse_move(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id();
    event.motion.x = x;
    event.motion.y = y;
    return push(event);
}

bool platform_post_mouse_button(int code, bool down, int x, int y)
{
    const Uint8 button = mouse_button(code);
    if (!button)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_id();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return push(event);
}

// Only focus gained, focus lost and close can be posted; any other message returns false and posts
// nothing.
bool platform_post_window_message(int message)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_id();
    switch (message) {
    case WINDOW_MSG_FOCUS_GAINED:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case WINDOW_MSG_FOCUS_LOST:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case WINDOW_MSG_CLOSE:
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    default:
        return false;
    }
    return push(event);
}

// A posted quit reaches dispatch as SDL_QUIT and becomes a close request, the same as closing the
// window.
bool platform_post_quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return push(event);
}

}  // namespace KIX

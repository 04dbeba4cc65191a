// The program's one window, its letterbox, and the message pump.
//
// KC_MAIN_WINDOW is a centred window of the logical size or a full-screen
// window. Full screen switches the display to a mode of the logical size
// when asked not to keep the desktop's size and the display has that mode;
// otherwise it covers the desktop, which keeps its resolution, and the
// logical screen is scaled uniformly and centred in the desktop-sized
// picture (the letterbox): the cursor is kept inside the picture and mouse
// positions are mapped back to the logical screen. The window carries the
// class name "KESTRIX" and the icon of the data root's WINDOW_ICON_FILE. pump_messages, run once per update step, feeds
// keyboard and mouse events to the input state and turns focus and close events into engine hooks. A few small
// operating-system services sit here too. Depends on the core vectors, the input state and the engine hooks; SDL is
// used only in the .cpp files. Does not draw, swap or own a GL context (the
// renderer creates its context on get_handle()).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/core/vector2i.h"

namespace KIX {

class KC_INPUT;

// The window's icon, a PNG in the data root (the current folder).
inline constexpr const char* WINDOW_ICON_FILE = "window_icon.png";
// The class name the window system knows the window by.
inline constexpr const char* WINDOW_CLASS_NAME = "KESTRIX";

// Where a logical screen shows on a desktop-sized picture.
struct KS_LETTERBOX
{
    float scale = 1.0f;  // uniform scale of the logical screen
    KS_VECTOR2 offset;   // top-left corner of the picture, in pixels
};

// The largest uniform scale at which logical fits desktop, centred. Equal
// sizes (and empty ones, which cannot be scaled) give scale 1 and no offset.
// Example: 1024x768 on 1920x1080 gives scale 1.40625 and offset (240, 0).
KS_LETTERBOX letterbox_fit(KS_VECTOR2I desktop, KS_VECTOR2I logical);

// A cursor confinement in window pixels; right and bottom are exclusive.
struct KS_CLIP_RECT
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Window events that reach window_proc.
enum KE_WINDOW_MESSAGE
{
    WINDOW_MSG_FOCUS_GAINED = 1,
    WINDOW_MSG_FOCUS_LOST = 2,
    WINDOW_MSG_CLOSE = 3,
};

class KC_MAIN_WINDOW
{
public:
    // Measures the desktop size (starting the platform's video if needed).
    KC_MAIN_WINDOW();
    // Destroys the system window, if any.
    ~KC_MAIN_WINDOW();
    KC_MAIN_WINDOW(const KC_MAIN_WINDOW&) = delete;
    KC_MAIN_WINDOW& operator=(const KC_MAIN_WINDOW&) = delete;

    // Creates and shows the window in the stored mode, with its icon when
    // the data root has a readable one. Title is UTF-8. 1 on success, 0
    // when the platform cannot make a window.
    int create(const char* title);
    // Stores and applies the mode; returns update_letterbox()'s result.
    int set_mode(int width, int height, bool full_screen, bool keep_desktop_size);
    // In a window: border and sizing from the option bytes. Full screen: nothing.
    void apply_styles();
    // Outer size of the window for a client size, frame included.
    void outer_size(int client_width, int client_height, int& width, int& height) const;
    // 0 in a window; in full screen computes scale and offset, confines the
    // cursor to a letterboxed picture (keeps_desktop) and returns 1.
    int update_letterbox();
    // Window pixels to the logical screen as the picture is shown: through
    // the letterbox when the desktop is kept, unchanged otherwise.
    void screen_to_logical(KS_VECTOR2I point, KS_VECTOR2I& out) const;
    // Through the letterbox in full screen, whatever keep_desktop_size says.
    KS_VECTOR2I screen_to_logical_point(KS_VECTOR2I point) const;

    void show_cursor(bool visible);
    bool is_cursor_visible() const { return cursor_visible; }
    void restore_clip();
    void clip_to_picture();

    // The native window (an SDL_Window*) for the renderer; null before create.
    void* get_handle() const { return handle; }

    // Window options; ignored in full screen, re-applied at once in a window.
    void set_caption(bool on);
    void set_resizable(bool on);
    void set_minimize_box(bool on);
    void set_maximize_box(bool on);
    void set_title(const char* title);
    void hide();

    // Resident memory of the process; 0 when it cannot be read.
    int working_set_bytes() const;
    int working_set_mb() const;

    void* handle = nullptr;
    KS_VECTOR2I size{1024, 768};  // logical size
    bool full_screen = false;
    bool caption = true;
    bool resizable = false;
    bool minimize_box = true;   // no counterpart on this platform; stored only
    bool maximize_box = false;  // no counterpart on this platform; stored only
    bool cursor_visible = true;
    float letterbox_scale = 1.0f;
    KS_VECTOR2 letterbox_offset;
    bool keep_desktop_size = false;
    // Full screen shows a display mode of the logical size; false in a
    // window, with keep_desktop_size, and where the display has no mode of
    // that size.
    bool display_mode_set = false;
    // Whether the picture is letterboxed into the desktop (full screen in
    // the desktop's own mode); the renderer must then draw the same way.
    bool keeps_desktop() const { return full_screen && !display_mode_set; }
    // An icon was given to the window.
    bool has_icon = false;
    // The cursor confinement in force; none when clip_active is false.
    bool clip_active = false;
    KS_CLIP_RECT clip;
    // Set when the window system lost what the window showed (uncovered,
    // resized, restored): the next frame must be drawn even where the
    // picture has not changed. The game service clears it.
    bool exposed = false;

private:
    void apply_clip(const KS_CLIP_RECT* rect);
    bool enter_display_mode(int width, int height);
    void load_icon();
    void set_option(bool& option, bool on);
    bool m_video_started = false;
};

// The window, set by the game service.
extern KC_MAIN_WINDOW* g_window;

// Desktop size measured by the first window object (1024x768 when it
// cannot be measured).
KS_VECTOR2I window_get_desktop_size();
void window_get_desktop_size(int* width, int* height);
// Overrides the measured size: for tests, which have no real desktop.
void window_set_desktop_size(int width, int height);
// Whether the window's display has a mode of exactly that size.
bool window_display_has_mode(void* handle, int width, int height);
// Stands in for the display's own list of modes (tests: the offscreen
// display offers every size); an empty optional gives the display back.
void window_set_display_modes(std::optional<std::vector<KS_VECTOR2I>> modes);

// Turns a window event into its engine hook; always 0.
int window_proc(KC_MAIN_WINDOW* window, int message);

// Empties the platform's event queue into the input state and the window
// hooks; always 0.
int pump_messages(KC_INPUT* input, KC_MAIN_WINDOW* window);

// Small operating-system services.
// Opens a file or address with the desktop's handler; the path is passed
// as one argument, never through a shell. True when the handler started.
bool shell_open(const char* path);
int free_memory_mb();
std::string platform_locale_name();
// Questions the main loop asks before its first pass; nothing here ever
// asks to stop, so both answer 0.
int platform_quit_requested();
int platform_suspend_requested();
}  // namespace KIX

// The main window over SDL2: modes, letterbox, cursor, window hooks and the
// small operating-system services.
#include "engine/platform/main_window.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/hooks.h"
#include "engine/platform/texture_png.h"

extern char** environ;

namespace KIX {

KC_MAIN_WINDOW* g_window = nullptr;

namespace {
// Used when the platform cannot tell (no display): the default logical size.
constexpr int FALLBACK_DESKTOP_WIDTH = 1024;
constexpr int FALLBACK_DESKTOP_HEIGHT = 768;

int g_desktop_width = FALLBACK_DESKTOP_WIDTH;
int g_desktop_height = FALLBACK_DESKTOP_HEIGHT;
std::optional<std::vector<KS_VECTOR2I>> g_display_modes;

// An icon is a small picture; anything bigger is not one.
constexpr int ICON_MAX_SIDE = 256;

void measure_desktop()
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        g_desktop_width = mode.w;
        g_desktop_height = mode.h;
    }
}

SDL_Window* sdl(void* handle) { return static_cast<SDL_Window*>(handle); }

// Starts the video system with the window class named. SDL reads the name
// from the environment while it starts; the environment is then put back,
// so programs started later do not inherit it.
bool start_video_with_class_name()
{
    const char* const variables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
    std::optional<std::string> saved[2];
    for (int i = 0; i < 2; ++i) {
        if (const char* value = std::getenv(variables[i]))
            saved[i] = value;
        setenv(variables[i], WINDOW_CLASS_NAME, 1);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (int i = 0; i < 2; ++i) {
        if (saved[i])
            setenv(variables[i], saved[i]->c_str(), 1);
        else
            unsetenv(variables[i]);
    }
    return started;
}

// The display's mode of exactly that size (the first the display lists).
bool find_display_mode(SDL_Window* window, int width, int height, SDL_DisplayMode& out)
{
    out = SDL_DisplayMode{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
    if (g_display_modes)
        return std::find(g_display_modes->begin(), g_display_modes->end(), KS_VECTOR2I(width, height)) !=
               g_display_modes->end();
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == width && mode.h == height) {
            out = mode;
            return true;
        }
    }
    return false;
}
}  // namespace

KS_LETTERBOX letterbox_fit(KS_VECTOR2I desktop, KS_VECTOR2I logical)
{
    KS_LETTERBOX box;
    if (desktop == logical || desktop.x <= 0 || desktop.y <= 0 || logical.x <= 0 || logical.y <= 0)
        return box;
    const float dw = static_cast<float>(desktop.x);
    const float dh = static_cast<float>(desktop.y);
    const float w = static_cast<float>(logical.x);
    const float h = static_cast<float>(logical.y);
    box.scale = std::min(dw / w, dh / h);
    box.offset.set((dw - box.scale * w) / 2.0f, (dh - box.scale * h) / 2.0f);
    return box;
}

KS_VECTOR2I window_get_desktop_size() { return {g_desktop_width, g_desktop_height}; }

void window_get_desktop_size(int* width, int* height)
{
    if (width)
        *width = g_desktop_width;
    if (height)
        *height = g_desktop_height;
}

void window_set_desktop_size(int width, int height)
{
    g_desktop_width = width;
    g_desktop_height = height;
}

bool window_display_has_mode(void* handle, int width, int height)
{
    SDL_DisplayMode mode;
    return find_display_mode(sdl(handle), width, height, mode);
}

void window_set_display_modes(std::optional<std::vector<KS_VECTOR2I>> modes) { g_display_modes = std::move(modes); }

KC_MAIN_WINDOW::KC_MAIN_WINDOW()
{
    m_video_started = start_video_with_class_name();
    if (m_video_started)
        measure_desktop();
}

KC_MAIN_WINDOW::~KC_MAIN_WINDOW()
{
    if (handle)
        SDL_DestroyWindow(sdl(handle));
    if (g_window == this)
        g_window = nullptr;
    if (m_video_started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int KC_MAIN_WINDOW::create(const char* title)
{
    if (!m_video_started) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return 0;
    }
    if (handle) {
        set_title(title);
        return 1;
    }
    // The renderer picks its context's visual from these, so they must be
    // in place before the window exists.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A close request is the game's to answer; a full-screen window stays
    // up when another window takes the focus; the click that activates the
    // window also counts as a click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    handle = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!handle) {
        std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
        return 0;
    }
    // Typed characters come from the key presses themselves: the platform's
    // text input, and an input method that would take keys for itself,
    // stay off.
    SDL_StopTextInput();
    load_icon();
    apply_styles();
    set_mode(size.x, size.y, full_screen, keep_desktop_size);
    SDL_ShowWindow(sdl(handle));
    return 1;
}

void KC_MAIN_WINDOW::apply_styles()
{
    if (full_screen || !handle)
        return;
    SDL_SetWindowBordered(sdl(handle), caption ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(sdl(handle), caption && resizable ? SDL_TRUE : SDL_FALSE);
}

void KC_MAIN_WINDOW::outer_size(int client_width, int client_height, int& width, int& height) const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    // The frame is known only once the window manager has decorated it.
    if (handle && !full_screen && caption && SDL_GetWindowBordersSize(sdl(handle), &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    width = client_width + left + right;
    height = client_height + top + bottom;
}

void KC_MAIN_WINDOW::load_icon()
{
    has_icon = false;
    std::ifstream file(WINDOW_ICON_FILE, std::ios::binary);
    if (!file)
        return;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    KS_PNG_PICTURE picture;
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        !png_decode(bytes.data(), static_cast<int>(bytes.size()), picture) || picture.width > ICON_MAX_SIDE ||
        picture.height > ICON_MAX_SIDE)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(sdl(handle), surface);  // the window keeps a copy
    SDL_FreeSurface(surface);
    has_icon = true;
}

bool KC_MAIN_WINDOW::enter_display_mode(int width, int height)
{
    SDL_Window* window = sdl(handle);
    SDL_DisplayMode mode;
    if (!find_display_mode(window, width, height, mode))
        return false;
    // As on the desktop below: without a window manager only this
    // placement stays.
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, width, height);
    return SDL_SetWindowDisplayMode(window, &mode) == 0 && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

int KC_MAIN_WINDOW::set_mode(int width, int height, bool full, bool keep)
{
    size.set(width, height);
    full_screen = full;
    keep_desktop_size = keep;
    display_mode_set = false;
    if (handle) {
        SDL_Window* window = sdl(handle);
        if (full_screen && !keep_desktop_size)
            display_mode_set = enter_display_mode(width, height);
        if (full_screen && !display_mode_set) {
            // Cover the desktop with a borderless window first: without a
            // window manager (a bare X server) the full-screen request below
            // does nothing, and this is what stays. With one, the request
            // makes it a proper full-screen window; the display keeps its
            // resolution either way (it has no mode of the logical size, or
            // the desktop's size is to be kept).
            const KS_VECTOR2I desktop = window_get_desktop_size();
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, 0, 0);
            SDL_SetWindowSize(window, desktop.x, desktop.y);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (!full_screen) {
            SDL_SetWindowFullscreen(window, 0);
            apply_styles();
            SDL_SetWindowSize(window, width, height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (!full_screen)
        restore_clip();
    return update_letterbox();
}

int KC_MAIN_WINDOW::update_letterbox()
{
    if (!full_screen)
        return 0;
    const KS_VECTOR2I desktop = window_get_desktop_size();
    const KS_LETTERBOX box = letterbox_fit(desktop, size);
    letterbox_scale = box.scale;
    letterbox_offset = box.offset;
    // A display mode of the logical size shows the picture whole: no bars
    // to keep the cursor out of.
    if (size == desktop || !keeps_desktop())
        restore_clip();
    else
        clip_to_picture();
    return 1;
}

void KC_MAIN_WINDOW::screen_to_logical(KS_VECTOR2I point, KS_VECTOR2I& out) const
{
    // In a display mode of the logical size the window is the logical
    // screen.
    out = display_mode_set ? point : screen_to_logical_point(point);
}

KS_VECTOR2I KC_MAIN_WINDOW::screen_to_logical_point(KS_VECTOR2I point) const
{
    if (!full_screen || letterbox_scale <= 0.0f)
        return point;
    return {static_cast<int>((static_cast<float>(point.x) - letterbox_offset.x) / letterbox_scale),
            static_cast<int>((static_cast<float>(point.y) - letterbox_offset.y) / letterbox_scale)};
}

void KC_MAIN_WINDOW::show_cursor(bool visible)
{
    cursor_visible = visible;
    if (m_video_started)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void KC_MAIN_WINDOW::apply_clip(const KS_CLIP_RECT* rect)
{
    clip_active = rect != nullptr;
    clip = rect ? *rect : KS_CLIP_RECT{};
    if (!handle)
        return;
    if (rect) {
        const SDL_Rect area{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
        SDL_SetWindowMouseRect(sdl(handle), &area);
    } else {
        SDL_SetWindowMouseRect(sdl(handle), nullptr);
    }
}

void KC_MAIN_WINDOW::restore_clip() { apply_clip(nullptr); }

void KC_MAIN_WINDOW::clip_to_picture()
{
    const KS_VECTOR2I desktop = window_get_desktop_size();
    if (!keeps_desktop() || size == desktop)
        return;
    const KS_CLIP_RECT rect{static_cast<int>(letterbox_offset.x), static_cast<int>(letterbox_offset.y),
                            static_cast<int>(static_cast<float>(desktop.x) - letterbox_offset.x),
                            static_cast<int>(static_cast<float>(desktop.y) - letterbox_offset.y)};
    apply_clip(&rect);
}

void KC_MAIN_WINDOW::set_option(bool& option, bool on)
{
    // Options belong to the windowed frame; full screen has none.
    if (full_screen)
        return;
    option = on;
    apply_styles();
    set_mode(size.x, size.y, full_screen, keep_desktop_size);
}

void KC_MAIN_WINDOW::set_caption(bool on) { set_option(caption, on); }
void KC_MAIN_WINDOW::set_resizable(bool on) { set_option(resizable, on); }
void KC_MAIN_WINDOW::set_minimize_box(bool on) { set_option(minimize_box, on); }
void KC_MAIN_WINDOW::set_maximize_box(bool on) { set_option(maximize_box, on); }

void KC_MAIN_WINDOW::set_title(const char* title)
{
    if (handle)
        SDL_SetWindowTitle(sdl(handle), title ? title : "");
}

void KC_MAIN_WINDOW::hide()
{
    if (handle)
        SDL_HideWindow(sdl(handle));
}

int KC_MAIN_WINDOW::working_set_bytes() const
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    long total = 0, resident = 0;
    const bool read = std::fscanf(file, "%ld %ld", &total, &resident) == 2;
    std::fclose(file);
    if (!read || resident < 0)
        return 0;
    const long long bytes = static_cast<long long>(resident) * sysconf(_SC_PAGESIZE);
    return static_cast<int>(std::min<long long>(bytes, INT_MAX));
}

int KC_MAIN_WINDOW::working_set_mb() const { return working_set_bytes() / (1 << 20); }

int window_proc(KC_MAIN_WINDOW*, int message)
{
    switch (message) {
    case WINDOW_MSG_FOCUS_GAINED:
        callback_invoke(g_on_focus_gained, nullptr);
        break;
    case WINDOW_MSG_FOCUS_LOST:
        callback_invoke(g_on_focus_lost, nullptr);
        break;
    case WINDOW_MSG_CLOSE:
        // The window stays: the game decides what a close request means.
        callback_invoke(g_on_close, nullptr);
        break;
    default:
        break;
    }
    return 0;
}

bool shell_open(const char* path)
{
    if (!path || !*path)
        return false;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(path), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the helper when it ends, without holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

int free_memory_mb()
{
    struct sysinfo info;
    if (sysinfo(&info) != 0)
        return 0;
    const unsigned long long bytes = static_cast<unsigned long long>(info.freeram) * info.mem_unit;
    return static_cast<int>(std::min<unsigned long long>(bytes >> 20, INT_MAX));
}

std::string platform_locale_name() { return "no locale"; }

int platform_quit_requested() { return 0; }

int platform_suspend_requested() { return 0; }

}  // namespace KIX

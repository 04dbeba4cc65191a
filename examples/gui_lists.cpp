// Lists and text entry through the whole engine loop: a registered game
// routine takes the game service, and its hooks drive one control tree with
// a line box for a player name, two volume sliders and a list box of
// players that scrolls. The pictures are painted by the program and written
// into the data root, the font comes from tools/fontgen, and every control
// loads them by name from the repository, as the game's windows do.
// A short script of synthetic platform events (mouse and keys)
// runs first; then the mouse and keyboard are yours. Escape (once the
// script is over) or closing the window ends it.
//   KIX_EXAMPLE_FONT=STEM   another bitmap font made by tools/fontgen
//                           (fontgen --out STEM writes STEM.xml, STEM.png)
//   KIX_EXAMPLE_FRAMES=N    end after N updates
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/line_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider13.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_events.h"
#include "examples/example_support.h"

using namespace KIX;
namespace fs = std::filesystem;

namespace {

enum Id
{
    NAME = 1,
    SOUND,
    MUSIC,
    PLAYERS,
    TITLE,
    STATUS
};

struct LISTS_SCENE
{
    KC_GUI_ROOT root;
    KC_GUI_WLABEL* status = nullptr;
    fs::path font_stem;  // absolute: the service changes the working folder
    long updates = 0;
    long quit_after = 0;
};

LISTS_SCENE* g_scene = nullptr;

// ---- pictures, painted here and written as PNG files into the data root

using PIXELS = std::vector<std::uint32_t>;  // 0xAARRGGBB

bool write_png(const fs::path& path, int w, int h, const PIXELS& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words in memory order
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

template <typename PAINT>
void paint_file(const char* name, int w, int h, PAINT paint)
{
    PIXELS pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = paint(x, y);
    if (!write_png(name, w, h, pixels))
        std::fprintf(stderr, "gui_lists: cannot write %s\n", name);
}

// Inside a rounded box of w x h: the fill, a border ring, or transparent.
std::uint32_t rounded(int x, int y, int w, int h, int r, std::uint32_t fill, std::uint32_t border)
{
    const int dx = std::max({r - x, x - (w - 1 - r), 0});
    const int dy = std::max({r - y, y - (h - 1 - r), 0});
    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (d > static_cast<float>(r))
        return 0;
    return d > static_cast<float>(r) - 2.0f ? border : fill;
}

// One cell of the thirteen-cell slider strip (cells 32 x 32): minus and plus
// buttons and the knob in three states each, the two track caps and the fill.
std::uint32_t slider_cell(int cell, int x, int y)
{
    const float cx = static_cast<float>(x) - 15.5f, cy = static_cast<float>(y) - 15.5f;
    const float d = std::sqrt(cx * cx + cy * cy);
    const std::uint32_t shades[3] = {0xff3b5f86u, 0xff5b89bcu, 0xff274766u};
    if (cell < 6) {  // buttons: a disc with a bar (and a cross bar for plus)
        const bool bar = std::fabs(cy) < 2.5f && std::fabs(cx) < 8.0f;
        const bool cross = cell >= 3 && std::fabs(cx) < 2.5f && std::fabs(cy) < 8.0f;
        if (d > 14.5f)
            return 0;
        if (bar || cross)
            return 0xfff2f5f8u;
        return d > 12.5f ? 0xffc8d6e4u : shades[cell % 3];
    }
    if (cell < 9) {  // knob
        if (d > 11.5f)
            return 0;
        return d > 9.5f ? 0xff2a3a4au : (cell == 7 ? 0xffffe9a8u : 0xfff2c94cu);
    }
    // Caps and fill run down the cell; the strip is turned along the track.
    const bool band = std::fabs(cx) < 4.0f;
    if (cell == 12)
        return band ? 0xfff2c94cu : 0;
    if (cell == 9 || cell == 11)
        return band ? 0xff56636fu : 0;
    return 0;
}

void paint_pictures()
{
    paint_file("lists_frame.png", 320, 48,
               [](int x, int y) { return rounded(x, y, 320, 48, 10, 0xff18222cu, 0xff8fb4d8u); });
    paint_file("lists_panel.png", 300, 190,
               [](int x, int y) { return rounded(x, y, 300, 190, 12, 0xffe8edf2u, 0xff8fb4d8u); });
    paint_file("lists_select.png", 280, 30,
               [](int x, int y) { return rounded(x, y, 280, 30, 6, 0xffa9cbeau, 0xff5b89bcu); });
    paint_file("lists_slider.png", 13 * 32, 32, [](int x, int y) { return slider_cell(x / 32, x % 32, y); });
}

// The font from tools/fontgen, copied into the data root under our names.
void copy_font()
{
    if (g_scene->font_stem.empty())
        return;
    std::error_code ec;
    for (const char* ext : {".xml", ".png"}) {
        fs::path from = g_scene->font_stem;
        from += ext;
        fs::copy_file(from, std::string("lists_font") + ext, fs::copy_options::overwrite_existing, ec);
        if (ec)
            std::fprintf(stderr, "gui_lists: cannot copy %s\n", from.c_str());
    }
}

// ---- the controls

KC_GUI_WLABEL* label(int id, const std::wstring& text, std::uint32_t colour, float x, float y, int anchor)
{
    auto* l = new KC_GUI_WLABEL(id, "lists_font.xml", "lists_font.png", text);
    l->set_font_color(KS_COLOR(colour));
    l->set_hot_spot(anchor);
    l->set_position(x, y, 0);
    return l;
}

void build(KC_GUI_ROOT& root)
{
    root.add(label(TITLE, L"Lists and text entry (100% scripted at first)", 0xffffffffu, 512, 60, ANCHOR_CENTER));

    root.add(label(0, L"Name", 0xffd8dde2u, 70, 170, ANCHOR_LEFT));
    auto* name = new KC_GUI_LINEBOX(NAME, "lists_frame.png", "lists_font.png", "lists_font.xml");
    name->set_position(300, 220, 0);
    name->set_max_length(16);
    name->font_color = KS_COLOR(0xfff2f5f8u);
    root.add(name);

    const wchar_t* volume_names[2] = {L"Sound volume", L"Music volume"};
    for (int i = 0; i < 2; ++i) {
        const float y = 340.0f + 110.0f * static_cast<float>(i);
        root.add(label(0, volume_names[i], 0xffd8dde2u, 70, y - 45.0f, ANCHOR_LEFT));
        root.add(new KC_GUI_SLIDER13(SOUND + i, "lists_slider.png", KS_VECTOR2(90, y), KS_VECTOR2(510, y), 16, 0.5f, 0,
                                     100, 5, i == 0 ? 80.0f : 45.0f));
    }

    root.add(label(0, L"Players", 0xffd8dde2u, 600, 170, ANCHOR_LEFT));
    auto* players = new KC_GUI_LISTBOX(PLAYERS, "lists_select.png", "lists_panel.png", "lists_slider.png",
                                       "lists_font.png", "lists_font.xml", 1.5f);
    players->set_position(750, 320, 0);
    players->set_visible_count(5);
    for (const wchar_t* n : {L"Ada", L"Boris", L"Chen", L"Dagny", L"Emeka", L"Farah", L"Gus", L"Hana"})
        players->add_item(n);
    players->set_left_margin(4);
    root.add(players);

    g_scene->status = label(STATUS, L"", 0xffb0b8c0u, 512, 700, ANCHOR_CENTER);
    root.add(g_scene->status);
}

void show_status()
{
    auto* name = static_cast<KC_GUI_LINEBOX*>(g_scene->root.find_by_id(NAME));
    auto* players = static_cast<KC_GUI_LISTBOX*>(g_scene->root.find_by_id(PLAYERS));
    auto* sound = static_cast<KC_BASESLIDER*>(g_scene->root.find_by_id(SOUND));
    auto* music = static_cast<KC_BASESLIDER*>(g_scene->root.find_by_id(MUSIC));
    const wchar_t* chosen = players->get_selected_item();
    g_scene->status->set_text(L"name \"" + name->get_text() + L"\"   player " + (chosen ? chosen : L"none") +
                              L"   sound " + std::to_wstring(static_cast<int>(sound->get_value())) + L"   music " +
                              std::to_wstring(static_cast<int>(music->get_value())));
}

// ---- the script: synthetic platform events, queued at given updates

struct STEP
{
    long update;
    char action;  // 'm' move, 'd'/'u' left button, 'k' key press (b: with shift), 'r' key release
    int a, b;
};
const STEP kScript[] = {
    {20, 'm', 300, 220},    {22, 'd', 300, 220},      {24, 'u', 300, 220},    {30, 'k', 'R', 1},
    {33, 'k', 'U', 0},      {36, 'k', 'T', 0},        {39, 'k', 'H', 0},      {42, 'k', KEY_TAB, 0},
    {45, 'k', '1', 0},      {48, 'k', KEY_ESCAPE, 0}, {60, 'm', 752, 330},    {62, 'm', 750, 330},
    {66, 'r', KEY_DOWN, 0}, {70, 'r', KEY_DOWN, 0},   {74, 'r', KEY_DOWN, 0}, {78, 'r', KEY_DOWN, 0},
    {82, 'r', KEY_DOWN, 0}, {86, 'r', KEY_DOWN, 0},   {95, 'm', 492, 450},    {97, 'm', 493, 450},
    {99, 'd', 493, 450},    {101, 'u', 493, 450},     {103, 'd', 493, 450},   {105, 'u', 493, 450},
    {110, 'm', 300, 220},   {112, 'd', 300, 220},     {114, 'u', 300, 220},
};

void play_script(long update)
{
    for (const STEP& s : kScript) {
        if (s.update != update)
            continue;
        switch (s.action) {
        case 'm':
            platform_post_mouse_move(s.a, s.b);
            break;
        case 'd':
            platform_post_mouse_button(KEY_LBUTTON, true, s.a, s.b);
            break;
        case 'u':
            platform_post_mouse_button(KEY_LBUTTON, false, s.a, s.b);
            break;
        case 'k':
            if (s.b)
                platform_post_key(KEY_SHIFT, true);
            platform_post_key(s.a, true);
            platform_post_key(s.a, false);
            if (s.b)
                platform_post_key(KEY_SHIFT, false);
            break;
        case 'r':
            platform_post_key(s.a, true);
            platform_post_key(s.a, false);
            break;
        }
    }
}

// ---- the hooks

int on_created(void*, void*)
{
    g_game->update_limit = 60;
    g_game->render_limit = 60;
    g_renderer->clear_color = KS_COLOR(0xff1d2733u);
    paint_pictures();
    copy_font();
    g_repository->add_pack("", nullptr);
    build(g_scene->root);
    g_scene->root.load_resources();
    auto* name = static_cast<KC_GUI_LINEBOX*>(g_scene->root.find_by_id(NAME));
    name->set_input_margin(14);
    name->set_text(L"Player");
    name->set_caret_position(6);
    show_status();
    return 1;
}

int on_update(void*, void*)
{
    play_script(g_scene->updates);
    g_scene->root.update();
    show_status();
    if (g_scene->quit_after > 0 && ++g_scene->updates == g_scene->quit_after)
        platform_post_quit();
    else if (g_scene->quit_after <= 0)
        ++g_scene->updates;
    return 0;
}

int on_render(void*, void*)
{
    g_scene->root.draw();
    return 0;
}

int on_key_down(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE && g_scene->updates > 200)
        g_game->running = false;
    g_scene->root.on_key_down();
    return 0;
}

int on_key_up(void*, void*)
{
    g_scene->root.on_key_up();
    return 0;
}

int on_mouse_move(void*, void*)
{
    g_scene->root.on_mouse_move();
    return 0;
}

int on_close(void*, void*)
{
    g_game->running = false;
    return 1;
}

int on_run_end(void*, void*)
{
    g_scene->root.unload_resources();
    g_scene->root.clear();
    g_game->running = false;
    return 1;
}

int gui_lists_main(void*, void*)
{
    LISTS_SCENE scene;
    if (const char* frames = std::getenv("KIX_EXAMPLE_FRAMES"))
        scene.quit_after = std::strtol(frames, nullptr, 10);
    if (const char* stem = example::font_stem())
        scene.font_stem = fs::absolute(stem);
    g_scene = &scene;

    g_game = KC_GAME::fGetGame();
    KS_CALLBACK* hooks[] = {
        g_on_created = callback_create(on_created), g_on_update = callback_create(on_update),
        g_on_render = callback_create(on_render),   g_on_key_down = callback_create(on_key_down),
        g_on_key_up = callback_create(on_key_up),   g_on_mouse_move = callback_create(on_mouse_move),
        g_on_close = callback_create(on_close),     g_on_run_end = callback_create(on_run_end),
    };
    g_game->create("Lists and text entry");
    g_game->run();

    for (KS_CALLBACK* hook : hooks)
        delete hook;
    g_on_created = g_on_update = g_on_render = g_on_key_down = g_on_key_up = g_on_mouse_move = g_on_close =
        g_on_run_end = nullptr;
    g_scene = nullptr;
    return 100500;
}

KS_CALLBACK* const registered = register_game_entry(nullptr, gui_lists_main);

}  // namespace

// GUI controls: a button with a label on it, two check boxes, the sliding
// switch, an image, a progress bar filling up, a movable nine-piece panel and
// wide labels, all in one control tree that the input hooks drive. A short
// script of mouse moves, presses and releases runs first and prints every
// event; then the mouse is yours. Escape or closing the window ends it.
//   KIX_EXAMPLE_FONT=STEM      another bitmap font made by tools/fontgen
//                              (fontgen --out STEM writes STEM.xml, STEM.png)
//   KIX_EXAMPLE_FRAMES=N       end after N frames
//   KIX_EXAMPLE_SCREENSHOT=F   write the last frame to the PNG file F
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/checkbox_switch.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/panel9.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "examples/example_support.h"

using namespace KIX;

namespace {

enum Id
{
    BUTTON = 1,
    CHECK_SOUND,
    CHECK_MUSIC,
    SWITCH,
    IMAGE,
    BAR,
    PANEL,
    TITLE,
    STATUS,
    CAPTION
};

bool g_running = true;
KC_GUI_ROOT* g_root = nullptr;
KC_GUI_WLABEL* g_status = nullptr;

const char* code_name(int code)
{
    switch (code) {
    case EVT_ENTER:
        return "enter";
    case EVT_LEAVE:
        return "leave";
    case EVT_PRESS:
        return "press";
    case EVT_CLICK:
        return "click";
    case EVT_DRAG:
        return "drag";
    case EVT_CHANGED:
        return "changed";
    case EVT_FOCUS:
        return "focus";
    default:
        return "none";
    }
}

// Prints an event and shows it in the status line.
void report(const char* walk, const KS_GUI_EVENT* e)
{
    if (!e)
        return;
    std::printf("%-6s id %d %s\n", walk, e->id, code_name(e->code));
    if (g_status)
        g_status->set_text(L"last event: control " + std::to_wstring(e->id) + L" " +
                           std::wstring(code_name(e->code), code_name(e->code) + std::strlen(code_name(e->code))));
}

// The game hears of a press only through the release, so the press walk
// prints what the controls themselves recorded.
void report_presses()
{
    for (int id : {BUTTON, CHECK_SOUND, CHECK_MUSIC, SWITCH, IMAGE, PANEL}) {
        KC_GUI_OBJECT* c = g_root->find_by_id(id);
        if (c && c->get_event_code() == EVT_PRESS)
            report("down", &c->event);
    }
    auto* sw = dynamic_cast<KC_GUI_CHECKBOX_INTERFACE*>(g_root->find_by_id(SWITCH));
    if (sw && sw->get_event_code() == EVT_CLICK)
        std::printf("down   id %d switch pressed, now %s\n", SWITCH, sw->is_checked() ? "on" : "off");
}

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

int on_key_down(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    for (int id : {BUTTON, CHECK_SOUND, CHECK_MUSIC, SWITCH, IMAGE, PANEL})
        if (KC_GUI_OBJECT* c = g_root->find_by_id(id))
            c->event.code = EVT_NONE;
    g_root->on_key_down();
    report_presses();
    return 0;
}

int on_key_up(void*, void*)
{
    report("up", g_root->on_key_up());
    return 0;
}

int on_mouse_move(void*, void*)
{
    report("move", g_root->on_mouse_move());
    return 0;
}

int on_filled(void*, void*)
{
    std::printf("bar    id %d filled\n", BAR);
    return 1;
}

// A texture painted by `paint(x, y)` -> 0xAARRGGBB.
template <typename PAINT>
KS_TEXTURE* painted(KC_RENDERER& renderer, int w, int h, PAINT paint)
{
    std::vector<u32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = paint(x, y);
    KS_TEXTURE* t = renderer.create_texture(w, h);
    if (t != nullptr)
        renderer.upload_pixels(t, pixels.data());
    return t != nullptr ? t : renderer.default_texture;
}

// A rounded box of w x h with a border, filled with `fill`.
u32 box_pixel(int x, int y, int w, int h, u32 fill, u32 border)
{
    const int r = 8;
    const int dx = std::max({r - x, x - (w - 1 - r), 0});
    const int dy = std::max({r - y, y - (h - 1 - r), 0});
    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (d > r)
        return 0;
    return d > r - 2.5f ? border : fill;
}

// The examples' font, or null when there is none or it is unreadable.
KC_FONT* load_font(KC_RENDERER& renderer)
{
    const char* stem = example::font_stem();
    if (stem == nullptr)
        return nullptr;
    static pugi::xml_document doc;
    const std::vector<char> png = example::read_file(std::string(stem) + ".png");
    if (png.empty() || !doc.load_file((std::string(stem) + ".xml").c_str()))
        return nullptr;
    KS_TEXTURE* page = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    return new KC_FONT(doc.child("font"), page, 0);
}

KC_GUI_WLABEL* label(KC_RENDERER& renderer, int id, const std::wstring& text, u32 colour)
{
    auto* l = new KC_GUI_WLABEL(id, load_font(renderer), text);
    l->set_font_color(colour);
    return l;
}

void build(KC_RENDERER& renderer, KC_GUI_ROOT& root)
{
    const u32 cell_fill[5] = {0xff3a6ea5u, 0xff4f8fd0u, 0xff24476bu, 0xffd0a040u, 0xff707070u};
    KS_TEXTURE* button_strip = painted(renderer, 5 * 160, 56, [&](int x, int y) {
        return box_pixel(x % 160, y, 160, 56, cell_fill[x / 160], 0xffe8eef4u);
    });
    auto* button = new KC_GUI_BUTTON5(BUTTON, button_strip);
    button->set_position(200, 150, 0);
    button->add_child(label(renderer, CAPTION, L"Play", 0xffffffffu));
    root.add(button);

    // Box cells: normal, hover, pressed, check mark (drawn over the box), unused.
    KS_TEXTURE* box_strip = painted(renderer, 5 * 40, 40, [](int x, int y) {
        const int cell = x / 40, cx = x % 40;
        if (cell == 3) {
            const bool on_mark = (cx > 8 && cx < 18 && std::abs((y - 20) - (cx - 13)) < 3) ||
                                 (cx >= 16 && cx < 32 && std::abs((y - 24) + (cx - 16)) < 3);
            return on_mark ? 0xff30d050u : 0u;
        }
        const u32 fills[5] = {0xff303840u, 0xff48525cu, 0xff20262bu, 0, 0};
        return box_pixel(cx, y, 40, 40, fills[cell], 0xffd8dde2u);
    });
    for (int i = 0; i < 2; ++i) {
        auto* box = new KC_GUI_CHECKBOX5(CHECK_SOUND + i, box_strip);
        box->set_position(140, 250.0f + 60.0f * static_cast<float>(i), 0);
        box->add_child(label(renderer, 0, i == 0 ? L"Sound" : L"Music", 0xffd8dde2u));
        box->children.back()->set_position(40, 0, 0);
        static_cast<KC_GUI_WLABEL*>(box->children.back())->set_hot_spot(ANCHOR_LEFT);
        root.add(box);
    }

    KS_TEXTURE* track = painted(renderer, 100, 40, [](int x, int y) {
        // The knob sits on the left when the switch is on, uncovering the green.
        return box_pixel(x, y, 100, 40, x < 59 ? 0xff5a5f66u : 0xff2f9e56u, 0xffd8dde2u);
    });
    KS_TEXTURE* knob = painted(renderer, 41, 40, [](int x, int y) {
        const float d = std::hypot(static_cast<float>(x) - 20.0f, static_cast<float>(y) - 19.5f);
        return d < 17.0f ? 0xfff4f4f4u : (d < 18.5f ? 0xff808890u : 0u);
    });
    auto* sw = new KC_GUI_CHECKBOX_IOS(SWITCH, track, knob);
    sw->set_position(170, 420, 0);
    root.add(sw);

    KS_TEXTURE* picture = painted(renderer, 240, 160, [](int x, int y) {
        const float h = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.05f + static_cast<float>(y) * 0.03f);
        const u32 r = static_cast<u32>(40 + 150 * h), g = static_cast<u32>(90 + 60 * h);
        return box_pixel(x, y, 240, 160, 0xff000000u | (r << 16) | (g << 8) | 0xc0u, 0xffffffffu);
    });
    auto* image = new KC_GUI_IMAGE(IMAGE, picture);
    image->set_position(620, 190, 0);
    root.add(image);

    KS_TEXTURE* bar_strip = painted(renderer, 2 * 400, 28, [](int x, int y) {
        if (x < 400)
            return box_pixel(x, y, 400, 28, 0xff1c2026u, 0xffb0b8c0u);
        return box_pixel(x - 400, y, 400, 28, 0xffe09a30u, 0xffb0b8c0u);
    });
    auto* bar = new KC_GUI_PROGRESS_BAR(BAR, bar_strip);
    bar->set_position(620, 360, 0);
    bar->on_filled = callback_create(on_filled);
    root.add(bar);

    // Nine pieces: 16 x 16 corners, edges and a centre that repeat.
    std::array<KS_TEXTURE*, 9> pieces;
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3, row = i / 3;
        pieces[static_cast<size_t>(i)] = painted(renderer, 16, 16, [=](int x, int y) {
            const int gx = col == 0 ? x : (col == 2 ? x + 16 : 8), gy = row == 0 ? y : (row == 2 ? y + 16 : 8);
            return box_pixel(gx, gy, 32, 32, 0xe0283440u, 0xff90c0f0u);
        });
    }
    auto* panel = new KC_GUI_PANEL9(PANEL, pieces);
    panel->set_size(360, 140);
    panel->set_position(620, 560, 0);
    panel->movable = true;
    panel->add_child(label(renderer, 0, L"Drag me", 0xff90c0f0u));
    root.add(panel);

    auto* title = label(renderer, TITLE, L"GUI controls: 100% scripted, then yours", 0xffffffffu);
    title->set_position(512, 50, 0);
    root.add(title);
    g_status = label(renderer, STATUS, L"last event: none", 0xffb0b8c0u);
    g_status->set_position(512, 720, 0);
    root.add(g_status);
}

// The script: at frame `frame`, move the mouse, press or release the left button.
struct Step
{
    int frame;
    char action;  // 'm' move, 'd' down, 'u' up
    int x, y;
};
// A jump onto a control is followed by a small move, as a real mouse would
// make: the walk that reports a control leaving ends there, and its later
// siblings only see the pointer on the next move.
const Step kScript[] = {
    {10, 'm', 200, 150},  {12, 'm', 201, 150},  {16, 'd', 0, 0},      {20, 'u', 0, 0},      {28, 'm', 140, 250},
    {30, 'm', 141, 250},  {32, 'd', 0, 0},      {36, 'u', 0, 0},      {44, 'm', 170, 420},  {46, 'm', 171, 420},
    {48, 'd', 0, 0},      {50, 'u', 0, 0},      {54, 'd', 0, 0},      {56, 'u', 0, 0},      {70, 'm', 620, 190},
    {72, 'm', 621, 190},  {74, 'd', 0, 0},      {78, 'u', 0, 0},      {90, 'm', 620, 560},  {92, 'm', 621, 560},
    {94, 'd', 0, 0},      {98, 'm', 641, 555},  {102, 'm', 661, 550}, {106, 'm', 681, 545}, {110, 'u', 0, 0},
    {120, 'm', 140, 310}, {122, 'm', 141, 310}, {124, 'd', 0, 0},     {128, 'u', 0, 0},     {136, 'm', 900, 100},
    {138, 'm', 901, 100},
};

void play_script(KC_INPUT& input, long frame)
{
    for (const Step& s : kScript) {
        if (s.frame != frame)
            continue;
        if (s.action == 'm')
            input.on_mouse_move(s.x, s.y);
        else if (s.action == 'd')
            input.on_key_down(KEY_LBUTTON);
        else
            input.on_key_up(KEY_LBUTTON);
    }
}

void save_screenshot(KC_RENDERER& renderer, int w, int h, const char* path)
{
    std::vector<u32> pixels(static_cast<size_t>(w * h));
    if (!renderer.read_pixels(0, 0, w, h, pixels.data()))
        return;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words in memory order
    png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr);
}

int gui_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(on_key_down);
    g_on_key_up = callback_create(on_key_up);
    g_on_mouse_move = callback_create(on_mouse_move);
    if (window.create("KIX GUI controls") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xff1d2733u);

    KC_GUI_ROOT root;
    g_root = &root;
    build(renderer, root);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    const char* screenshot = std::getenv("KIX_EXAMPLE_SCREENSHOT");
    KC_TIMER timer;
    timer.output = &g_frame_time;
    auto* bar = static_cast<KC_GUI_PROGRESS_BAR*>(root.find_by_id(BAR));
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        play_script(input, frame);
        bar->set_value(static_cast<float>(frame % 160) * 0.8f);
        root.update();
        input.end_frame();
        pump_messages(&input, &window);

        if (renderer.begin_frame() == 1) {
            root.draw();
            const bool last = frame_limit > 0 && frame + 1 == frame_limit;
            if (last && screenshot != nullptr)
                save_screenshot(renderer, window.size.x, window.size.y, screenshot);
            renderer.end_frame();
        }
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    g_root = nullptr;
    g_status = nullptr;
    example::release_input_hooks();
    g_input = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(gui_example); }
} g_register_example;

}  // namespace

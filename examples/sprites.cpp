// Sprites: meshes turning about their anchors, a tiled strip, a ping-pong
// frame animation, a cross-fading animation, a particle fountain and a line
// of text, drawn through the batch every frame. Escape or closing the window
// ends it.
//   KIX_EXAMPLE_FONT=STEM      another bitmap font made by tools/fontgen
//                              (fontgen --out STEM writes STEM.xml, STEM.png)
//   KIX_EXAMPLE_FRAMES=N       end after N frames
//   KIX_EXAMPLE_SCREENSHOT=F   write the last frame to the PNG file F
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/fade_animation.h"
#include "engine/PRIMITIVES/frame_animation.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/PRIMITIVES/particle_system.h"
#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "examples/example_support.h"

using namespace KIX;

namespace {

// Cleared by closing the window or by Escape; the loop tests it before each frame.
bool g_running = true;

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

// Only Escape stops the loop; every other key is ignored.
int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// A texture painted by `paint(x, y)` -> 0xAARRGGBB.
template <typename PAINT>
KS_TEXTURE* painted(KC_RENDERER& renderer, int w, int h, PAINT paint)
{
    // Pixels are stored row by row at index y * w + x, one 0xAARRGGBB word each.
    std::vector<u32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = paint(x, y);
    // If the texture can't be created, the renderer's default texture is returned in its place, so
    // a failed create does not hand back the null pointer.
    KS_TEXTURE* t = renderer.create_texture(w, h);
    if (t != nullptr)
        renderer.upload_pixels(t, pixels.data());
    return t != nullptr ? t : renderer.default_texture;
}

// The examples' font, or null when there is none or it is unreadable.
std::unique_ptr<KC_FONT> load_font(KC_RENDERER& renderer, pugi::xml_document& doc)
{
    // With no font stem there is no font, and the loop skips the line of text.
    const char* stem = example::font_stem();
    if (stem == nullptr)
        return nullptr;
    const std::vector<char> png = example::read_file(std::string(stem) + ".png");
    // A missing or empty PNG, or an XML file that fails to load, also gives null.
    if (png.empty() || !doc.load_file((std::string(stem) + ".xml").c_str()))
        return nullptr;
    KS_TEXTURE* page = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    return std::make_unique<KC_FONT>(doc.child("font"), page, 0);
}

void save_screenshot(KC_RENDERER& renderer, int w, int h, const char* path)
{
    // Reads back the whole w by h area. If the read fails, no file is written.
    std::vector<u32> pixels(static_cast<size_t>(w * h));
    if (!renderer.read_pixels(0, 0, w, h, pixels.data()))
        return;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words in memory order
    // A row stride of 0 lets libpng take rows of exactly w pixels. A failed write is ignored.
    png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr);
}

int sprites_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
    if (window.create("KIX sprites") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xff1d2733u);
    KC_RANDOM random(7);

    KS_TEXTURE* tile =
        painted(renderer, 32, 32, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xffe0c060u : 0xff806020u; });
    // Four 64-pixel cells, each holding a disc whose radius grows by 6: cell 0 has r = 10 and cell
    // 3 has r = 28. Outside the disc the pixel is 0, fully transparent.
    KS_TEXTURE* strip = painted(renderer, 256, 64, [](int x, int y) {
        const int cell = x / 64, cx = x % 64 - 32, cy = y - 32;
        const int r = 10 + 6 * cell;
        return cx * cx + cy * cy < r * r ? 0xff40c0ffu - static_cast<u32>(cell * 0x300000) : 0u;
    });
    KS_TEXTURE* dot = painted(renderer, 16, 16, [](int x, int y) {
        // Alpha falls linearly from the centre to 0 at 8 pixels out. At pixel (7, 7), d is about
        // 0.09, so alpha is about 232; at a corner pixel d is over 1, so alpha is 0. The colour is
        // always white.
        const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8.0f;
        const u32 a = d >= 1.0f ? 0u : static_cast<u32>((1.0f - d) * 255.0f);
        return (a << 24) | 0xffffffu;
    });

    KC_MESH spinner(tile, nullptr);
    spinner.set_size(96, 96);
    // A centre anchor makes set_angle turn the mesh about its middle, at (200, 200).
    spinner.set_anchor(ANCHOR_CENTER, 0, 0);
    spinner.set_position(200, 200, 0);
    KC_MESH corner(tile, nullptr);
    corner.set_anchor(ANCHOR_BOTTOM_RIGHT, 0, 0);
    // The bottom-right anchor pins its corner 20 pixels inside the window's bottom-right corner,
    // whatever the window's size.
    corner.set_position(static_cast<float>(window.size.x) - 20, static_cast<float>(window.size.y) - 20, 0);
    KC_MESH floor(tile, nullptr);
    floor.set_size(window.size.x - 100, 32);
    floor.set_address(3);
    floor.set_filter(0);
    floor.tile_texture();
    floor.set_anchor(ANCHOR_TOP_LEFT, 0, 0);
    floor.set_position(50, 600, 0);

    KC_FRAME_ANIMATION bouncer(strip, nullptr, 4, 1, 4, 6.0f, true, true, true, false);
    bouncer.set_position(450, 200, 0);
    bouncer.playing = true;
    KC_FADE_ANIMATION fader(strip, nullptr, 4, 1, 1, 4, 2.0f, true, true, false, false);
    fader.set_position(650, 200, 0);
    fader.cross_fade = true;
    fader.playing = true;

    KC_PARTICLE_SYSTEM fountain(dot, nullptr);
    // A negative y sends particles up from the emitter near the bottom, because y grows downward;
    // the corner mesh sits at the window's height minus 20.
    fountain.base_velocity.set(0, -260, 0);
    fountain.spread = 0.6f;
    fountain.set_rate(120);
    fountain.set_emitter_circle(512, 560, 6);
    fountain.start();

    // Declared before the font, so it is destroyed after it. The font is built from this
    // document's "font" node.
    pugi::xml_document font_doc;
    std::unique_ptr<KC_FONT> font = load_font(renderer, font_doc);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    // strtol gives 0 for text that isn't a number, and 0 or less means the loop has no frame
    // limit.
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    const char* screenshot = std::getenv("KIX_EXAMPLE_SCREENSHOT");
    KC_TIMER timer;
    timer.output = &g_frame_time;
    float angle = 0.0f;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        input.end_frame();
        pump_messages(&input, &window);
        // The running sum of frame times, so the spin and the pulse follow elapsed time rather
        // than the frame count.
        angle += g_frame_time;
        spinner.set_angle(angle);
        // The scale swings between 0.5 and 1.5, at twice the rate of the spin.
        corner.set_scale(1.0f + 0.5f * std::sin(angle * 2.0f), 0, 1);
        bouncer.update();
        fader.update();
        fountain.update();

        if (renderer.begin_frame() == 1) {
            // The floor is drawn first, so everything drawn after it lands on top.
            floor.draw();
            spinner.draw();
            corner.draw();
            bouncer.draw();
            fader.draw();
            fountain.draw();
            if (font)
                font->draw_text(50, 40, "Sprites, animations and particles through one batch");
            // A screenshot is taken only when a frame limit is set, and only on the last frame,
            // before end_frame. If begin_frame fails on that frame, no file is written.
            const bool last = frame_limit > 0 && frame + 1 == frame_limit;
            if (last && screenshot != nullptr)
                save_screenshot(renderer, window.size.x, window.size.y, screenshot);
            renderer.end_frame();
        }
        // Pads each frame to about 16 ms. A slow frame is not made up later.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return 0;
}

// Built during static initialisation, this object points g_on_main at sprites_example.
struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(sprites_example); }
} g_register_example;

}  // namespace

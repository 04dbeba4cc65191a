// Framework periphery: pump wheels played from a frame grid (looping,
// back and forth, mirrored and backwards), a wooden nine-slice frame
// stretched to three sizes, and a paged grid of tiles that turns a page every
// two seconds with a slide, its page dots below. The pictures are drawn by
// the art maker (tools/artgen) from examples/art/periphery at build time.
// Escape or closing the window ends it.
//   KIX_EXAMPLE_FRAMES=N    end after N frames
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "examples/example_support.h"
#include "framework/frame_animation.h"
#include "framework/pages.h"
#include "framework/pages_dots.h"
#include "framework/pages_item.h"
#include "framework/sprite9.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

bool g_running = true;
KC_FONT* g_font = nullptr;

// Ends the run by clearing g_running, which the main loop checks before each frame; it returns 1,
// while the key hook below returns 0.
int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

// The key code arrives packed in the pointer argument; only Escape clears g_running, and every key
// returns 0.
int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// Reads STEM.png as raw bytes and parses STEM.xml into the caller's document, so the XML nodes
// stay alive as long as the caller keeps that document. It returns null when there is no stem, the
// PNG is empty or unreadable, or the XML fails to load.
std::unique_ptr<KC_FONT> load_font(KC_RENDERER& renderer, pugi::xml_document& doc)
{
    const char* stem = example::font_stem();
    if (stem == nullptr)
        return nullptr;
    const std::vector<char> png = example::read_file(std::string(stem) + ".png");
    if (png.empty() || !doc.load_file((std::string(stem) + ".xml").c_str()))
        return nullptr;
    KS_TEXTURE* page = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    return std::make_unique<KC_FONT>(doc.child("font"), page, 0);
}

// One tile of the grid: the tile picture tinted by its index, and its number.
class TILE : public G_PAGES_ITEM
{
public:
    // The picture's transform is parented to the item's own transform, so the tile and its number
    // move with the grid when a page slides.
    TILE(pugi::xml_node element, int index) : G_PAGES_ITEM(element, index), picture("periphery tile.png")
    {
        picture.get_transform()->parent = &transform;
        // Tints repeat every five tiles: index 7 takes tints[7 % 5], the light blue one.
        static const u32 tints[] = {0xFFFFFFFFu, 0xFFFFE0B0u, 0xFFD8F0FFu, 0xFFE0FFD0u, 0xFFFFD0D8u};
        picture.set_color(tints[index % 5]);
    }
    // The pages base is told a fixed 64 x 64 size for every tile, whatever the picture's texture
    // measures.
    int get_width() override { return 64; }
    int get_height() override { return 64; }
    // Textures come and go through these overrides, so a tile's picture holds no texture until its
    // load_resources runs.
    void load_resources() override { picture.load_texture(); }
    void unload_resources() override { picture.release_texture(); }
    void draw() override
    {
        picture.draw();
        if (g_font != nullptr) {
            // Dark on the light tile, then white again for the captions.
            g_font->set_color(0xFF4A2A10u);
            // world() folds in the parent transforms, so the number follows the slide; it is drawn
            // 27 pixels left of and 31 pixels above that point.
            const KS_TRANSFORM3 at = transform.world();
            g_font->draw_text(static_cast<int>(at.pos.x) - 27, static_cast<int>(at.pos.y) - 31,
                              std::to_string(index() + 1).c_str());
            g_font->set_color(0xFFFFFFFFu);
        }
    }

private:
    G_SPRITE picture;
};

class TILE_GRID : public gPages
{
public:
    // Each element of the grid XML becomes a new TILE, which gets its element and its index.
    KC_BASE* create_item(pugi::xml_node element, int index) override { return new TILE(element, index); }
    // Presses on tiles do nothing in this example.
    void on_item_pressed(KC_BASE*) override {}
};

int periphery_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
#ifdef KIX_EXAMPLE_PERIPHERY_ROOT
    // The data root is the build-time path when KIX_EXAMPLE_PERIPHERY_ROOT is defined, else the
    // current folder.
    KC_FILE_SYSTEM files(KIX_EXAMPLE_PERIPHERY_ROOT);
#else
    KC_FILE_SYSTEM files(".");
#endif
    g_file_system = &files;
    if (window.create("Framework periphery") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF3E6B3Au);
    KC_REPOSITORY repository;
    g_repository = &repository;
    // Every resource name below begins with "periphery", the pack added here.
    repository.add_pack("periphery", nullptr);
    pugi::xml_document font_doc;
    // font_doc is declared before font, so it is destroyed after the font built from its nodes.
    std::unique_ptr<KC_FONT> font = load_font(renderer, font_doc);
    g_font = font.get();

    // Wheels: looping, back and forth mirrored, and backwards at half speed.
    struct WHEEL
    {
        bool loop, ping_pong, reverese, flip;
        float fps, x;
        const char* label;
    };
    // Each row gives the flags, frame rate, x position and label of one wheel; the x also places
    // the label under it in the draw loop.
    const WHEEL kinds[] = {{true, false, true, false, 12.0f, 130.0f, "loop"},
                           {true, true, true, true, 10.0f, 300.0f, "ping-pong, flip"},
                           {true, false, false, false, 6.0f, 470.0f, "backwards"}};
    std::vector<std::unique_ptr<G_ANIMATION>> wheels;
    for (const WHEEL& k : kinds) {
        auto wheel = std::make_unique<G_ANIMATION>("periphery wheel.png");
        // A 4 x 2 grid holds the 8 frames that are set next.
        wheel->set_grid(KS_VECTOR2I(4, 2));
        wheel->frames = 8;
        wheel->fps = k.fps;
        wheel->loop = k.loop;
        wheel->ping_pong = k.ping_pong;
        wheel->reverese = k.reverese;
        wheel->flip = k.flip;
        wheel->load_texture();
        wheel->set_scale(1.5f, 1.5f, 1.0f);
        wheel->get_transform()->set_position(k.x, 150.0f, 0.0f);
        // Each wheel must be started here, because update() alone does not start it.
        wheel->play(0.0f);
        wheels.push_back(std::move(wheel));
    }

    // One frame at three sizes.
    struct FRAME_SIZE
    {
        int w, h;
        float x, y;
    };
    const FRAME_SIZE sizes[] = {{170, 110, 820.0f, 150.0f}, {300, 140, 210.0f, 370.0f}, {460, 180, 680.0f, 370.0f}};
    std::vector<std::unique_ptr<gSprite9>> frames;
    for (const FRAME_SIZE& s : sizes) {
        // The nine pieces are given row by row: three corners and edges across the top, then the
        // sides and middle, then the bottom.
        auto frame = std::make_unique<gSprite9>("periphery ul.png", "periphery up.png", "periphery ur.png",
                                                "periphery lt.png", "periphery mid.png", "periphery rt.png",
                                                "periphery dl.png", "periphery dn.png", "periphery dr.png");
        frame->load_textures();
        frame->set_size(s.w, s.h);
        frame->set_position(s.x, s.y);
        frames.push_back(std::move(frame));
    }

    // 23 tiles on pages of 5 x 2, sliding sideways off the screen.
    TILE_GRID grid;
    grid.load("periphery grid.xml");
    grid.load_resources();
    grid.set_position(512.0f, 600.0f);
    gPagesDots dots("periphery dots.png");
    dots.load_texture();
    dots.set_count(static_cast<unsigned>(grid.page_count));
    // With an odd page count the dots move 8 pixels left: three pages put them at x 504, and four
    // keep them at 512.
    dots.set_position(512.0f - 8.0f * static_cast<float>(grid.page_count % 2 ? 1 : 0), 715.0f);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    // until_turn counts down in seconds by g_frame_time and is reset to 2 at each turn.
    float until_turn = 2.0f;
    bool forwards = true;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        input.end_frame();
        pump_messages(&input, &window);
        for (auto& wheel : wheels)
            wheel->update();
        grid.update();
        until_turn -= g_frame_time;
        // No turn begins while a slide is still running, so a late frame cannot start a second
        // slide over the first.
        if (until_turn <= 0.0f && !grid.turning()) {
            until_turn = 2.0f;
            // At either end the direction flips before turning, so with three pages the grid shows
            // 1, 2, 3, 2, 1, 2 and so on.
            if (forwards ? !grid.has_next_page() : !grid.has_prev_page())
                forwards = !forwards;
            if (forwards) {
                grid.next_page();
                // The dots are not tied to the grid; they must be stepped in the same direction as
                // each page turn, or they fall out of step.
                dots.next();
            } else {
                grid.prev_page();
                dots.prev();
            }
        }
        if (renderer.begin_frame() == 1) {
            // Draw order is layering: the frames lie underneath, then the wheels, grid and dots,
            // with the text on top.
            for (auto& f : frames)
                f->draw();
            for (auto& wheel : wheels)
                wheel->draw();
            grid.draw();
            dots.draw();
            if (g_font != nullptr) {
                g_font->draw_text(40, 24, "Frame animation, nine-slice frame, paged grid");
                for (const WHEEL& k : kinds)
                    g_font->draw_text(static_cast<int>(k.x) - 50, 215, k.label);
                g_font->draw_text(650, 230, "one frame, three sizes");
                g_font->draw_text(
                    40, 480,
                    ("page " + std::to_string(grid.shown_page + 1) + " of " + std::to_string(grid.page_count)).c_str());
            }
            renderer.end_frame();
        }
        // Sleeping for the rest of 16 ms caps the loop at about 60 frames a second; slower frames
        // do not sleep.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    // Textures are released while the renderer is still alive, since the renderer is a local that
    // is destroyed on return.
    grid.unload_resources();
    dots.release_texture();
    for (auto& f : frames)
        f->release_textures();
    for (auto& wheel : wheels)
        wheel->release_texture();
    // g_font is cleared before the unique_ptr frees the font at return, so nothing is left
    // pointing at a deleted font.
    g_font = nullptr;
    g_repository = nullptr;
    g_file_system = nullptr;
    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    // The example is registered as g_on_main while statics are built, before any entry code runs.
    REGISTER_EXAMPLE() { g_on_main = callback_create(periphery_example); }
} g_register_example;

}  // namespace

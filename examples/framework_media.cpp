// Framework media: every font of the game's font list printing a sample,
// nine sprites showing where each hot spot puts the quad (a red cross marks
// the position), a tinted frame cut from a grid, and the game cursor
// following the mouse. Reads the generated data: run it from the build
// folder, where "Resources" is. Escape or closing the window ends it.
//   KIX_EXAMPLE_FRAMES=N    end after N frames
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "framework/cursor.h"
#include "framework/font_manager.h"
#include "framework/sprite.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

bool g_running = true;

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// A 64 x 48 picture: a soft blue panel with a lighter top-left quarter, so
// the corner a hot spot picks is easy to see.
KS_TEXTURE* panel_texture(KC_RENDERER& renderer)
{
    const int w = 64, h = 48;
    std::vector<u32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool lit = x < w / 2 && y < h / 2;
            pixels[static_cast<size_t>(y * w + x)] = edge ? 0xFF1B3550u : lit ? 0xFF9CD2F5u : 0xFF4A8CC4u;
        }
    KS_TEXTURE* t = renderer.create_texture(w, h);
    if (t == nullptr)
        return renderer.default_texture;
    renderer.upload_pixels(t, pixels.data());
    return t;
}

int media_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    if (window.create("Framework media") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF3E6B3Au);
    KC_REPOSITORY repository;
    g_repository = &repository;
    for (const char* pack : {"xml", "fonts", "graphics/gui"})
        repository.add_pack(pack, nullptr);

    gFontManager* fonts = fGetFonts();
    fonts->load("xml fonts.xml");
    std::vector<std::string> names;
    if (pugi::xml_document* list = repository.get_xml("xml fonts.xml")) {
        for (pugi::xml_node entry : list->child("fonts").children())
            names.push_back(entry.attribute("name").value());
        repository.release_xml(list);
    }
    KC_FONT* small = fonts->find("font_cg_14_white");

    gCursor cursor;
    cursor.load("xml gCursor.xml");
    cursor.load_texture();
    input.on_mouse_move(700, 560);  // where the cursor shows before the mouse moves

    KS_TEXTURE* panel = panel_texture(renderer);
    static const char* const spot_names[] = {"HS_MID", "HS_UL", "HS_UR", "HS_DL", "HS_DR",
                                             "HS_MU",  "HS_MD", "HS_ML", "HS_MR"};
    std::vector<std::unique_ptr<G_SPRITE>> spots;
    // Laid out as the points they name: upper row UL, MU, UR, and so on.
    static const unsigned grid[9] = {HS_UL, HS_MU, HS_UR, HS_ML, HS_MID, HS_MR, HS_DL, HS_MD, HS_DR};
    for (int i = 0; i < 9; ++i) {
        auto sprite = std::make_unique<G_SPRITE>();
        sprite->bind_texture(panel);
        sprite->set_hot_spot(hot_spot_by_name(spot_names[grid[i]]));
        sprite->get_transform()->set_position(200.0f + 170.0f * static_cast<float>(i % 3),
                                              420.0f + 120.0f * static_cast<float>(i / 3), 0.0f);
        spots.push_back(std::move(sprite));
    }
    G_SPRITE cell;
    cell.bind_texture(panel);
    cell.set_size(96, 72);
    cell.set_frame(2, 2, 0);  // the lit quarter, stretched
    cell.set_color(0xFFFFD8A8u);
    cell.set_hot_spot(HS_UL);
    cell.get_transform()->set_position(780, 420, 0);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        input.end_frame();
        pump_messages(&input, &window);
        if (renderer.begin_frame() == 1) {
            int y = 20;
            for (const std::string& name : names) {
                if (KC_FONT* font = fonts->find(name)) {
                    font->draw_text(40, y, (name + "  Flumorama 0123456789 +250").c_str());
                    y += font->get_line_height() + 8;
                }
            }
            cell.draw();
            for (size_t i = 0; i < spots.size(); ++i) {
                spots[i]->draw();
                const KS_VECTOR3 p = spots[i]->get_transform()->pos;
                renderer.draw_line(static_cast<int>(p.x) - 6, static_cast<int>(p.y), static_cast<int>(p.x) + 6,
                                   static_cast<int>(p.y), KS_COLOR(0xFFFF2020u));
                renderer.draw_line(static_cast<int>(p.x), static_cast<int>(p.y) - 6, static_cast<int>(p.x),
                                   static_cast<int>(p.y) + 6, KS_COLOR(0xFFFF2020u));
                if (small != nullptr)
                    small->draw_text(static_cast<int>(p.x) + 8, static_cast<int>(p.y) + 4,
                                     spot_names[spots[i]->get_hot_spot()]);
            }
            cursor.draw();
            renderer.end_frame();
        }
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    cursor.release_texture();
    fonts->release_textures();
    // The panel is the example's own texture, not the repository's.
    for (auto& sprite : spots)
        sprite->bind_texture(nullptr);
    cell.bind_texture(nullptr);
    renderer.release_texture(panel);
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
    REGISTER_EXAMPLE() { g_on_main = callback_create(media_example); }
} g_register_example;

}  // namespace

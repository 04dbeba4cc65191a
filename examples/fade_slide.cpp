// The whole engine loop in one small program: a registered game routine
// takes the game service, creates the window, renderer and the other
// services, then a quad fades in and slides across while the paced loop
// runs. Closing the window (or a pushed quit after KIX_EXAMPLE_FRAMES
// updates) ends the loop, and the routine returns 100500 as the exit code.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/game.h"
#include "engine/core/base_list.h"
#include "engine/core/bots/bot_factories.h"
#include "engine/platform/hooks.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_events.h"

using namespace KIX;

namespace {

struct FADE_SLIDE_SCENE
{
    KS_TEXTURE* texture = nullptr;
    KC_MESH* quad = nullptr;
    KC_BASE_LIST bots;
    long updates = 0;
    long quit_after = 0;  // 0: run until the window is closed
};

FADE_SLIDE_SCENE* g_scene = nullptr;

int on_created(void*, void*)
{
    g_game->update_limit = 60;
    g_game->render_limit = 60;
    g_renderer->clear_color = KS_COLOR(0xFF1B2838u);

    // A small vertical gradient, so the slide and the fade are easy to see.
    const int size = 32;
    std::vector<std::uint32_t> pixels(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[y * size + x] = 0xFF000000u | (0x30u + y * 6) << 16 | (0x90u + y * 3) << 8 | 0xE0u;
    g_scene->texture = g_renderer->create_texture(size, size);
    g_renderer->upload_pixels(g_scene->texture, pixels.data());

    g_scene->quad = new KC_MESH(g_scene->texture, nullptr);
    g_scene->quad->set_size(240, 160);
    g_scene->quad->set_position(200, 384, 0);
    g_scene->quad->set_color(0x00FFFFFFu);  // starts transparent

    g_scene->bots.add(bot_create_color(&g_scene->quad->array, 1.0f, KS_COLOR(0xFFFFFFFFu), 0.0f));
    g_scene->bots.add(bot_create_move(g_scene->quad->get_transform(), 2.0f, 0.0f, 824, 384, 0, 1.0f));
    return 1;
}

int on_update(void*, void*)
{
    g_scene->bots.tick_all();
    if (g_scene->quit_after > 0 && ++g_scene->updates == g_scene->quit_after)
        platform_post_quit();
    return 0;
}

int on_render(void*, void*)
{
    g_scene->quad->draw();
    return 0;
}

int on_close(void*, void*)
{
    g_game->running = false;
    return 1;
}

int on_run_end(void*, void*)
{
    g_scene->bots.delete_all();
    delete g_scene->quad;
    g_renderer->release_texture(g_scene->texture);
    g_game->running = false;
    return 1;
}

int fade_slide_main(void*, void*)
{
    FADE_SLIDE_SCENE scene;
    if (const char* frames = std::getenv("KIX_EXAMPLE_FRAMES"))
        scene.quit_after = std::strtol(frames, nullptr, 10);
    g_scene = &scene;

    g_game = KC_GAME::fGetGame();
    KS_CALLBACK* const default_close = g_on_close;
    KS_CALLBACK* hooks[] = {
        g_on_created = callback_create(on_created), g_on_update = callback_create(on_update),
        g_on_render = callback_create(on_render),   g_on_close = callback_create(on_close),
        g_on_run_end = callback_create(on_run_end),
    };
    g_game->create("Fade and slide");
    g_game->run();

    for (KS_CALLBACK* hook : hooks)
        delete hook;
    g_on_created = g_on_update = g_on_render = g_on_run_end = nullptr;
    // The default close handler from the registration comes back rather than
    // being dropped (and leaked) with the hook it made way for.
    g_on_close = default_close;
    g_scene = nullptr;
    return 100500;
}

KS_CALLBACK* const registered = register_game_entry(nullptr, fade_slide_main);

}  // namespace

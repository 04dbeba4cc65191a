#include "game/app/loader_screen.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/bots/bot_factories.h"
#include "engine/core/callback.h"
#include "engine/core/frame_time.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture.h"
#include "framework/window_manager.h"
#include "game/app/startup_files.h"
#include "game/model/game_globals.h"

namespace game {

namespace {

// The longest a splash picture or its fade may take, in seconds.
constexpr float SPLASH_TIME_MAX = 10.0f;

// A splash time from the list, held to what a player sits through: a huge
// time would keep the picture up for good. NaN keeps the default.
float splash_time(const pugi::xml_attribute& attribute, float fallback)
{
    const float value = attribute.as_float(fallback);
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, SPLASH_TIME_MAX);
}

}  // namespace

G_LOADER_SCREEN::G_LOADER_SCREEN(KIX::KIX_LOADER_WORKER job) : KC_LOADER(job)
{
    pugi::xml_document* document = KIX::g_repository ? KIX::g_repository->get_xml("xml screen_loading.xml") : nullptr;
    if (!document)
        return;
    const pugi::xml_node list = document->document_element().child("splashes");
    if (const pugi::xml_attribute a = list.attribute("time_per_splash"))
        time_per_splash = splash_time(a, time_per_splash);
    if (const pugi::xml_attribute a = list.attribute("time_fade"))
        time_fade = splash_time(a, time_fade);
    if (const pugi::xml_attribute a = list.attribute("back_color"); a && KIX::g_renderer) {
        KIX::KS_COLOR color;
        color.by_str(a.value());
        background_texture = KIX::g_renderer->create_texture(2, 2);
        if (background_texture) {
            const KIX::u32 pixels[4] = {color.value, color.value, color.value, color.value};
            KIX::texture_upload_pixels(background_texture, pixels);
            background.bind_texture(background_texture);
            const KIX::KS_VECTOR2I size = KIX::KC_GAME::fGetGame()->resolution;
            background.set_size(static_cast<float>(size.x), static_cast<float>(size.y));
            background.set_position(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), 0.0f);
        }
    }
    for (pugi::xml_node element : list.children()) {
        if (element.type() != pugi::node_element)
            continue;
        const char* file = element.child_value("FILE");
        if (KIX::KC_FILE_SYSTEM::path_kind(file) == KIX::PATH_NONE)
            continue;
        // The copy starts opaque white, whatever colour the description gives.
        splashes.push_back(KIX_GF::G_SPRITE(KIX_GF::G_SPRITE(element)));
    }
    for (KIX_GF::G_SPRITE& splash : splashes)
        splash.set_position(static_cast<float>(g_screen_width / 2), static_cast<float>(g_screen_height / 2), 0.0f);
    KIX::g_repository->release_xml(document);
}

G_LOADER_SCREEN::~G_LOADER_SCREEN()
{
    bots.delete_all();
    release_textures();
}

void G_LOADER_SCREEN::release_textures()
{
    for (KIX_GF::G_SPRITE& splash : splashes)
        splash.release_texture();
    if (background_texture && KIX::g_renderer) {
        background.bind_texture(KIX::g_renderer->default_texture);
        KIX::g_renderer->release_texture(background_texture);
        background_texture = nullptr;
    }
}

void G_LOADER_SCREEN::load_textures()
{
    for (KIX_GF::G_SPRITE& splash : splashes)
        splash.load_texture();
}

bool G_LOADER_SCREEN::show_first()
{
    if (!KIX::g_renderer || KIX::g_renderer->begin_frame() != 1)
        return false;
    KIX::callback_invoke(KIX::g_on_render);
    KIX::g_renderer->end_frame();
    return true;
}

void G_LOADER_SCREEN::update()
{
    // Only a fade moves a picture; a fade added now is first ticked in the
    // next update, so the picture drawn last is still the right one.
    const bool moving = bots.size() > 0;
    bots.tick_all();
    if (index < splashes.size()) {
        elapsed += KIX::g_frame_time;
        if (elapsed >= time_per_splash)
            next_splash();
        if (!moving)
            KIX::KC_GAME::fGetGame()->picture_unchanged = true;
        return;
    }
    finish();
    KIX_GF::fGetWindows()->update();
}

void G_LOADER_SCREEN::draw()
{
    if (index >= splashes.size())
        KIX_GF::fGetWindows()->draw();
    for (size_t i = splashes.size(); i-- > 0;) {
        KIX_GF::G_SPRITE& splash = splashes[i];
        if (splash.get_color().alpha() == 255) {
            background.KC_MESH::draw();
            splash.KC_MESH::draw();
        }
    }
}

void G_LOADER_SCREEN::next_splash()
{
    elapsed = 0.0f;
    fade_current();
    ++index;
}

void G_LOADER_SCREEN::fade_current()
{
    if (index >= splashes.size())
        return;
    bots.add(KIX::bot_create_color(&splashes[index].array, time_fade, KIX::KS_COLOR(0x00FFFFFFu), 0.0f));
}

bool G_LOADER_SCREEN::finish()
{
    g_loading_screen_active = false;
    // The splash pictures are never shown again: their textures go, and so
    // does what the loading left free in the heap once the title is drawn.
    for (KIX_GF::G_SPRITE& splash : splashes)
        splash.release_texture();
    if (KIX::g_repository)
        KIX::g_repository->collect_garbage();
    enter_title_screen();
    if (KIX::g_renderer)
        KIX::g_renderer->give_back_memory_after();
    return loaded;
}

}  // namespace game

#include "engine/SERVICE/game.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "engine/core/bots/zoom_into.h"
#include "engine/core/random.h"
#include "engine/core/result_codes.h"
#include "engine/core/string_utils.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/message_box.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/thread.h"

namespace KIX {

KC_GAME* g_game = nullptr;
KC_RANDOM* g_random = nullptr;

KS_GAME_SETTINGS::KS_GAME_SETTINGS() = default;
KS_GAME_SETTINGS::~KS_GAME_SETTINGS() = default;

KC_GAME* KC_GAME::fGetGame()
{
    static KC_GAME game;
    return &game;
}

KC_GAME::KC_GAME()
{
    g_input = nullptr;
    g_window = nullptr;
    g_renderer = nullptr;
    g_timer = nullptr;
    g_random = nullptr;
    g_sound_device = nullptr;
    g_repository = nullptr;
    // Taking the file system makes the data root the current folder.
    g_file_system = KC_FILE_SYSTEM::fGetFileSystem();
}

int KC_GAME::create(const char* title)
{
    if (!g_game) {
        show_message_box("KC_GAME not exist. Need do some kcGAME = KC_GAME::fGetGame();",
                         "SERVICE\\KC_GAME_SERVICE_ONE");
        return 0;
    }
    game_name = title ? title : "";

    g_input = new KC_INPUT();

    g_window = new KC_MAIN_WINDOW();
    g_window->size = resolution;
    g_window->create(game_name.c_str());
    desktop_size = window_get_desktop_size();

    g_renderer = new KC_RENDERER();
    if (device)
        g_renderer->use_device(std::move(device));
    if (g_renderer->init(g_window->get_handle(), 0.1f, 0.0f) == 1)
        g_renderer->set_mode(resolution.x, resolution.y, full_screen, renderer_keeps_desktop(keep_desktop_size));

    g_timer = new KC_TIMER();
    g_timer->output = &g_frame_time;

    g_random = new KC_RANDOM(0);

    g_sound_device = new KC_SOUND_DEVICE();
    // No audio device is a normal case: sounds stay silent. It opens while
    // the game loads; the first sound made waits for it.
    g_sound_device->open_in_background();

    g_repository = new KC_REPOSITORY();

    // Behaviours that work in screen space (the zoom) ask the service for it.
    bot_set_screen_size_source([] { return g_game ? g_game->resolution : KS_VECTOR2I(1024, 768); });

    g_on_release_resource = callback_create(release_resource_by_object, "release_resource_by_object");
    g_on_frame = callback_create(&KC_GAME::frame, "KC_GAME::frame");

    return callback_invoke(g_on_created);
}

int KC_GAME::run()
{
    if (!g_input || !g_renderer || !g_random)
        return 0;

    if (g_sound_device)
        sound_thread = g_sound_device->start_thread();
    running = true;
    // The frame clock runs with the loop: the set-up before it (window,
    // device, the game's loading) is no frame's step, and no animation may
    // skip its first seconds because loading took them.
    if (g_timer)
        g_timer->restart();
    pace_timer.restart();
    update_time = render_time = 0.0f;
    update_count = render_count = 0;
    callback_invoke(g_on_run_start);

    if (int quit = platform_quit_requested())
        return quit;
    if (platform_suspend_requested() == 1)
        return 0;

    while (frame() == 1) {}

    int result = callback_invoke(g_on_run_end);
    // The game has released its sounds in g_on_run_end; the thread that
    // services them must be gone before anything tears the device down.
    if (g_sound_device)
        g_sound_device->stop_thread();
    sound_thread = nullptr;
    return result;
}

int KC_GAME::frame(void*, void*)
{
    KC_GAME* game = g_game;
    if (!game || !game->running)
        return RC_STOP;
    game->update_frame();
    if (!game->running)
        return RC_STOP;
    game->render_frame();
    return 1;
}

bool KC_GAME::update_due()
{
    update_time += pace_timer.tick();
    if (update_limit == 0)
        return true;
    const float due = (1.0f / static_cast<float>(update_limit)) * static_cast<float>(update_count + 1);
    if (update_time < due) {
        // Rounded up: a wait under a millisecond rounded down to no sleep at
        // all would spin on the clock until the step is due.
        platform_sleep(static_cast<int>(std::ceil((due - update_time) * 1000.0f)));
        return false;
    }
    return true;
}

int KC_GAME::update_frame()
{
    updated_this_pass = false;
    if (!update_due())
        return 0;
    updated_this_pass = true;
    ++update_count;
    if (update_time >= 1.0f) {
        updates_per_second = update_count;
        update_time = 0.0f;
        update_count = 0;
    }
    if (g_timer)
        g_timer->tick();
    callback_invoke(g_on_update);
    if (g_input)
        g_input->end_frame();
    pump_messages(g_input, g_window);
    return 0;
}

bool KC_GAME::render_due()
{
    // Only a pass that updated adds the frame step: a pass that slept instead
    // would add the previous step a second time and let renders run at twice
    // their limit.
    if (updated_this_pass)
        render_time += g_frame_time;
    if (render_limit == 0)
        return true;
    return render_time >= (1.0f / static_cast<float>(render_limit)) * static_cast<float>(render_count + 1);
}

void KC_GAME::render_frame()
{
    const bool unchanged = picture_unchanged;
    picture_unchanged = false;
    if (!render_due())
        return;
    // Redrawing a picture that has not changed costs the rasteriser a whole
    // frame; the one presented stays on screen unless the window lost it.
    const bool exposed = g_window && g_window->exposed;
    if (g_window)
        g_window->exposed = false;
    if (unchanged && !exposed && g_renderer && g_renderer->frames_presented > 0) {
        count_render();
        return;
    }
    if (!g_renderer || g_renderer->begin_frame() != 1)
        return;
    count_render();
    callback_invoke(g_on_render);
    g_renderer->end_frame();
}

void KC_GAME::count_render()
{
    ++render_count;
    if (render_time >= 1.0f) {
        renders_per_second = render_count;
        render_time = 0.0f;
        render_count = 0;
    }
}

void KC_GAME::set_display_mode(int width, int height, bool full, bool keep_desktop)
{
    if (resolution.x == width && resolution.y == height && full_screen == full && keep_desktop_size == keep_desktop)
        return;
    resolution.set(width, height);
    full_screen = full;
    keep_desktop_size = keep_desktop;
    if (g_window)
        g_window->set_mode(width, height, full, keep_desktop);
    if (g_renderer)
        g_renderer->set_mode(width, height, full, renderer_keeps_desktop(keep_desktop));
}

bool KC_GAME::renderer_keeps_desktop(bool keep_desktop) const
{
    // A display without a mode of the game's size keeps the desktop's: the
    // renderer then letterboxes the picture as the window shows it.
    return keep_desktop || (g_window && g_window->keeps_desktop());
}

void KC_GAME::set_game_name(const char* name) { game_name = name ? name : ""; }
void KC_GAME::set_company_name(const char* name) { company_name = name ? name : ""; }

void KC_GAME::set_data_folder(const char* name)
{
    if (!g_file_system)
        return;
    std::string path = std::string(g_file_system->get_base_folder()) + (name ? name : "");
    path_to_forward_slashes(path);
    g_file_system->set_resources_folder(path.c_str());
}

std::string KC_GAME::config_path() const
{
    const char* appdata = KC_FILE_SYSTEM::get_appdata_folder();
    return std::string(appdata ? appdata : ".") + "/" + company_name + "/" + game_name;
}

void KC_GAME::save_config()
{
    const std::string folder = config_path();
    KC_FILE_SYSTEM::create_path(folder.c_str());
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("kestrix_settings");
    root.append_attribute("game_name") = game_name.c_str();
    root.append_attribute("company_name") = company_name.c_str();
    root.append_attribute("resolution") = resolution.to_str();
    document.save_file((folder + "/config.xml").c_str(), "", pugi::format_raw | pugi::format_write_bom);
}

void KC_GAME::load_config()
{
    const std::string file = config_path() + "/config.xml";
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        save_config();
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return;
    pugi::xml_node root = document.first_child();
    game_name = root.attribute("game_name").as_string();
    company_name = root.attribute("company_name").as_string();
    resolution.by_str(root.attribute("resolution").as_string());
}

// Each pointer is cleared as its service goes: a second shutdown, or a loop
// pass or hook that runs afterwards, then finds nothing instead of freed
// memory (run returns 0 without input, renderer or generator).
template <class T>
static void delete_service(T*& service)
{
    T* doomed = service;
    service = nullptr;
    delete doomed;
}

int KC_GAME::shutdown()
{
    delete_service(g_input);
    delete_service(g_renderer);
    delete_service(g_window);
    delete_service(g_timer);
    delete_service(g_random);
    delete_service(g_sound_device);
    delete_service(g_repository);
    delete_service(g_on_release_resource);
    delete_service(g_on_frame);
    return 1;
}

KS_CALLBACK* register_game_entry(void*, KS_CALLBACK_FUNCTION entry)
{
    g_on_main = callback_create(entry, "game entry");
    g_on_close = callback_create(service_exit, "service_exit");
    return g_on_close;
}

int service_exit(void*, void*) { std::exit(-100500); }

int release_resource_by_object(void* object, void*)
{
    if (!g_repository || !object)
        return 0;
    KS_RESOURCE* record = g_repository->find_by_object(object);
    if (!record)
        return 0;
    switch (record->type) {
    case RES_TEXTURE:
        g_repository->release_texture(object);
        break;
    case RES_XML:
        g_repository->release_xml(object);
        break;
    case RES_RAW:
        record->release();
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace KIX

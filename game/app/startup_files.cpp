#include "game/app/startup_files.h"

#include <pugixml.hpp>

#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/string_utils.h"
#include "engine/platform/file_system.h"
#include "engine/platform/main_window.h"
#include "framework/screen_size.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "framework/xml_values.h"
#include "game/app/application.h"
#include "game/app/scene_hooks.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"

namespace game {

namespace {

std::vector<std::string>& pack_names()
{
    static std::vector<std::string> names;
    return names;
}

constexpr int NARROW_WIDTH = 1024;
constexpr int WIDE_WIDTH = 1366;
constexpr int SCREEN_HEIGHT = 768;

std::wstring child_value(pugi::xml_node root, const char* name)
{
    return KIX::utf8_to_wide(root.child(name).attribute("value").value());
}

// The default settings under the data root. The working folder is the data
// root only since the file system was first made: a later start in the
// same process (or anything that changed the folder since) would look for
// them elsewhere and keep the settings of the start before.
std::string default_settings_path()
{
    if (!KIX::g_file_system)
        return DEFAULT_SETTINGS_PATH;
    return std::string(KIX::g_file_system->get_resources_folder()) + DEFAULT_SETTINGS_PATH;
}

// The logical size for a full-screen wish on this desktop.
void set_logical_size(bool full_screen)
{
    g_screen_width = g_widescreen && full_screen ? WIDE_WIDTH : NARROW_WIDTH;
    g_screen_height = SCREEN_HEIGHT;
}

}  // namespace

bool game_info_load(const char* resource_name)
{
    // A configuration that cannot be read would play with every value 0;
    // the start stops before anything is read into the save folder.
    fGetConfig()->load();
    if (!fGetConfig()->problem().empty())
        return false;
    KIX::KC_GAME::fGetGame()->keep_desktop_size = true;
    pugi::xml_document* document = KIX::g_repository ? KIX::g_repository->get_xml(resource_name) : nullptr;
    if (!document)
        return false;
    const pugi::xml_node root = document->document_element();
    g_game_info_company = child_value(root, "company");
    g_game_info_product = child_value(root, "product");
    g_game_info_version = child_value(root, "version");
    g_game_info_copyright = child_value(root, "copyright");
    KIX::g_repository->release_xml(document);

    // Without a usable save folder the default settings are read where
    // they are, rather than copied into the data root.
    const std::string folder = save_folder_path();
    settings_load(folder.empty() ? default_settings_path() : folder + "Settings.xml");
    return true;
}

void settings_load(const std::string& path)
{
    if (KIX::KC_FILE_SYSTEM::path_kind(path.c_str()) == KIX::PATH_NONE) {
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = path.substr(0, slash + 1);
            if (KIX::KC_FILE_SYSTEM::path_kind(folder.c_str()) == KIX::PATH_NONE)
                KIX::KC_FILE_SYSTEM::create_path(folder.c_str());
        }
        if (!KIX::KC_FILE_SYSTEM::copy_tree(path.c_str(), default_settings_path().c_str()))
            return;
    }
    const KIX::KS_VECTOR2I desktop = KIX::window_get_desktop_size();
    g_widescreen = desktop.y > 0 && static_cast<float>(desktop.x) / static_cast<float>(desktop.y) > 1.5f;

    pugi::xml_document document;
    if (document.load_file(path.c_str())) {
        if (pugi::xml_node screen = document.child("screen"))
            g_settings_full_screen = KIX_GF::xml_bool(screen.attribute("fullscreen"));
    }
    set_logical_size(g_settings_full_screen);
}

void apply_player_settings(gPlayer_Flumo* profile)
{
    KIX::KC_GAME* service = KIX::KC_GAME::fGetGame();
    const int old_width = service->resolution.x;
    KIX_GF::gSoundManager* sounds = KIX_GF::fGetSounds();
    if (profile) {
        if (KIX::g_window)
            KIX::g_window->show_cursor(!profile->get_game_cursor());
        set_logical_size(profile->full_screen);
        service->set_display_mode(g_screen_width, SCREEN_HEIGHT, profile->full_screen, g_widescreen);
        sounds->set_music_volume(profile->get_music_volume() / 100.0f);
        sounds->set_sound_volume(profile->get_sound_volume() / 100.0f);
        if (gPlayer_Flumo* registered = fGetPlayers()->find(profile->get_name()))
            fGetPlayers()->current = registered;
    } else {
        if (KIX::g_window)
            KIX::g_window->show_cursor(false);
        set_logical_size(g_settings_full_screen);
        // Until a profile exists the game runs in a window.
        g_settings_full_screen = false;
        service->set_display_mode(g_screen_width, SCREEN_HEIGHT, false, g_widescreen);
        sounds->set_music_volume(0.5f);
        sounds->set_sound_volume(0.5f);
    }
    fGetApplication()->set_cursor_from_profile(profile);
    KIX_GF::screen_set_size(g_screen_width, g_screen_height);
    if (old_width != g_screen_width) {
        KIX_GF::fGetWindows()->switch_screen_width(old_width);
        CScene* level = fGetApplication()->level_scene();
        if (level && level_scene_hooks().on_screen_width_changed)
            level_scene_hooks().on_screen_width_changed(level, old_width);
    }
    KIX_GF::fGetWindows()->refresh_all();
}

void enter_title_screen()
{
    fGetApplication()->show_title();
    // In front of the name box: the player should know before playing that
    // nothing will be kept.
    if (app_window_hooks().open_save_notice)
        app_window_hooks().open_save_notice(*KIX_GF::fGetWindows(), save_folder(false).problem);
    KIX_GF::fGetSounds()->play("music_title", true);
}

bool resource_list_load(const char* resource_name)
{
    pugi::xml_document* document = KIX::g_repository ? KIX::g_repository->get_xml(resource_name) : nullptr;
    if (!document)
        return false;
    if (!pack_names().empty())
        resource_list_unload();
    for (pugi::xml_node entry : document->document_element().children()) {
        const pugi::xml_attribute value = entry.attribute("value");
        if (!value)
            continue;
        if (KIX::g_repository->add_pack(value.value(), nullptr) != KIX::PACK_FAILED)
            pack_names().push_back(value.value());
    }
    KIX::g_repository->release_xml(document);
    return true;
}

void resource_list_unload()
{
    for (const std::string& name : pack_names())
        if (KIX::g_repository)
            KIX::g_repository->remove_pack(name.c_str());
    pack_names().clear();
}

const std::vector<std::string>& resource_list_names() { return pack_names(); }

}  // namespace game

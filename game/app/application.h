// gApplication: the game's central object. It owns the mouse cursor and the
// current scene, hands every frame's update, drawing and input first to the
// scene and then to the global windows, starts, restarts and leaves levels,
// shows the title, loads the libraries at start-up and releases them at
// shut-down, and carries the developer switches (keys M and O while the
// marker file "../pipe.txt" exists).
//
// Depends on the framework's libraries (windows, fonts, sounds, strings,
// cursor), the players registry and CScene. It reaches the level scene and
// the menu windows only through the seams of scene_hooks.h, so it builds
// and runs before either exists. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/cursor.h"
#include "game/model/players.h"

class CScene;

namespace KIX {
class KC_MESH;
class KC_STRING_TABLE;
}  // namespace KIX

namespace KIX_GF {
class G_WINDOW;
class gWindowManager;
class gFontManager;
class gSoundManager;
}  // namespace KIX_GF

namespace game {

// The message of a level that cannot be played: its question label's "%s"
// takes the level number; its one button closes it.
inline constexpr const char* LEVEL_REFUSED_WINDOW = "Level_Refused";

class gApplication
{
public:
    gApplication();
    ~gApplication();
    gApplication(const gApplication&) = delete;
    gApplication& operator=(const gApplication&) = delete;

    // Frame and input dispatch: the scene first, then the windows.
    int update();
    void draw();
    int on_mouse_move();
    int on_key_down(int key);
    int on_key_up(int key);

    // The scene when it is the level scene, else null.
    CScene* level_scene() const;
    CScene* get_scene() const { return scene; }
    void pause_level();
    void resume_level();

    // Levels; the level number is g_current_level. A level that the scene
    // refuses (its file missing, damaged or breaking the level rules) is
    // left at once for the levels page, with a message in the window
    // LEVEL_REFUSED_WINDOW; false then.
    bool start_level();
    void next_level();
    void restart_level();
    void leave_to_level_select();
    void leave_level(bool show_comics);

    void show_title();
    void set_cursor_from_profile(const KIX_GF::gPlayer* profile);

    // False at the first library that cannot be read, or window of the
    // window list that cannot be made; failed_resource then names its file
    // and failed_reason says why, when more is known than that.
    bool load_resources();
    bool load_title_windows();
    void unload_title_windows();
    // Loads one thing the start left for after the title: a window the title
    // opens next, else a font, else a sound.
    void load_next_later();
    // False when the players could not be written (the registry says why).
    bool save_players();
    void shutdown();

    void developer_add_money();
    // Key O: every world and level counts as open while it is on.
    void toggle_unlock_all();

    KIX_GF::gCursor cursor;
    KIX_GF::gWindowManager* windows = nullptr;
    gPlayers* players = nullptr;
    KIX_GF::gFontManager* fonts = nullptr;
    KIX_GF::gSoundManager* sounds = nullptr;
    KIX::KC_STRING_TABLE* strings = nullptr;
    CScene* scene = nullptr;  // owned
    bool developer_mode = false;
    // Keys 1 and 2: the black strips above and below the logical screen.
    std::map<int, std::unique_ptr<KIX::KC_MESH>> strips;
    std::string failed_resource;
    std::string failed_reason;

private:
    void refuse_level();
    void delete_scene();
    // Closes the level's HUD, deletes the scene and opens the backdrop;
    // false (and nothing done) without a scene.
    bool end_level();
    void create_strips();
    // At a level's start: unloads every menu window except those still
    // fading out, which wait in fading_menus until they have left.
    void unload_menus();
    void unload_faded_menus();

    std::vector<KIX_GF::G_WINDOW*> fading_menus;  // not owned
};

// The one application object, made on first use.
gApplication* fGetApplication();

}  // namespace game

/*
 * Runs the title menu's clicks and the flow that makes the first profile. A click counts only
 * while the title is opened and any "Options" window is idle, and then goes to play, open_options,
 * the Players window or ask_exit. play asks for a name while there is no current profile;
 * otherwise it closes the title and opens either the main panel's worlds page or the opening
 * comic. The name box and the exit question call back into the free functions at the end of the
 * file, with the title as their context.
 */
#include "game/screens/window_title.h"

#include "engine/SERVICE/game.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/wide_label.h"
#include "framework/sound_manager.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/scene_hooks.h"
#include "game/app/startup_files.h"
#include "game/model/players.h"

namespace game {

namespace {

// Control ids in the title's description; on_click acts only on the four button ids, so clicks on
// the picture or the name label are dropped.
enum : int
{
    ID_PLAY = 1,
    ID_OPTIONS = 2,
    ID_PLAYERS = 3,
    ID_EXIT = 5,
    ID_PICTURE = 6,
    ID_NAME = 10,
};

// The main panel page that Play asks for once the comic has been seen.
constexpr int WORLDS_PAGE = 1;

// Finds control `id` as CONTROL; null when there is no window or GUI, no such control, or one of
// another class, so callers just skip their step.
template <class CONTROL>
CONTROL* control(KIX_GF::G_WINDOW* window, int id)
{
    if (!window || !window->get_gui())
        return nullptr;
    return dynamic_cast<CONTROL*>(window->get_gui()->find_by_id(id));
}

// Opens the name box with the title's two callbacks.
void open_name_box(KIX_GF::G_WINDOW* context)
{
    KIX_GF::G_WINDOW* found = KIX_GF::fGetWindows()->open("Players_EditBox");
    // A window of another class gets no callbacks: the name is then neither checked nor turned
    // into a profile.
    if (auto* box = dynamic_cast<KIX_GF::G_WINDOW_EDITBOX*>(found)) {
        box->set_result_callback(&on_new_player_entered, context);
        box->set_validator(&is_new_player_name, context);
    }
}

// The opening comic, once per profile; closing it leads to the worlds page.
void open_first_comic(gPlayer_Flumo* profile)
{
    KIX_GF::G_WINDOW* comic = KIX_GF::fGetWindows()->open("WINDOW_COMICS1");
    if (comic && menu_hooks().comics_opened_from_title)
        menu_hooks().comics_opened_from_title(comic);
    // Set whether or not the window opened, so the comic is tried only once per profile; play and
    // on_new_player_entered treat 0 as never shown.
    profile->last_comics_showed = 1;
}

}  // namespace

void SG_WINDOW_TITLE::on_open_begin()
{
    // The name is read again on each opening, since the profile may have changed while the title
    // was closed.
    show_player_name();
    if (auto* exit = control<KIX::KC_GUI_BUTTON5>(this, ID_EXIT)) {
        exit->set_normal();
        exit->set_visible(true);
    }
    if (auto* picture = control<KIX::KC_GUI_IMAGE>(this, ID_PICTURE))
        picture->set_enabled(false);
    KIX_GF::fGetSounds()->play("sound_gui_window");
}

void SG_WINDOW_TITLE::on_close_started() { KIX_GF::fGetWindows()->close("Logo"); }

void SG_WINDOW_TITLE::on_click(int id)
{
    // Clicks count only on a settled title with no options window over it.
    // A list without "Options" has nothing that could cover the title.
    const KIX_GF::G_WINDOW* options = KIX_GF::fGetWindows()->find("Options");
    if ((options && options->get_state() != KIX_GF::WS_IDLE) || get_state() != KIX_GF::WS_OPENED)
        return;
    // Other ids play no sound and do nothing.
    if (id != ID_PLAY && id != ID_OPTIONS && id != ID_PLAYERS && id != ID_EXIT)
        return;
    KIX_GF::fGetSounds()->play("sound_button_click");
    switch (id) {
    case ID_PLAY:
        play();
        break;
    case ID_OPTIONS:
        open_options();
        break;
    case ID_PLAYERS:
        // The logo leaves with the title, as it does in on_close_started.
        KIX_GF::fGetWindows()->close("Logo");
        KIX_GF::fGetWindows()->close("Title");
        KIX_GF::fGetWindows()->open("Players");
        break;
    // After the filter above only ID_EXIT gets here.
    default:
        ask_exit();
        break;
    }
}

void SG_WINDOW_TITLE::show_player_name()
{
    if (auto* label = control<KIX::KC_GUI_WLABEL>(this, ID_NAME)) {
        const gPlayer_Flumo* current = fGetPlayers()->current;
        label->set_text(current ? current->get_name() : std::wstring());
    }
}

void SG_WINDOW_TITLE::play()
{
    gPlayer_Flumo* current = fGetPlayers()->current;
    // The title stays open under the name box; on_new_player_entered closes it once a profile
    // exists.
    if (!current) {
        open_name_box(this);
        return;
    }
    KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
    windows->close(get_name());
    // Any nonzero value counts as seen.
    if (current->last_comics_showed != 0) {
        KIX_GF::G_WINDOW* panel = windows->open("WINDOW_MAIN_PANEL");
        if (panel && menu_hooks().main_panel_show_page)
            menu_hooks().main_panel_show_page(panel, WORLDS_PAGE);
    } else {
        open_first_comic(current);
    }
}

void SG_WINDOW_TITLE::open_options() { KIX_GF::fGetWindows()->open("Options"); }

void SG_WINDOW_TITLE::ask_exit()
{
    KIX_GF::fGetSounds()->play("sound_gui_window");
    KIX_GF::G_WINDOW* found = KIX_GF::fGetWindows()->open("Confirm_Exit");
    if (auto* question = dynamic_cast<KIX_GF::G_WINDOW_CONFIRM*>(found))
        question->set_callback(&on_exit_confirmed, this);
}

void SG_WINDOW_TITLE::request_first_player(KIX_GF::G_WINDOW* context)
{
    if (!fGetPlayers()->current)
        open_name_box(context);
}

// A name is new when the registry finds no profile by it; the context is not used.
bool is_new_player_name(void*, const std::wstring& name) { return fGetPlayers()->find(name) == nullptr; }

void on_new_player_entered(void* context, int ok, const std::wstring& name)
{
    // A cancelled box (ok 0) leaves the title open and makes no profile.
    if (!context || ok == 0)
        return;
    gPlayer_Flumo* profile = create_player(name);
    // A failed creation returns without saving or closing the title.
    if (!profile)
        return;
    // Made current first, so the saved file already names it: a run that
    // ends before the next save then does not ask for a name again.
    apply_player_settings(profile);
    fGetApplication()->save_players();
    // The comic opens first and then the title closes; a profile that has already seen it gets no
    // main panel here, and Play must be pressed on the title again.
    if (profile->last_comics_showed == 0)
        open_first_comic(profile);
    static_cast<KIX_GF::G_WINDOW*>(context)->close();
}

void on_exit_confirmed(void* context, int yes)
{
    if (!context || !yes)
        return;
    // Clearing the running flag stops the game; without a game object the answer changes nothing.
    if (KIX::g_game)
        KIX::g_game->running = false;
}

}  // namespace game

// game::CScene_Level: the scene that plays one level. It owns the level
// description, the field, the tape, the press, the piece in the hand, the
// tutorial link, the two effect managers and its three window managers (HUD,
// bottom panel with tape and press, close-up); it keeps the level clock and
// the water timer, runs the phases from the intro scroll to the finish,
// turns the player's clicks into takes, turns, placements, put-backs, press
// drops and bonuses, and computes the results, statistics and trophies.
//
// Depends on the field, tape, press, pieces, effects, the HUD windows, the
// profile, the configuration and the sound library. The application reaches
// it through its scene hooks, the HUD windows through gHud_Listener, the
// tutorial through the tutorial hooks. Main thread only.
#pragma once

#include "framework/window_manager.h"
#include "game/app/scene.h"
#include "game/model/level_phases.h"
#include "game/model/level_results.h"
#include "game/play/tutorial_hooks.h"
#include "game/screens/hud_controls.h"
#include "game/view/keyed_effects.h"

#include <memory>

namespace game {

class gLevel_Description;
class gField;
class gTape;
class gPress;
class gPipe_Piece;
class gPlayer_Flumo;

class CScene_Level : public CScene, public gHud_Listener
{
public:
    // A drawn field for the game; rules only for tests that draw nothing.
    explicit CScene_Level(bool drawn_field = true);
    ~CScene_Level() override;

    // CScene
    void update() override;
    void draw() override;
    void init() override;
    void restart() override;
    void on_mouse_move() override;
    void on_key_down(int key) override;
    void on_key_up(int key) override;
    void load_resources() override;
    void release_resources() override;
    bool refused() const override { return levelRefused; }
    void pause() { paused = true; }
    void resume() { paused = false; }

    // Input and bonuses.
    void set_bonus_mode(int mode);
    void move_held_pipe();
    // Once a frame: the held piece and its look follow the pointer even
    // when the field scrolls under a still pointer.
    void track_pointer();
    void use_bonus(int type) override;
    void arm_completion(int x, int y);
    void arm_destruction(int x, int y);
    void disarm_completion() override;
    void disarm_destruction();
    void apply_completion() override;
    void spend_bonus();
    int completion_cap() const;
    int destruction_cap() const;
    void collect_money(int amount);

    // Results, statistics and trophies.
    void level_solved();
    void compute_results();
    void add_statistic(int t, int amount);
    void set_statistic(int t, int value);
    void show_trophy(int t, int rank);

    // Windows.
    void refresh_hud_counters();
    void hide_hud();
    void restore_hud();
    void show_close_up();
    void show_finish_window();
    void open_shop() override;
    static void close_shop();
    void on_shop_purchase(int item);
    void open_pause_window();
    void close_hud_windows();
    // The shop's and the close-up window's callbacks into this scene while
    // it runs (scene_level_links.cpp); undone by the destructor.
    void link_windows();
    void unlink_windows();
    void on_screen_width_changed(int previous_width);
    void on_field_scrolled(float dx, float dy);

    // Nothing in the game calls these (scene_level_routines.cpp).
    // g_current_level = n, then the application starts it: this scene is
    // restarted, or deleted when the level is refused.
    void jump_to_level(int n);
    // The current profile's statistic t (1..18); 0 for another t or without
    // a profile.
    int statistic(int t) const;
    // The water-started inscription, the field scrolled on to where the
    // intro ends, and the water let go.
    void start_water_now();
    static bool level_file_exists(int n);
    // Closes the pack's close-up window and gives back every picture of
    // the close-up container.
    void unload_close_up();

    // Called by the tutorial and its panel.
    void end_tutorial() override;
    void pause_level() override { pause(); }
    void set_press_locked(bool value) { pressLocked = value; }
    void set_tape_locked(bool value) { tapeLocked = value; }
    void set_destruction_locked(bool value) { destructionLocked = value; }
    void set_completion_locked(bool value);

    // State read by the field, the close-up window, the tutorial and tests.
    int phase = SCENE_PHASE_INTRO;
    int bonusMode = 0;
    bool dragging = false;
    int clockMs = 0;
    int waterMs = 0;
    int completionsUsed = 0;
    int destructionsUsed = 0;
    int pressCrushes = 0;
    bool destructionArmed = false;
    bool completionArmed = false;
    int destructionTargetX = -1;
    int destructionTargetY = -1;
    int completionTargetX = -1;  // no target until one is marked
    int completionTargetY = -1;
    bool pressLocked = false;
    bool tapeLocked = false;
    bool completionLocked = false;
    bool destructionLocked = false;
    gLevel_Results results;

    gField* get_field() const { return field.get(); }
    gTape* get_tape() const { return tape.get(); }
    gPress* get_press() const { return press.get(); }
    gPipe_Piece* held_pipe() const { return heldPipe.get(); }
    gLevel_Description* get_level() const { return level.get(); }
    gTutorial_Link& get_tutorial() { return tutorial; }
    // Where the tape's first piece stands, (0, 0) without one: the
    // tutorial's arrow of steps 1 and 9 (scene_level_tutorial.cpp).
    KIX::KS_VECTOR2 tape_first_pipe_position() const;
    // A tutorial step that teaches a bonus (BONUS_COMPLETION or
    // BONUS_DESTRUCTION) gives the player one when none is left, so the
    // step can always be done (scene_level_tutorial.cpp).
    void supply_tutorial_bonus(int kind);
    KIX_GF::gWindowManager& hud() { return *hudWindows; }
    KIX_GF::gWindowManager& bottom() { return *bottomWindows; }
    KIX_GF::gWindowManager& close_up() { return *closeUpWindows; }

private:
    void reset_counters();
    // Reads the current level through the level rules and prepares its grid
    // for play; false, preparing nothing, for a level that cannot be played.
    bool load_level();
    // Makes the HUD and bottom panel windows from their lists and reads the
    // close-up list; false, with the reasons on standard error, when a
    // description a level needs cannot be made (scene_level_windows.cpp).
    bool load_level_windows();
    void update_close_up();
    // The trophy popup counts its time on the level clock; closing it is for
    // the moments the HUD leaves the screen.
    void update_trophy_popup();
    void close_trophy_popup();
    static KIX_GF::G_WINDOW_FACTORY close_up_factory();
    // The close-up and finish windows' own operations (scene_level_menus.cpp).
    void prepare_close_up(KIX_GF::G_WINDOW* window, int pack);
    static void advance_close_up(KIX_GF::G_WINDOW* window, int now_ms);
    void hand_results(KIX_GF::G_WINDOW* finish) const;
    void hook_field();
    void hand_placement(int x, int y, int cx, int cy);
    void reward_bonus_pipe(float cx, float cy);
    void finish_completion(float cx, float cy, bool every_connection);
    void connect_equipment(bool every_connection);
    void left_click(int x, int y);
    void click_field(int x, int y);
    void drop_held(int x, int y);
    bool developer_key(int key);
    void destroy_target();
    bool tutorial_allows(int action, int x, int y) const;
    // Levels 1 and 2 carry the tutorial; starting one makes it when the
    // scene has none, starting any other drops it.
    static bool tutorial_level();
    void give_tutorial_spares();
    void make_tutorial();
    void drop_tutorial();
    bool tutorial_active() const;
    gPlayer_Flumo* profile() const;

    // Defined here: the scene's parts live in several sources and all look windows up by type.
    template <class WINDOW>
    WINDOW* hud_window(const char* name) const
    {
        return dynamic_cast<WINDOW*>(hudWindows->find(name));
    }
    template <class WINDOW>
    WINDOW* bottom_window(const char* name) const
    {
        return dynamic_cast<WINDOW*>(bottomWindows->find(name));
    }

    bool drawnField;
    bool linkedWindows = false;
    bool levelRefused = false;  // the last init or restart met a level that cannot be played
    std::unique_ptr<gLevel_Description> level;
    std::unique_ptr<gField> field;
    std::unique_ptr<gPress> press;
    std::unique_ptr<gPipe_Piece> heldPipe;
    std::unique_ptr<gEffects_Manager> effects;
    std::unique_ptr<gFade_Effects_Manager> fades;
    gTutorial_Link tutorial;
    std::unique_ptr<gTape> tape;
    std::unique_ptr<KIX_GF::gWindowManager> hudWindows;
    std::unique_ptr<KIX_GF::gWindowManager> bottomWindows;
    std::unique_ptr<KIX_GF::gWindowManager> closeUpWindows;
};

// The tutorial gate's actions.
inline constexpr int GATE_PLACE = 0;
inline constexpr int GATE_COMPLETION = 1;
inline constexpr int GATE_DESTRUCTION = 2;

}  // namespace game

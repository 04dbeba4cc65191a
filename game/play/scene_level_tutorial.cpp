// The tutorial of levels 1 and 2 wired into the level scene: this module
// fills the scene's tutorial hooks with a gTutorial whose scene callbacks
// reach the CScene_Level that made it: its four input locks, the tape's
// restrictions, the screen points the arrows aim at (the tape's first
// piece, the water gauge, the completion button, the press), the HUD's
// hint panel "HUD_TUTORIAL" and the current profile. It also hands the
// field's scroll steps to the tutorial, so arrows and panel keep to their
// cells.
//
// Depends on the scene, its tape and window managers, the HUD window
// classes and the players registry. Decides nothing about the steps: the
// scene's input and update do that through its gTutorial_Link.
#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "game/play/tutorial.h"
#include "game/screens/hud_button_completion.h"
#include "game/screens/hud_panel_press.h"
#include "game/screens/hud_panel_tutorial.h"
#include "game/screens/hud_panel_water_indicator.h"

namespace game {

KIX::KS_VECTOR2 CScene_Level::tape_first_pipe_position() const
{
    return tape ? tape->first_slot_position() : KIX::KS_VECTOR2(0.0f, 0.0f);
}

void CScene_Level::supply_tutorial_bonus(int kind)
{
    gPlayer_Flumo* p = profile();
    if (!p || (kind != BONUS_COMPLETION && kind != BONUS_DESTRUCTION))
        return;
    // The stock may be spent in earlier tries of the level (a restart does
    // not give the start's spare again), and the shop's price may be out of
    // reach: then the step would hold the belt for good.
    int& stock = kind == BONUS_COMPLETION ? p->completion_bonuses : p->destruction_bonuses;
    if (stock > 0)
        return;
    stock = 1;
    refresh_hud_counters();
}

namespace {

std::pair<float, float> point(const KIX::KS_VECTOR2& v) { return {v.x, v.y}; }

// A window of one of the scene's managers, when it is of the class asked.
template <class WINDOW>
WINDOW* window_of(KIX_GF::gWindowManager& windows, const char* name)
{
    return dynamic_cast<WINDOW*>(windows.find(name));
}

gTutorial_Scene scene_callbacks(CScene_Level* scene)
{
    gTutorial_Scene s;
    s.set_destruction_locked = [scene](bool v) { scene->set_destruction_locked(v); };
    s.set_completion_locked = [scene](bool v) { scene->set_completion_locked(v); };
    s.set_press_locked = [scene](bool v) { scene->set_press_locked(v); };
    s.set_tape_locked = [scene](bool v) { scene->set_tape_locked(v); };

    // The tape is looked up at each call: a restart keeps it, but the scene
    // owns it and may make it anew.
    auto on_tape = [scene](void (gTape::*set)(bool)) {
        return [scene, set](bool v) {
            if (gTape* tape = scene->get_tape())
                (tape->*set)(v);
        };
    };
    s.set_force_straight_once = on_tape(&gTape::set_force_straight_once);
    s.set_force_tee_twice = on_tape(&gTape::set_force_tee_twice);
    s.set_force_straight_thrice = on_tape(&gTape::set_force_straight_thrice);
    s.set_hold_belt = on_tape(&gTape::set_hold_belt);
    s.reset_restrictions = on_tape(&gTape::reset_restrictions);

    s.tape_first_pipe = [scene] { return point(scene->tape_first_pipe_position()); };
    s.water_gauge = [scene] {
        auto* gauge = window_of<HUD_PANEL_WATER_INDICATOR>(scene->hud(), "HUD_WATER_INDICATOR");
        return gauge ? point(gauge->get_gauge_position()) : std::make_pair(0.0f, 0.0f);
    };
    s.completion_button = [scene] {
        auto* button = window_of<HUD_BUTTON_COMPLETION>(scene->hud(), "HUD_COMPLETION");
        return button ? point(button->get_button_position()) : std::make_pair(0.0f, 0.0f);
    };
    s.press_centre = [scene] {
        auto* press = window_of<HUD_PANEL_PRESS>(scene->bottom(), "HUD_PRESS");
        return press ? point(press->get_press_centre()) : std::make_pair(0.0f, 0.0f);
    };

    s.tutorial_window = [scene]() -> KIX_GF::G_WINDOW* {
        return window_of<HUD_PANEL_TUTORIAL>(scene->hud(), "HUD_TUTORIAL");
    };
    s.open_tutorial_window = [scene] { scene->hud().open("HUD_TUTORIAL"); };
    s.supply_bonus = [scene](int kind) { scene->supply_tutorial_bonus(kind); };
    s.set_profile_tutorial_completed = [](bool v) {
        if (gPlayer_Flumo* profile = fGetPlayers()->current)
            profile->tutorial_completed = v;
    };
    return s;
}

gTutorial* as_tutorial(void* object) { return static_cast<gTutorial*>(object); }

void* make_tutorial(void* scene_object, gField* field)
{
    auto* scene = static_cast<CScene_Level*>(scene_object);
    if (!scene)
        return nullptr;
    auto* tutorial = new gTutorial();
    tutorial->init(field, scene_callbacks(scene));
    if (field) {
        // Through the scene's link, not this object: a restart on another
        // level drops the tutorial while the field stays.
        gField_Hooks hooks = field->get_hooks();
        hooks.tutorial_scrolled = [scene](float dy, bool ended) {
            if (g_tutorial_running)
                scene->get_tutorial().on_field_scrolled(dy, ended);
        };
        field->set_hooks(hooks);
    }
    return tutorial;
}

const bool kRegistered = [] {
    gTutorial_Hooks& h = tutorial_hooks();
    h.make = &make_tutorial;
    h.destroy = [](void* t) { delete as_tutorial(t); };
    h.restart = [](void* t) { as_tutorial(t)->restart(); };
    h.finish = [](void* t) { as_tutorial(t)->finish(); };
    h.is_finished = [](void* t) { return as_tutorial(t)->is_finished(); };
    h.step = [](void* t) { return as_tutorial(t)->get_step(); };
    h.set_step = [](void* t, int n) { as_tutorial(t)->set_step(n); };
    h.is_step_done = [](void* t, int n) { return as_tutorial(t)->is_step_done(n); };
    h.complete_step = [](void* t) { as_tutorial(t)->complete_step(); };
    h.hide_arrow = [](void* t, int n) { as_tutorial(t)->hide_arrow(n); };
    h.update = [](void* t) { as_tutorial(t)->update(); };
    h.draw = [](void* t) { as_tutorial(t)->draw(); };
    h.on_screen_width_changed = [](void* t) { as_tutorial(t)->on_screen_width_changed(); };
    h.on_field_scrolled = [](void* t, float dy, bool refresh) { as_tutorial(t)->on_field_scrolled(dy, refresh); };
    h.target_cell = [](void* t, int which, int& x, int& y) {
        const auto [cx, cy] = as_tutorial(t)->target_cell(which);
        x = cx;
        y = cy;
    };
    h.arrow_position = [](void* t, int n, float& x, float& y) {
        if (const KIX::KC_MESH* arrow = as_tutorial(t)->get_arrow(n)) {
            const KIX::KS_VECTOR3& at = arrow->get_transform()->pos;
            x = at.x;
            y = at.y;
        }
    };
    return true;
}();

}  // namespace

}  // namespace game

// game::gTutorial: showing, completing and following the steps. The step
// layouts (panel and arrow places) are in tutorial_layout.cpp.
#include "game/play/tutorial.h"

#include <algorithm>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "engine/core/bots/bot_factories.h"
#include "engine/core/bots/move_loop.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/panel.h"
#include "engine/gui/wide_label.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/play/field.h"

namespace game {

namespace {

constexpr const char* ARROW_TEXTURE = "graphics/main/interface tutorial_arrow.png";
constexpr int ID_TEXT = 3;
constexpr int ID_PANEL = 2000;
// Turns the degree angles stored in a step into the value passed to set_angle: 90 gives about
// 1.5708.
constexpr float DEGREES = 0.017453292f;

// With no repository the mesh is built without a texture. The caller owns the mesh and must hand
// it to free_arrow, which returns the texture to the repository.
KIX::KC_MESH* make_arrow()
{
    KIX::KS_TEXTURE* t = KIX::g_repository ? KIX::g_repository->get_texture(ARROW_TEXTURE) : nullptr;
    auto* mesh = new KIX::KC_MESH(t, nullptr);
    mesh->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
    return mesh;
}

// Takes the pointer by reference and nulls it, so a second call on the same arrow does nothing.
// The texture goes back to the repository before the mesh is deleted.
void free_arrow(KIX::KC_MESH*& arrow)
{
    if (!arrow)
        return;
    if (KIX::g_repository && arrow->get_texture())
        KIX::g_repository->release_texture(arrow->get_texture());
    delete arrow;
    arrow = nullptr;
}

// Null when there is no window, the window has no GUI, or the id names a control of another class.
template <class CONTROL>
CONTROL* control(KIX_GF::G_WINDOW* window, int id)
{
    if (!window || !window->get_gui())
        return nullptr;
    return dynamic_cast<CONTROL*>(window->get_gui()->find_by_id(id));
}

}  // namespace

gTutorial::gTutorial() = default;

// The tutorial owns the arrows, the bobbing bots and every gTutorial_Step held in steps, so all of
// them are freed here.
gTutorial::~gTutorial()
{
    free_arrow(arrow1);
    free_arrow(arrow2);
    bots.delete_all();
    for (auto& [n, e] : steps)
        delete e;
}

// Any arrows from an earlier init are freed before new ones are made. The arrow size is read from
// the first arrow and used for both.
void gTutorial::init(gField* f, gTutorial_Scene s)
{
    field = f;
    scene = std::move(s);
    completed = false;
    step = 1;
    finished = false;
    free_arrow(arrow1);
    free_arrow(arrow2);
    arrow1 = make_arrow();
    arrow2 = make_arrow();
    arrowWidth = arrow1->width();
    arrowHeight = arrow1->height();
    arrowOffset = 20.0f;
    for (int n = 1; n <= 10; ++n)
        done[n] = false;
}

// All five tape restrictions are cleared before set_step(1), which sets the one-straight
// restriction again through apply_tape_restriction.
void gTutorial::restart()
{
    call(scene.set_force_straight_once, false);
    call(scene.set_force_tee_twice, false);
    call(scene.reset_restrictions, false);
    call(scene.set_force_straight_thrice, false);
    call(scene.set_hold_belt, false);
    call(scene.set_profile_tutorial_completed, false);
    g_tutorial_running = true;
    completed = false;
    step = 1;
    finished = false;
    for (int n = 1; n <= 10; ++n)
        done[n] = false;
    set_step(1);
    if (scene.open_tutorial_window)
        scene.open_tutorial_window();
}

void gTutorial::finish()
{
    finished = true;
    set_step(NO_STEP);
    apply_locks(NO_STEP);
}

// The restriction comes first, then step is set so that layout and the rest see the new step.
// Locks and bonus supply follow the window updates.
void gTutorial::set_step(int n)
{
    apply_tape_restriction(n);
    step = n;
    layout();
    // steps must hold an entry for every n passed here, NO_STEP included, because the entry is
    // dereferenced without a check.
    const gTutorial_Step& e = *steps[n];
    KIX_GF::G_WINDOW* window = scene.tutorial_window ? scene.tutorial_window() : nullptr;
    if (window) {
        if (n != NO_STEP) {
            if (auto* label = control<KIX::KC_GUI_WLABEL>(window, ID_TEXT)) {
                KIX::KC_STRING_TABLE* strings = KIX_GF::fGetStrings();
                // Without a string table the label is emptied. For step 3 the key is
                // "tutorial_text_task_3".
                label->set_text(strings ? strings->get_w(text_key(n).c_str()) : std::wstring());
            }
        }
        if (auto* panel = control<KIX::KC_GUI_PANEL>(window, ID_PANEL)) {
            put_panel(panel, e.panelX, e.panelY);
            place_arrows(e);
            if (arrow1)
                arrow1->set_angle(e.arrow1Angle * DEGREES);
            if (arrow2)
                arrow2->set_angle(e.arrow2Angle * DEGREES);
            start_loop(1);
            start_loop(2);
        }
    }
    apply_locks(n);
    // Steps 6 and 5 can be done only with a bonus in stock.
    if (scene.supply_bonus && (n == 6 || n == 5))
        scene.supply_bonus(n == 6 ? BONUS_COMPLETION : BONUS_DESTRUCTION);
}

// Steps 1 and 9 allow one straight, 2 allows two tees, 4 allows three straights, 6 holds the belt,
// and 8 leaves only the two-cell restriction. Other steps keep what is set. Step 3 sets nothing,
// but complete_step clears the tee restriction there, so the restriction set at step 2 lasts
// through step 3.
void gTutorial::apply_tape_restriction(int n)
{
    switch (n) {
    case 1:
    case 9:
        call(scene.set_force_straight_once, true);
        break;
    case 2:
        call(scene.set_force_tee_twice, true);
        break;
    case 4:
        call(scene.set_force_straight_thrice, true);
        break;
    case 6:
        call(scene.set_hold_belt, true);
        break;
    case 8:
        call(scene.reset_restrictions, true);
        break;
    default:
        break;
    }
}

// For example, at step 5 destruction and completion are open, while the press and the tape are
// locked.
void gTutorial::apply_locks(int n)
{
    call(scene.set_destruction_locked, n < 4 || n == 6 || n == 8 || n == 9);
    call(scene.set_completion_locked, n < 5 || n == 8 || n == 9);
    call(scene.set_press_locked, n < 6 || n == 9);
    call(scene.set_tape_locked, n == 5);
}

// A completed step clears the restriction it set. Step 9 clears four of them. Step 10 on level 2
// marks the whole tutorial completed instead of recording done[10]. Steps outside 1..10 record
// nothing, but hide runs in every case.
void gTutorial::complete_step()
{
    const int s = step;
    switch (s) {
    case 1:
        call(scene.set_force_straight_once, false);
        break;
    case 3:
        call(scene.set_force_tee_twice, false);
        break;
    case 4:
        call(scene.set_force_straight_thrice, false);
        break;
    case 6:
        call(scene.set_hold_belt, false);
        break;
    case 8:
        call(scene.reset_restrictions, false);
        break;
    case 9:
        call(scene.set_force_straight_once, false);
        call(scene.set_force_tee_twice, false);
        call(scene.set_force_straight_thrice, false);
        call(scene.set_hold_belt, false);
        break;
    default:
        break;
    }
    if (s == 10 && g_current_level == 2) {
        completed = true;
        call(scene.set_profile_tutorial_completed, true);
        g_tutorial_running = false;
    } else if (s >= 1 && s <= 10) {
        done[s] = true;
    }
    hide();
}

void gTutorial::hide_arrow(int n)
{
    // Looked up by arrow number, so an unknown number leaves things as they are.
    KIX::KC_MESH* arrow = get_arrow(n);
    if (!arrow)
        return;
    // The arrow parks at HIDDEN, and its bob is restarted there.
    arrow->set_position(HIDDEN, HIDDEN, 0.0f);
    start_loop(n);
}

void gTutorial::update() { bots.tick_all(); }

void gTutorial::draw()
{
    if (arrow1)
        arrow1->draw();
    if (arrow2)
        arrow2->draw();
}

bool gTutorial::is_step_done(int n) { return done[n]; }

// Gives (-1, -1) when the current step has no entry or which is neither 0 nor 1.
std::pair<int, int> gTutorial::target_cell(int which) const
{
    const gTutorial_Step* e = entry(step);
    if (!e)
        return {-1, -1};
    if (which == 0)
        return {e->firstCellX, e->firstCellY};
    if (which == 1)
        return {e->secondCellX, e->secondCellY};
    return {-1, -1};
}

const gTutorial_Step* gTutorial::entry(int n) const
{
    auto it = steps.find(n);
    return it == steps.end() ? nullptr : it->second;
}

void gTutorial::place_arrows(const gTutorial_Step& e)
{
    place_arrow(arrow1, e.arrow1OnCell, e.firstCellX, e.firstCellY, e.arrow1X, e.arrow1Y);
    place_arrow(arrow2, e.arrow2OnCell, e.secondCellX, e.secondCellY, e.arrow2X, e.arrow2Y);
}

// On a cell, the arrow sits arrowOffset (20) up and left of the cell centre: a centre of (300,
// 400) gives (280, 380). Without a field it falls back to the fixed x, y.
void gTutorial::place_arrow(KIX::KC_MESH* arrow, bool on_cell, int cx, int cy, float x, float y)
{
    if (!arrow)
        return;
    if (on_cell && field) {
        auto [px, py] = field->cell_centre(cx, cy);
        arrow->set_position(px - arrowOffset, py - arrowOffset, 0.0f);
    } else {
        arrow->set_position(x, y, 0.0f);
    }
}

// Each call makes a new bob bot on the arrow's transform, named after the arrow, and adds it to
// bots, which deletes it in the destructor. arrow1Bot or arrow2Bot keeps only the latest.
void gTutorial::start_loop(int n)
{
    KIX::KC_MESH* arrow = get_arrow(n);
    if (!arrow)
        return;
    KIX::KC_BOT_MOVE_LOOP* bot = KIX::bot_create_move_loop_up(arrow->get_transform(), 0.5f, 5.0f, 5.0f, 0.0f);
    if (!bot)
        return;
    bot->name = n == 1 ? "bot_move_arrow1" : "bot_move_arrow2";
    bots.add(bot);
    (n == 1 ? arrow1Bot : arrow2Bot) = bot;
}

void gTutorial::move_panel(float x, float y)
{
    KIX_GF::G_WINDOW* window = scene.tutorial_window ? scene.tutorial_window() : nullptr;
    if (auto* panel = control<KIX::KC_GUI_PANEL>(window, ID_PANEL))
        put_panel(panel, x, y);
}

// The card is centred on its point. A point near a side of the screen (a
// cell by the field's right wall, the press at the far left) would push half
// the card, text and button, past the edge, so it is moved in just enough to
// stay whole; it keeps its height, so it stays clear of the cell it names.
// The parking place of "no step" stays as it is.
void gTutorial::put_panel(KIX::KC_GUI_PANEL* panel, float x, float y)
{
    // With a screen 1024 wide and a panel 300 wide, half is 150 and right is 870. So x = 950
    // becomes 870 and x = 100 becomes 154. x is left alone when the panel is wider than the screen
    // allows.
    constexpr float MARGIN = 4.0f;
    const float half = panel->get_width() / 2.0f;
    const float right = static_cast<float>(g_screen_width) - half - MARGIN;
    if (x > HIDDEN && half + MARGIN <= right)
        x = std::clamp(x, half + MARGIN, right);
    panel->set_position(x, y, 0.0f);
}

// Does nothing with no step, or with no shift and no refresh. Only the arrows placed on cells
// follow the field.
void gTutorial::on_field_scrolled(float dy, bool refresh)
{
    if (step == NO_STEP || (dy == 0.0f && !refresh))
        return;
    const gTutorial_Step* e = entry(step);
    if (!e)
        return;
    if (e->arrow1OnCell)
        follow_cell(*e, 0, refresh);
    if (e->arrow2OnCell)
        follow_cell(*e, 1, refresh);
}

// The arrow on a cell (which 0: arrow 1, 1: arrow 2) and the panel above it
// keep to the cell; after a follow scroll both arrows start bobbing afresh.
void gTutorial::follow_cell(const gTutorial_Step& e, int which, bool refresh)
{
    // The panel stays 220 pixels above the cell, or 260 at steps 5 and 6. At step 7 it keeps its
    // place.
    KIX::KC_MESH* own = which == 0 ? arrow1 : arrow2;
    KIX::KC_MESH* other = which == 0 ? arrow2 : arrow1;
    if (!field || !own)
        return;
    auto [cx, cy] =
        which == 0 ? field->cell_centre(e.firstCellX, e.firstCellY) : field->cell_centre(e.secondCellX, e.secondCellY);
    own->set_position(cx - arrowOffset, cy - arrowOffset, 0.0f);
    if (step != 7)
        move_panel(cx, cy - (step == 5 || step == 6 ? 260.0f : 220.0f));
    if (!refresh)
        return;
    // On refresh, the other arrow goes back to its fixed place unless that place is HIDDEN. The
    // bob restarts go own then other for arrow 1, and other then own for arrow 2.
    const float ox = which == 0 ? e.arrow2X : e.arrow1X;
    const float oy = which == 0 ? e.arrow2Y : e.arrow1Y;
    const int own_n = which == 0 ? 1 : 2;
    const int other_n = which == 0 ? 2 : 1;
    if (which == 0)
        start_loop(own_n);
    if (ox != HIDDEN && other) {
        other->set_position(ox, oy, 0.0f);
        start_loop(other_n);
    }
    if (which == 1)
        start_loop(own_n);
}

// Recomputes the layout for the new width, then applies the current step again so the panel and
// arrows take the new places.
void gTutorial::on_screen_width_changed()
{
    if (step == NO_STEP)
        return;
    layout();
    set_step(step);
}

// Step 4 gives "tutorial_text_task_4".
std::string gTutorial::text_key(int n) { return "tutorial_text_task_" + std::to_string(n); }

}  // namespace game

/*
 * Runs one level: it builds the field, the belt (tape), the press, three window managers, the
 * effects and the tutorial from the checked level data, updates them each frame and draws them in
 * layers. init refuses a level that fails its checks before building anything, and leaves the
 * scene unstarted. restart reloads the data into the parts already built, reseeds the belt and
 * resets the press. The field reaches the scene only through the callbacks set in hook_field, and
 * the application reaches it through level_scene_hooks. The tape and press keep a pointer to
 * bottomWindows, so they are made after it and deleted before it.
 */
#include "game/play/scene_level.h"

#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/core/random_source.h"
#include "engine/platform/renderer.h"
#include "framework/sound_manager.h"
#include "game/app/scene_hooks.h"
#include "game/model/clamped_sum.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_check.h"
#include "game/model/level_description.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/press.h"
#include "game/play/tape.h"
#include "game/screens/hud_factory.h"
#include "game/screens/hud_windows.h"
#include "game/view/effects_manager.h"
#include "game/view/fade_effects_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {

namespace {

// Null for any scene that is not a level scene, so each hook below does nothing when given another
// kind of scene.
CScene_Level* as_level(CScene* scene) { return dynamic_cast<CScene_Level*>(scene); }

// The application reaches the level scene through its hooks.
const bool kRegistered = [] {
    gLevel_Scene_Hooks& h = level_scene_hooks();
    h.make = []() -> CScene* { return new CScene_Level(); };
    h.pause = [](CScene* s) {
        if (CScene_Level* l = as_level(s))
            l->pause();
    };
    h.resume = [](CScene* s) {
        if (CScene_Level* l = as_level(s))
            l->resume();
    };
    h.close_hud_windows = [](CScene* s) {
        if (CScene_Level* l = as_level(s))
            l->close_hud_windows();
    };
    h.refresh_hud_counters = [](CScene* s) {
        if (CScene_Level* l = as_level(s))
            l->refresh_hud_counters();
    };
    h.open_pause_window = [](CScene* s) {
        if (CScene_Level* l = as_level(s))
            l->open_pause_window();
    };
    h.on_screen_width_changed = [](CScene* s, int old_width) {
        if (CScene_Level* l = as_level(s))
            l->on_screen_width_changed(old_width);
    };
    return true;
}();

// The frame step in whole milliseconds, with the fraction dropped: a step of 0.0167 s adds 16 ms
// to clockMs.
int frame_ms() { return static_cast<int>(1000.0f * KIX::g_frame_time); }

const char* const kHudOpened[] = {"HUD_PAUSE", "HUD_COMPLETION",      "HUD_DESTRUCTION",
                                  "HUD_MONEY", "HUD_WATER_INDICATOR", "HUD_WATER_INSCRIPTION"};
const char* const kBottomOpened[] = {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"};

}  // namespace

CScene_Level::CScene_Level(bool drawn_field)
    : drawnField(drawn_field), hudWindows(std::make_unique<KIX_GF::gWindowManager>(&create_hud_window)),
      bottomWindows(std::make_unique<KIX_GF::gWindowManager>(&create_bottom_window)),
      closeUpWindows(std::make_unique<KIX_GF::gWindowManager>(close_up_factory()))
{
    kind = SCENE_KIND_LEVEL;
}

CScene_Level::~CScene_Level()
{
    // Windows are unlinked before the parts that use them are deleted; tape and press go before
    // bottomWindows, whose address they hold.
    unlink_windows();
    level.reset();
    field.reset();
    tape.reset();
    press.reset();
    heldPipe.reset();
    // Only a loaded water sound is stopped, so leaving a level where it never played needs no
    // sound by that name.
    if (KIX_GF::fGetSounds()->has_sound("sound_water_flow"))
        KIX_GF::fGetSounds()->stop("sound_water_flow");
    effects.reset();
    fades.reset();
    tutorial.reset();
    // The level's windows give their textures back before the collection,
    // so leaving a level frees its pictures at once.
    closeUpWindows.reset();
    bottomWindows.reset();
    hudWindows.reset();
    if (KIX::g_repository)
        KIX::g_repository->collect_garbage();
    // Runs after the garbage collection above, once the level's textures have been released.
    if (KIX::g_renderer)
        KIX::g_renderer->give_back_memory_after();
}

gPlayer_Flumo* CScene_Level::profile() const { return fGetPlayers()->current; }

// All three must hold: the global flag, a made tutorial, and a tutorial not yet finished.
bool CScene_Level::tutorial_active() const { return g_tutorial_running && tutorial && !tutorial.is_finished(); }

void CScene_Level::reset_counters()
{
    // Clears everything one attempt builds up; init and restart both start from here.
    dragging = false;
    heldPipe.reset();
    bonusMode = 0;
    clockMs = completionsUsed = destructionsUsed = pressCrushes = 0;
    waterMs = 0;
    pressLocked = tapeLocked = completionLocked = destructionLocked = false;
}

void CScene_Level::hook_field()
{
    gField_Hooks h;
    h.collect_money = [this](int amount) { collect_money(amount); };
    h.add_profile_money = [this](int amount) {
        if (gPlayer_Flumo* p = profile())
            add_clamped(p->money, amount);
    };
    h.money_upgrade_level = [this]() { return profile() ? profile()->shop_levels[4] : 0; };
    // Coins picked up during tutorial step 8 are not recorded in the profile.
    h.record_coin_allowed = [this]() { return !(tutorial_active() && tutorial.step() == 8); };
    h.record_coin = [this](int x, int y) {
        if (gPlayer_Flumo* p = profile())
            p->add_collected_coin(x, y);
    };
    h.spawn_effect = [this](int kind, float x, float y) {
        if (effects)
            effects->spawn(kind, x, y);
    };
    h.field_scrolled = [this](float dx, float dy) { on_field_scrolled(dx, dy); };
    h.scene_finished = [this]() { return phase == SCENE_PHASE_FINISHED; };
    h.show_finish_window = [this]() { show_finish_window(); };
    h.show_close_up = [this]() { show_close_up(); };
    h.play_sound = [](const char* name, bool loop, float on, float off) {
        KIX_GF::fGetSounds()->play(name, loop, on, off);
    };
    h.stop_sound = [](const char* name) { KIX_GF::fGetSounds()->stop(name); };
    field->set_hooks(h);
}

bool CScene_Level::load_level()
{
    // An empty list means the level passed its checks.
    const std::vector<std::string> reasons = load_checked_level(*level, g_current_level);
    if (!reasons.empty()) {
        // The player is told in a window; the reasons are for whoever
        // looks after the data.
        const size_t shown = std::min<size_t>(reasons.size(), 5);
        for (size_t i = 0; i < shown; ++i)
            std::fprintf(stderr, "level %d refused: %s\n", g_current_level, reasons[i].c_str());
        if (reasons.size() > shown)
            std::fprintf(stderr, "level %d refused: %zu more reasons\n", g_current_level, reasons.size() - shown);
        return false;
    }
    // The special pipes are cleared before the special money is read, and obstacles are randomised
    // anew on each load, so a restart gets a different layout.
    level->clear_special_pipes();
    results.specialMoney = level->special_money();
    level->randomise_obstacles();
    return true;
}

void CScene_Level::init()
{
    destructionTargetX = destructionTargetY = -1;
    destructionArmed = completionArmed = false;
    reset_counters();
    g_tutorial_running = false;
    tutorial.reset();

    level = std::make_unique<gLevel_Description>();
    // A level that cannot be played is refused before anything is built or
    // given: the scene stays unstarted, and the application leaves it.
    started = false;
    // The short-circuit means the level windows load only after the level itself was accepted.
    levelRefused = !load_level() || !load_level_windows();
    if (levelRefused)
        return;
    field = std::make_unique<gField>(drawnField ? FIELD_DRAWN : FIELD_RULES_ONLY);
    hook_field();
    // The hooks are set before init so that the field can already call back into the scene while
    // it initialises.
    field->init(level->data());

    if (tutorial_level())
        give_tutorial_spares();

    for (const char* name : kHudOpened)
        hudWindows->open(name);
    for (const char* name : kBottomOpened)
        bottomWindows->open(name);
    // Every HUD window that listens reports to this scene, and that includes the windows opened
    // just above.
    for (KIX_GF::G_WINDOW* w : hudWindows->all_windows())
        if (auto* listened = dynamic_cast<gHud_Listened*>(w))
            listened->listener = this;

    // The tape and the press keep a pointer to the bottom manager, so they
    // are made only after it has been replaced just above.
    tape = std::make_unique<gTape>();
    tape->set_windows(bottomWindows.get());
    // The belt's own stream, started from the game's source, so a test
    // may seed the tape alone after the start.
    tape->seed(static_cast<std::uint32_t>(KIX::KC_RANDOM_SOURCE::game().next()));
    tape->init(level->data());
    press = std::make_unique<gPress>();
    press->set_windows(bottomWindows.get());
    press->init();

    // The reset wipes the special money set by load_level, so it is read again on the next line
    // but one.
    results = gLevel_Results{};
    results.bestScoreBefore = profile() ? profile()->level_score(g_current_level) : 0;
    results.specialMoney = level->special_money();
    const gLevel_Data& data = level->data();
    if (auto* gauge = hud_window<HUD_PANEL_WATER_INDICATOR>("HUD_WATER_INDICATOR"))
        gauge->setup(data.timeFor3Stars, data.timeFor2Stars);

    phase = SCENE_PHASE_INTRO;
    // The intro scroll speed is computed after the phase is set, and the phase stays INTRO until
    // the field's intro scroll reaches 0 in update.
    field->compute_intro_speed();
    refresh_hud_counters();

    effects = std::make_unique<gEffects_Manager>();
    fades = std::make_unique<gFade_Effects_Manager>();

    // The tutorial is made last because make needs the field and the open HUD windows.
    if (tutorial_level())
        make_tutorial();
    link_windows();
    paused = false;
    started = true;
}

void CScene_Level::restart()
{
    reset_counters();
    disarm_destruction();
    disarm_completion();

    results = gLevel_Results{};
    results.bestScoreBefore = profile() ? profile()->level_score(g_current_level) : 0;
    if (!level)
        level = std::make_unique<gLevel_Description>();
    started = false;
    // Only the level data is reloaded; the windows from init are kept and not loaded again.
    levelRefused = !load_level();
    if (levelRefused) {
        // The field still points at the grid just replaced: nothing may
        // draw or play it until the application has left the scene.
        field.reset();
        return;
    }

    // Each part is checked because a refused init leaves the field, tape and press unmade.
    if (field)
        field->reinit();
    if (tape) {
        tape->seed(static_cast<std::uint32_t>(KIX::KC_RANDOM_SOURCE::game().next()));
        tape->reset();
    }
    if (press)
        press->reset();

    const gLevel_Data& data = level->data();
    if (auto* gauge = hud_window<HUD_PANEL_WATER_INDICATOR>("HUD_WATER_INDICATOR"))
        gauge->setup(data.timeFor3Stars, data.timeFor2Stars);
    if (auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION"))
        inscription->hide();
    restore_hud();

    paused = false;
    started = true;
    phase = SCENE_PHASE_INTRO;
    if (field)
        field->compute_intro_speed();
    refresh_hud_counters();

    // The scene is kept from one level to the next (restart, next level), so
    // the tutorial follows the level now started, not the one before it.
    if (tutorial_level()) {
        // A tutorial already made is reused, so the spares are given only when one is first made.
        if (!tutorial) {
            give_tutorial_spares();
            make_tutorial();
        }
        if (tutorial) {
            tutorial.restart();
            // Level 1 starts at step 1 and level 2 at step 9.
            tutorial.set_step(g_current_level == 1 ? 1 : 9);
            tutorial.finish();  // waits, finished, until the intro ends
        }
    } else {
        drop_tutorial();
    }
    if (effects)
        effects->clear();
    if (fades)
        fades->clear();
}

void CScene_Level::update()
{
    hudWindows->update();
    bottomWindows->update();
    if (!field)
        return;

    // After the finish the play update no longer runs while paused, so the water fill is advanced
    // here on its own clock.
    if (phase == SCENE_PHASE_FINISHED && field->water_running()) {
        clockMs += frame_ms();
        field->update(clockMs);
        // A popup of a trophy reached by the last moves, or by the solving
        // itself, runs out while the water fills the pipes: the scene is
        // paused from now on and its play update never comes again.
        update_trophy_popup();
    }
    if (phase == SCENE_PHASE_CLOSE_UP) {
        clockMs += frame_ms();
        update_close_up();
    }
    if (effects)
        effects->update(g_game_time_ms);
    if (fades)
        fades->update(g_game_time_ms);
    // While paused, effects and fades still animate on g_game_time_ms, but the play clock, water
    // timer, belt and press all stop.
    if (paused)
        return;

    clockMs += frame_ms();
    const gLevel_Data& data = level->data();
    auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION");
    if (phase == SCENE_PHASE_PLAYING) {
        // The slowing value counts only once shop item 11 is bought; its amount is the upgrade
        // value of item 12.
        const int slow = profile() && profile()->shop_levels[11] > 0 ? shop_upgrade_value(profile(), 12) : 0;
        add_clamped(waterMs, water_timer_step(KIX::g_frame_time, data.stepOfWaterFlowingOut, slow));
        // The gauge follows the timer only up to twice the three-star time: with timeFor3Stars 60
        // it stops after 120000 ms. The product is widened to long long before the comparison.
        if (static_cast<long long>(waterMs) <= 2LL * data.timeFor3Stars * 1000)
            if (auto* gauge = hud_window<HUD_PANEL_WATER_INDICATOR>("HUD_WATER_INDICATOR"))
                gauge->update(waterMs, inscription);

        if (tutorial_active()) {
            tutorial.update();
            if (tutorial.step() == 100 && field->final_cell_visible() && g_tutorial_pipes_placed > 2 &&
                !tutorial.is_step_done(7))
                tutorial.set_step(7);
        }
        // Water starts once, when the timer reaches the three-star time (60 s gives 60000 ms); a
        // level with timeFor3Stars 0 never starts it here.
        if (data.timeFor3Stars != 0 && waterMs / 1000 >= data.timeFor3Stars && !field->water_running()) {
            if (inscription)
                inscription->show_water_started();
            field->start_water();
        }
    }
    if (inscription && inscription->phase != 0)
        inscription->update(clockMs);

    // The intro ends when the field reports no scroll left, and only then does the belt start.
    if (phase == SCENE_PHASE_INTRO && field->intro_scroll() == 0) {
        // The tutorial waits in the finished state until now; level 1 then forces one straight
        // pipe onto the belt, and level 2 jumps to step 9.
        if (g_tutorial_running && tutorial && tutorial.is_finished()) {
            tutorial.restart();
            if (g_current_level == 1)
                tape->set_force_straight_once(true);
            else if (g_current_level == 2)
                tutorial.set_step(9);
        }
        phase = SCENE_PHASE_PLAYING;
        tape->start();
        if (g_tutorial_running && tutorial && tutorial.step() == 1)
            tutorial.set_step(1);
    }

    field->update(clockMs);
    update_trophy_popup();
    field->update(clockMs);

    // While the view follows the water, the completion marker is moved with the target cell,
    // offset by half its size plus 15 px. For a cell centre (200, 300) and a 40×40 marker, it goes
    // to (235, 335).
    if (field->scroll_mode() == SCROLL_FOLLOW && completionArmed)
        if (auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION")) {
            const auto [cx, cy] = field->cell_centre(completionTargetX, completionTargetY);
            const KIX::KS_VECTOR2 size = markers->get_complete_marker_size();
            markers->set_complete_marker_position(cx + 0.5f * size.x + 15.0f, cy + 0.5f * size.y + 15.0f);
        }

    track_pointer();
    tape->update(clockMs);
    // The press returns true once per crushed piece, so each crush is counted in the scene and in
    // the trophy statistics.
    if (press->update()) {
        ++pressCrushes;
        add_statistic(TROPHY_PIPES_CRUSHED, 1);
    }
}

void CScene_Level::update_trophy_popup()
{
    // Only an open trophy popup is updated.
    if (auto* trophy = hud_window<HUD_PANEL_TROPHY>("HUD_TROPHY"); trophy && trophy->get_state() == KIX_GF::WS_OPENED)
        trophy->update(clockMs);
}

void CScene_Level::close_trophy_popup()
{
    if (hudWindows->is_open("HUD_TROPHY"))
        hudWindows->close("HUD_TROPHY");
}

void CScene_Level::draw()
{
    if (!field)
        return;
    if (field->drawn())
        field->draw(clockMs, destructionTargetX, destructionTargetY);
    // One preview is drawn per open connection: keys count up from 1 until the field returns x =
    // -1, and the same held pipe is moved to each cell and drawn there.
    if (bonusMode == BONUS_COMPLETION && heldPipe) {
        for (int key = 1;; ++key) {
            const auto [x, y] = field->connection_cell(key);
            if (x == -1)
                break;
            field->preview_completion_pipe(x, y, heldPipe.get());
            heldPipe->draw();
        }
    }
    if (effects)
        effects->draw();
    if (fades)
        fades->draw();
    // The draw order runs from back to front: the field, the previews, the effects and fades, then
    // the bottom windows, the belt, the press's flying piece, the dragged pipe, the HUD, the
    // close-up windows, and the tutorial on top.
    bottomWindows->draw();
    tape->draw();
    press->draw();
    if (dragging && heldPipe)
        heldPipe->draw();
    hudWindows->draw();
    closeUpWindows->draw();
    if (g_tutorial_running && tutorial)
        tutorial.draw();
}

void CScene_Level::on_field_scrolled(float dx, float dy)
{
    // Effects and fades are shifted by the field's scroll so that they stay over their cells.
    if (effects)
        effects->move_all(dx, dy);
    if (fades)
        fades->move_all(dx, dy);
}

bool CScene_Level::tutorial_level() { return g_current_level == 1 || g_current_level == 2; }

void CScene_Level::give_tutorial_spares()
{
    g_tutorial_running = true;
    if (gPlayer_Flumo* p = profile()) {
        // A spare of each bonus is given only to a player who has none, and the tutorial is marked
        // as running even without a profile.
        if (p->completion_bonuses == 0)
            p->completion_bonuses = 1;
        if (p->destruction_bonuses == 0)
            p->destruction_bonuses = 1;
    }
}

void CScene_Level::make_tutorial()
{
    hudWindows->open("HUD_TUTORIAL");
    // A tutorial that was made starts out finished and waits for the end of the intro.
    if (tutorial.make(this, field.get()))
        tutorial.finish();  // waits, finished, until the intro ends
}

// A level past the tutorial's starts with none of it: the card, its arrows
// (drawn only while the tutorial runs), the belt's restrictions and the
// scene's locks all belonged to the level left, whichever step it was at.
void CScene_Level::drop_tutorial()
{
    if (tape)
        tape->reset_restrictions(false);
    if (hudWindows && hudWindows->is_open("HUD_TUTORIAL"))
        hudWindows->close("HUD_TUTORIAL");
    tutorial.reset();
    g_tutorial_running = false;
    pressLocked = tapeLocked = destructionLocked = false;
    // The completion lock goes through its setter so that the button is enabled again; the other
    // locks are plain flags.
    set_completion_locked(false);  // gives the button back its look too
}

void CScene_Level::end_tutorial()
{
    if (tape) {
        tape->set_force_straight_once(false);
        tape->set_force_tee_twice(false);
        tape->reset_restrictions(false);
        tape->set_hold_belt(false);
    }
    tutorial.finish();
    g_tutorial_running = false;
}

void CScene_Level::set_completion_locked(bool value)
{
    completionLocked = value;
    // The button is disabled exactly while completion is locked.
    if (auto* button = hud_window<HUD_BUTTON_COMPLETION>("HUD_COMPLETION"))
        button->set_button_enabled(!value);
}

void CScene_Level::on_screen_width_changed(int previous_width)
{
    // Only the HUD and bottom managers follow the new width; the close-up windows are not
    // switched.
    for (KIX_GF::gWindowManager* m : {hudWindows.get(), bottomWindows.get()}) {
        m->switch_screen_width(previous_width);
        m->refresh_all();
    }
    if (press)
        press->on_screen_width_changed();
    if (tape)
        tape->on_screen_width_changed(previous_width);
    if (field)
        field->on_screen_width_changed(previous_width);
    // The tutorial is told about the new width only while it is running.
    if (g_tutorial_running)
        tutorial.on_screen_width_changed();
}

}  // namespace game

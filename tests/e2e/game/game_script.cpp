/*
 * Plays the game from inside its own frame loop. play() swaps in script_clock and script_sleep,
 * installs probe as the game's frame probe, and runs the game's main callback. On each frame,
 * on_frame sends one queued input, or runs steps until one returns false or queues input. Steps
 * are lambdas built by the public methods; they read the window managers, and a click finds its
 * point by sampling a control's hit zone. A shot sets shot_pending, render_hook captures the drawn
 * frame, and write_index lists the pictures once play() ends.
 */
#include "e2e/game/game_script.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/SERVICE/game.h"
#include "engine/core/callback.h"
#include "engine/gui/base_slider.h"
#include "engine/gui/button.h"
#include "engine/gui/button2.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/checkbox_switch.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/hit_zone.h"
#include "engine/gui/image.h"
#include "engine/gui/list_box.h"
#include "engine/gui/text_box.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "support/png_fixture.h"
#include "support/post_click.h"

namespace e2e {

namespace {

// The running script, reached by the static probe and render_hook, which have no object of their
// own; it is null outside play().
GameScript* g_running = nullptr;

// The run's clock: a millisecond on every reading of the main thread, and
// the pacing's waits added at once. Other threads (the sound thread) read
// it without moving it and really sleep, so they neither spin nor change
// the game's time.
std::atomic<unsigned> g_now{1000};
// Set by play(); any other thread only reads the clock and never moves it.
std::thread::id g_main_thread;

// With g_now at 1000, two main-thread readings return 1001 and then 1002, while a sound-thread
// reading in between returns the value unchanged.
unsigned script_clock()
{
    if (std::this_thread::get_id() == g_main_thread)
        return g_now.fetch_add(1) + 1;
    return g_now.load();
}

// On the main thread, a wait of 16 ms adds 16 to the clock and returns at once.
void script_sleep(int ms)
{
    if (std::this_thread::get_id() == g_main_thread)
        g_now.fetch_add(static_cast<unsigned>(ms));
    else
        KIX::clock_real_sleep(ms);
}

// Null when no level scene exists or it is not a CScene_Level.
game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

// The global manager comes first, then the level's three, so open_window returns the global window
// when two managers hold the same name.
std::vector<KIX_GF::gWindowManager*> managers()
{
    std::vector<KIX_GF::gWindowManager*> list{KIX_GF::fGetWindows()};
    if (game::CScene_Level* scene = level_scene()) {
        list.push_back(&scene->hud());
        list.push_back(&scene->bottom());
        list.push_back(&scene->close_up());
    }
    return list;
}

// For sliders, part picks the minus or plus zone and anything else gives the knob; other control
// types ignore part; unlisted types give null.
const KIX::KS_HIT_ZONE* zone_of(KIX::KC_GUI_OBJECT* control, int part)
{
    if (auto* c = dynamic_cast<KIX::KC_BASESLIDER*>(control))
        return part == SLIDER_MINUS ? c->minus_zone : part == SLIDER_PLUS ? c->plus_zone : c->knob_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_BUTTON5*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_BUTTON2*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_CHECKBOX5*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_CHECKBOX_IOS*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_IMAGE*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_LISTBOX*>(control))
        return c->hit_zone;
    if (auto* c = dynamic_cast<KIX::KC_GUI_TEXTBOX*>(control))
        return c->hit_zone;
    return nullptr;
}

// A control counts as shown only if it and every parent up the chain are visible.
bool shown(const KIX::KC_GUI_OBJECT* control)
{
    for (; control; control = control->parent)
        if (!control->visible)
            return false;
    return true;
}

// The key code of one typed character, and whether it takes shift; false
// for characters without a key here.
bool key_of_char(char c, int& code, bool& shift)
{
    // The cast keeps negative chars out of the <cctype> calls, which are defined only for unsigned
    // char values.
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != ' ')
        return false;
    // Letters use their uppercase character as the key: 'a' and 'A' both give 'A', and only 'A'
    // takes shift; digits and space are their own codes.
    code = std::toupper(u);
    shift = std::isupper(u) != 0;
    return true;
}

// Escapes text placed between tags in the index, e.g. "a<b" becomes "a&lt;b".
std::string html(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// E2E_TRACE=1 in the environment lists the clicks as they are made.
void trace(const std::string& line)
{
    // Read once, on the first call; setting the variable to any value turns tracing on.
    static const bool on = std::getenv("E2E_TRACE") != nullptr;
    if (on)
        std::fprintf(stderr, "script: %s\n", line.c_str());
}

}  // namespace

KIX_GF::G_WINDOW* open_window(const std::string& name)
{
    // The first match in managers() order wins.
    for (KIX_GF::gWindowManager* manager : managers())
        if (KIX_GF::G_WINDOW* window = manager->find_open(name))
            return window;
    return nullptr;
}

bool window_settled(const std::string& name)
{
    const KIX_GF::G_WINDOW* window = open_window(name);
    return window && window->get_state() == KIX_GF::WS_OPENED;
}

// Each entry is the window's name followed by its numeric state in brackets; "none" when nothing
// is open.
std::string open_window_names()
{
    std::string names;
    for (KIX_GF::gWindowManager* manager : managers())
        for (const KIX_GF::G_WINDOW* window : manager->open_windows())
            names += window->get_name() + "(" + std::to_string(window->get_state()) + ") ";
    return names.empty() ? "none" : names;
}

bool control_centre(KIX::KC_GUI_OBJECT* control, int& x, int& y, int part)
{
    // A null control, a missing zone or transform, or any hidden ancestor gives false, and x and y
    // are left untouched.
    const KIX::KS_HIT_ZONE* zone = control ? zone_of(control, part) : nullptr;
    if (!zone || !zone->transform || !shown(control))
        return false;
    // The middle of the points the zone takes, which holds for circles,
    // rectangles and turned ones alike.
    const KIX::KS_TRANSFORM3 w = zone->transform->world(false, false, false);
    // Half the side of the square scanned around the zone's position. Example: width 40, height
    // 20, scale 1.5 gives max(60, 30, 40) + 2 = 62, so about 125 x 125 points are tested.
    const float reach =
        2.0f + std::max({zone->width * std::fabs(w.scale.x), zone->height * std::fabs(w.scale.y), zone->width});
    // Falls back to 1024 x 768 when no game object exists.
    const int width = KIX::g_game ? KIX::g_game->resolution.x : 1024;
    const int height = KIX::g_game ? KIX::g_game->resolution.y : 768;
    double sum_x = 0.0, sum_y = 0.0;
    long count = 0;
    // Past 200 px of reach, every second point is tested in each direction, a quarter of the work;
    // the mean still lands near the middle.
    const int step = reach > 200.0f ? 2 : 1;
    for (int py = static_cast<int>(w.pos.y - reach); py <= static_cast<int>(w.pos.y + reach); py += step)
        for (int px = static_cast<int>(w.pos.x - reach); px <= static_cast<int>(w.pos.x + reach); px += step)
            if (px >= 0 && py >= 0 && px < width && py < height &&
                zone->contains(static_cast<float>(px), static_cast<float>(py))) {
                sum_x += px;
                sum_y += py;
                ++count;
            }
    if (count == 0)
        return false;
    // The mean is rounded: points at x 10 to 13 average 11.5 and give 12.
    x = static_cast<int>(std::lround(sum_x / static_cast<double>(count)));
    y = static_cast<int>(std::lround(sum_y / static_cast<double>(count)));
    return true;
}

// Scans rows from the top of grid_bounds, read as x0, y0, x1, y1 with exclusive ends, after the
// field's open connections are refreshed.
bool click_field_cell(const std::function<bool(game::gField& field, int x, int y)>& wanted)
{
    game::CScene_Level* scene = level_scene();
    if (!scene || !scene->get_field())
        return false;
    game::gField& field = *scene->get_field();
    field.update_open_connections();
    const auto bounds = field.grid_bounds();
    for (int y = bounds[1]; y < bounds[3]; ++y)
        for (int x = bounds[0]; x < bounds[2]; ++x) {
            const auto [cx, cy] = field.cell_centre(x, y);
            // Only cells whose centres lie within 100–900 by 100–600 are offered to wanted, and
            // the first it accepts is clicked.
            if (cx > 100.0f && cx < 900.0f && cy > 100.0f && cy < 600.0f && wanted(field, x, y)) {
                kix_test::post_click(static_cast<int>(cx), static_cast<int>(cy));
                return true;
            }
        }
    return false;
}

// An empty folder turns pictures off: shot steps pass at once, and give_up posts the close itself.
GameScript::GameScript(std::string shots_folder) : shots(std::move(shots_folder)) {}

// Returns the script so builder calls chain; steps run in the order they were added.
GameScript& GameScript::add(std::string name, std::function<bool()> run)
{
    steps.push_back({std::move(name), std::move(run)});
    return *this;
}

GameScript& GameScript::wait_open(const std::string& window)
{
    return add("wait for " + window, [window] { return window_settled(window); });
}

GameScript& GameScript::wait_closed(const std::string& window)
{
    return add("wait for " + window + " to close", [window] { return open_window(window) == nullptr; });
}

GameScript& GameScript::wait_until(const std::string& what, Condition ready)
{
    return add("wait until " + what, std::move(ready));
}

// The step posts nothing itself; it queues the move for a later frame and passes at once.
GameScript& GameScript::move_to(int x, int y)
{
    return add("move to " + std::to_string(x) + "," + std::to_string(y), [this, x, y] {
        queued.push_back([x, y] { KIX::platform_post_mouse_move(x, y); });
        return true;
    });
}

void GameScript::queue_click(int x, int y)
{
    // Two moves, as a hand makes on its way: the first may only end the
    // hover of what the pointer leaves (a window that reports it keeps the
    // move from the windows under it), the second reaches the target.
    queued.push_back([x, y] { KIX::platform_post_mouse_move(x - 1, y); });
    queued.push_back([x, y] { KIX::platform_post_mouse_move(x, y); });
    // Press and release go out on separate frames, so the game sees the button held for one
    // update.
    queued.push_back([x, y] { KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, true, x, y); });
    queued.push_back([x, y] { KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, false, x, y); });
}

GameScript& GameScript::click_at(int x, int y)
{
    return add("click at " + std::to_string(x) + "," + std::to_string(y), [this, x, y] {
        queue_click(x, y);
        return true;
    });
}

// A missing or unsettled window keeps the count at zero. Once opened, the window must be seen on
// draw_every + 2 calls in a row: with draw_every 4, calls 1 to 5 wait and the sixth passes.
bool GameScript::ready_for_input(const KIX_GF::G_WINDOW* window)
{
    if (!window)
        waiting_for = "the window to open";
    else if (window->get_state() != KIX_GF::WS_OPENED)
        waiting_for = "the window to settle";
    else if (++settled_frames <= draw_every + 1)
        waiting_for = "the window's controls to be placed";  // moved controls take their place when drawn
    else
        return true;
    // Waiting for placement leaves the count climbing; only a missing or unsettled window resets
    // it.
    if (window == nullptr || window->get_state() != KIX_GF::WS_OPENED)
        settled_frames = 0;
    return false;
}

GameScript& GameScript::click(const std::string& window, int control_id, int part)
{
    return click(
        window, [control_id] { return control_id; }, part);
}

GameScript& GameScript::click(const std::string& window, std::function<int()> control_id, int part)
{
    // The id function is called on every try, so an id chosen by an earlier step, such as the
    // cheapest shop item, is read when the click happens.
    return add("click in " + window, [this, window, part, control_id = std::move(control_id)] {
        KIX_GF::G_WINDOW* open = open_window(window);
        if (!ready_for_input(open))
            return false;
        const int id = control_id();
        // next indexes the running step, so traces and give_up messages name the control and, once
        // found, the point.
        steps[next].name = "click " + window + " control " + std::to_string(id);
        int x = 0, y = 0;
        if (!control_centre(open->get_gui()->find_by_id(id), x, y, part)) {
            waiting_for = "the control to show";  // hidden or not built yet
            return false;
        }
        steps[next].name += " at " + std::to_string(x) + "," + std::to_string(y);
        trace("frame " + std::to_string(frame_count) + ": " + steps[next].name);
        queue_click(x, y);
        return true;
    });
}

GameScript& GameScript::type(const std::string& text)
{
    // Characters key_of_char rejects are skipped. Each kept character becomes one queued entry
    // that posts all its key events in a single frame, with shift wrapped around them.
    return add("type " + text, [this, text] {
        for (char c : text) {
            int code = 0;
            bool shift = false;
            if (!key_of_char(c, code, shift))
                continue;
            queued.push_back([code, shift] {
                if (shift)
                    KIX::platform_post_key(KIX::KEY_SHIFT, true);
                KIX::platform_post_key(code, true);
                KIX::platform_post_key(code, false);
                if (shift)
                    KIX::platform_post_key(KIX::KEY_SHIFT, false);
            });
        }
        return true;
    });
}

GameScript& GameScript::key(int code)
{
    return add("key " + std::to_string(code), [this, code] {
        queued.push_back([code] {
            KIX::platform_post_key(code, true);
            KIX::platform_post_key(code, false);
        });
        return true;
    });
}

GameScript& GameScript::frames(int count)
{
    // The counter is shared by copies of the step. With count 3, calls one to three decrement it
    // and return false, and the fourth resets it to 3 and passes.
    auto left = std::make_shared<int>(count);
    return add("wait " + std::to_string(count) + " frames", [left, count] {
        if (*left <= 0) {
            *left = count;  // ready should the script run again
            return true;
        }
        --*left;
        return false;
    });
}

// Passes in the frame it runs, so several actions can share a frame with other quick steps.
GameScript& GameScript::act(const std::string& what, Action action)
{
    return add(what, [action = std::move(action)] {
        action();
        return true;
    });
}

GameScript& GameScript::check(const std::string& what, Condition holds)
{
    // A failed check is only recorded, and the step still passes; next + 1 gives the step number
    // counted from one.
    return add("check " + what, [this, what, holds = std::move(holds)] {
        const bool ok = holds();
        checks_since_shot.push_back((ok ? "ok: " : "FAILED: ") + what);
        if (!ok)
            failed.push_back(what + " (step " + std::to_string(next + 1) + ", open: " + open_window_names() + ")");
        return true;
    });
}

GameScript& GameScript::shot(const std::string& name, const std::string& note)
{
    // Takes three stages across frames. The first call sets shot_pending, records the picture with
    // the checks gathered since the last one, and waits. Later calls wait until capture sets
    // shot_done. The call after that clears shot_done and passes.
    return add("picture " + name, [this, name, note] {
        if (shots.empty())
            return true;
        // If another picture, such as the loading one, is still pending, this step waits at the
        // check below without claiming the slot.
        if (shot_pending.empty() && !shot_done) {
            shot_pending = name;
            shot_for_step = true;
            pictures.push_back({name + ".png", note, checks_since_shot});
            checks_since_shot.clear();
            return false;
        }
        if (!shot_done)
            return false;
        shot_done = false;
        return true;
    });
}

GameScript& GameScript::close_game()
{
    // closing is set first so on_frame runs no more input or steps after the close is posted.
    return add("close the window", [this] {
        closing = true;
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return true;
    });
}

GameScript& GameScript::loading_shot(const std::string& name, const std::string& note)
{
    // Only remembers the name and note; on_frame takes the picture while the loading screen shows.
    loading_name = name;
    loading_note = note;
    return *this;
}

void GameScript::give_up(const std::string& why)
{
    // Only the first reason is kept.
    if (!stuck_at.empty())
        return;
    stuck_at = "stopped at step " + std::to_string(next + 1) + " (" + steps[next].name + "): " + why +
               (waiting_for.empty() ? "" : ", waiting for " + waiting_for) + "; open windows: " + open_window_names();
    // With pictures on, a "stopped" picture is left pending, and on_frame posts the close only
    // after capture has cleared it.
    if (shots.empty()) {
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return;
    }
    // A picture of where it stopped, then the close.
    shot_pending = "stopped";
    pictures.push_back({"stopped.png", stuck_at, checks_since_shot});
    checks_since_shot.clear();
}

void GameScript::probe()
{
    if (g_running)
        g_running->on_frame();
}

void GameScript::on_frame()
{
    ++frame_count;
    // Installed once, on the first frame at which a render callback exists; render_hook calls the
    // game's own drawing before capturing.
    if (!hooked_render && KIX::g_on_render) {
        // Drawn frames pass through the script so that a picture is read
        // after the frame is drawn and before it is shown.
        delete KIX::g_on_render;
        KIX::g_on_render = KIX::callback_create(&GameScript::render_hook);
        hooked_render = true;
    }
    if (game::g_loading_screen_active) {
        saw_loading = true;
        // Taken once, after the second frame; its checks list is empty, and shot_for_step stays
        // false, so no shot step is released by it.
        if (!loading_name.empty() && !shots.empty() && frame_count > 2) {
            shot_pending = loading_name;
            pictures.push_back({loading_name + ".png", loading_note, {}});
            loading_name.clear();
        }
    }
    // Example: draw_every 4 gives a limit of 15 and 30 gives 2; above 60 the limit stays at 1. A
    // draw_every of 1 leaves the limit as the game set it.
    if (draw_every > 1 && KIX::g_game)
        KIX::g_game->render_limit = std::max(1, 60 / draw_every);
    // The close waits until a pending "stopped" picture has been written.
    if (stuck() && !closing && shot_pending.empty()) {
        closing = true;
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
    }
    if (closing || stuck() || game::g_loading_screen_active || !game::g_game_ready)
        return;
    // One queued input per frame; no step runs until the queue is empty.
    if (!queued.empty()) {
        queued.front()();
        queued.erase(queued.begin());
        return;
    }
    // Several quick steps may run in one frame; a step that waits ends it.
    for (int quick = 0; quick < 16 && next < steps.size() && !stuck(); ++quick) {
        if (++step_frames > step_frame_limit) {
            give_up("no progress in " + std::to_string(step_frame_limit) + " frames");
            return;
        }
        if (!steps[next].run())
            return;
        ++next;
        step_frames = 0;
        settled_frames = 0;
        waiting_for.clear();
        // A step that queued input ends the frame, so its events go out before the next step looks
        // at the screen.
        if (!queued.empty())
            return;
    }
}

int GameScript::render_hook(void* sender, void* argument)
{
    // The game draws first, so the picture holds this frame.
    const int result = game::game_on_render(sender, argument);
    if (g_running && !g_running->shot_pending.empty())
        g_running->capture();
    return result;
}

void GameScript::capture()
{
    const int width = KIX::g_game->resolution.x;
    const int height = KIX::g_game->resolution.y;
    std::vector<KIX::u32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::filesystem::create_directories(shots);
    const std::string file = shots + "/" + shot_pending + ".png";
    // A failed read is recorded as a failure, but the pending picture is still cleared and its
    // shot step released, so the run goes on.
    if (KIX::g_renderer && KIX::g_renderer->read_pixels(0, 0, width, height, pixels.data())) {
        for (KIX::u32& pixel : pixels)
            pixel |= 0xFF000000u;  // the back buffer's alpha means nothing on screen
        const std::vector<unsigned char> png = KIX::make_png(width, height, pixels);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    } else {
        failed.push_back("the back buffer could not be read for " + file);
    }
    shot_pending.clear();
    // Only step pictures release a waiting shot step; the loading and stopped pictures do not.
    shot_done = shot_for_step;
    shot_for_step = false;
}

void GameScript::write_index()
{
    // Nothing is written without a folder or without pictures; rows count from one, and checks
    // after the last picture get a final row.
    if (shots.empty() || pictures.empty())
        return;
    index_file = shots + "/index.html";
    std::ofstream out(index_file, std::ios::trunc);
    out << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Flumorama tour</title>\n"
        << "<style>body{font-family:sans-serif}td{vertical-align:top;padding:6px}"
        << "img{width:512px;border:1px solid #888}</style>\n<h1>Flumorama tour</h1>\n";
    if (stuck())
        out << "<p><b>Stopped: " << html(stuck_at) << "</b></p>\n";
    out << "<table>\n<tr><th>#</th><th>step</th><th>checked</th><th>picture</th></tr>\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        out << "<tr><td>" << i + 1 << "</td><td>" << html(picture.note) << "</td><td>";
        for (const std::string& check : picture.checks)
            out << html(check) << "<br>";
        out << "</td><td><a href=\"" << picture.file << "\"><img src=\"" << picture.file << "\"></a></td></tr>\n";
    }
    if (!checks_since_shot.empty()) {
        out << "<tr><td></td><td>after the last picture</td><td>";
        for (const std::string& check : checks_since_shot)
            out << html(check) << "<br>";
        out << "</td><td></td></tr>\n";
    }
    out << "</table>\n";
}

int GameScript::play()
{
    // Pictures of an earlier run would stand beside this run's in the folder.
    std::error_code ignored;
    // Only PNG files and index.html are removed; errors, including a missing folder, are ignored.
    if (!shots.empty())
        for (const auto& entry : std::filesystem::directory_iterator(shots, ignored))
            if (entry.path().extension() == ".png" || entry.path().filename() == "index.html")
                std::filesystem::remove(entry.path(), ignored);
    g_running = this;
    g_main_thread = std::this_thread::get_id();
    // The previous clock and sleep are kept and put back once the game's main routine returns.
    const KIX::KIX_CLOCK_FUNC old_clock = KIX::clock_set_source(&script_clock);
    const KIX::KIX_SLEEP_FUNC old_sleep = KIX::clock_set_sleep(&script_sleep);
    game::set_game_frame_probe(&GameScript::probe);
    int result = -1;
    // If the directory change fails, result stays -1 and the game does not run.
    if (chdir(KIX_BUILD_DIR) == 0)  // Resources lies in the build folder
        result = KIX::callback_invoke(KIX::g_on_main, nullptr);
    game::set_game_frame_probe(nullptr);
    KIX::clock_set_source(old_clock);
    KIX::clock_set_sleep(old_sleep);
    g_running = nullptr;
    // A game that ends before its last step counts as stuck, naming the step it reached.
    if (!stuck() && !finished())
        stuck_at = "the game ended at step " + std::to_string(next + 1) + " of " + std::to_string(steps.size());
    write_index();
    return result;
}

}  // namespace e2e

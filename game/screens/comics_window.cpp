/*
 * Plays a comic page one panel at a time. on_open_begin hides panels 1 to 15, their captions and
 * the continue button, and records the highest panel present as last_page. on_opened sets
 * next_page_time to 0, which the next update takes as the cue to start panel 1. Each update then
 * grows the current panel over frame_time seconds and, once next_page_time is reached, starts the
 * next panel; after the last one it marks the page finished and shows continue. A left click jumps
 * to the whole page, and on_closed picks the next screen from from_title, the levels window and
 * the current level.
 */
#include "game/screens/comics_window.h"

#include <algorithm>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/platform/input.h"
#include "engine/platform/texture.h"
#include "framework/window_manager.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/screens/main_panel.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"
#include "game/screens/window_levels.h"

namespace game {

namespace {

// Panel ids outside 1 to 15 give no image, so a current_page of 0 or an empty slot makes update
// skip the growth step.
constexpr int kMostPanels = 15;
constexpr int kContinueButton = 20;

KIX::KC_GUI_IMAGE* panel_image(const KIX_GF::G_WINDOW& window, int id)
{
    return id >= 1 && id <= kMostPanels ? window_control<KIX::KC_GUI_IMAGE>(window, id) : nullptr;
}

// A panel's caption (the controls it carries) shows only over the whole
// picture: drawn at once, it would stand on the page before its picture.
void show_caption(KIX::KC_GUI_IMAGE& image, bool shown)
{
    for (KIX::KC_GUI_OBJECT* caption : image.children)
        caption->set_visible(shown);
}

// The panel at fraction h (0..1) of its growth: that share of its
// picture's size and of full opacity.
void grow_panel(KIX::KC_GUI_IMAGE& image, float h)
{
    // The captions stay hidden until h reaches 1, so they appear only when growth is complete.
    show_caption(image, h >= 1.0f);
    if (!image.sprite)
        return;
    const KIX::KS_TEXTURE* texture = image.sprite->get_texture();
    const int width = texture ? texture->size.x : 0;
    const int height = texture ? texture->size.y : 0;
    // With h = 0.5 the alpha is 127 (255 × 0.5 = 127.5, truncated), giving the colour 0x7FFFFFFF,
    // and a 200×100 texture is drawn at 100×50; with no texture the size is 0×0.
    const auto alpha = static_cast<KIX::u32>(255.0f * h);
    image.sprite->set_color((alpha << 24) | 0x00FFFFFFu);
    image.set_size(static_cast<int>(h * static_cast<float>(width)), static_cast<int>(h * static_cast<float>(height)));
    // Keep the panel growing about its own anchor (its centre, as placed).
    image.sprite->set_anchor(image.anchor, 0.0f, 0.0f);
}

void open_main_panel_on_worlds()
{
    KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
    if (auto* panel = find_window_as<SG_MAIN_PANEL>("WINDOW_MAIN_PANEL"))
        panel->show_page(1);
}

}  // namespace

COMICS_WINDOW::COMICS_WINDOW(pugi::xml_node description)
    : G_WINDOW(description), frame_time(fGetConfig()->get_float("comicsFrameTime")),
      time_till_next(fGetConfig()->get_float("comicsTimeTillNextFrame"))
{}

// The times are in seconds, scaled to milliseconds: frame_time 0.5, time_till_next 1 and now 3000
// give about 4500.
int COMICS_WINDOW::next_start(int now) const
{
    // Never 0, which would mean "start the sequence" again.
    return std::max(
        1, KIX_GF::float_to_int(1000.0f * frame_time + static_cast<float>(now) + 1000.0f * time_till_next, now));
}

void COMICS_WINDOW::on_open_begin()
{
    from_title = false;
    last_page = 0;
    current_page = 0;
    next_page_time = -1;
    finished = false;
    // A missing id in the middle does not stop the count, so last_page is the highest id present
    // and need not equal the number of panels.
    for (int id = 1; id <= kMostPanels; ++id) {
        if (auto* image = panel_image(*this, id)) {
            last_page = id;
            image->set_visible(false);
            image->set_enabled(false);
            show_caption(*image, false);
        }
    }
    set_control_visible(*this, kContinueButton, false);
}

void COMICS_WINDOW::on_opened() { next_page_time = 0; }

void COMICS_WINDOW::start_page(int id)
{
    current_page = id;
    if (auto* image = panel_image(*this, id)) {
        if (image->sprite)
            image->sprite->set_color(0x00FFFFFFu);
        show_caption(*image, false);
        image->set_visible(true);
    }
}

int COMICS_WINDOW::update()
{
    const int result = G_WINDOW::update();
    // A next_page_time of -1 means the page has not opened yet. Once finished is set, only the
    // base window's update runs.
    if (finished || next_page_time < 0)
        return result;
    const int now = g_game_time_ms;
    // 0 is the start cue set by on_opened. It is replaced at once by a real time, which next_start
    // keeps above 0.
    if (next_page_time == 0) {
        page_start_time = now;
        next_page_time = next_start(now);
        start_page(1);
        return result;
    }
    if (auto* image = panel_image(*this, current_page)) {
        // With frame_time 0.5 growth is 500 ms, so 250 ms into the panel h is 0.5. After that the
        // panel is drawn in full on every update until the next one starts.
        const float growth = 1000.0f * frame_time;
        // A frame time of 0 shows the panel in full at once.
        if (growth > 0.0f && static_cast<float>(now) <= static_cast<float>(page_start_time) + growth)
            grow_panel(*image, std::min(1.0f, static_cast<float>(now - page_start_time) / growth));
        else
            grow_panel(*image, 1.0f);
    }
    if (now < next_page_time)
        return result;
    // The last panel has had its full time, so the page ends here instead of starting a panel past
    // last_page.
    if (current_page >= last_page) {
        finished = true;
        show_continue();
        return result;
    }
    page_start_time = now;
    next_page_time = next_start(now);
    start_page(current_page + 1);
    return result;
}

void COMICS_WINDOW::show_all_pages()
{
    finished = true;
    for (int id = 1; id <= kMostPanels; ++id) {
        if (auto* image = panel_image(*this, id)) {
            image->set_visible(true);
            grow_panel(*image, 1.0f);
        }
    }
    show_continue();
}

void COMICS_WINDOW::show_continue() { set_control_visible(*this, kContinueButton, true); }

KIX::KS_GUI_EVENT* COMICS_WINDOW::on_key_down(int code)
{
    // The click only jumps ahead while the page is still playing. Either way it is passed on to
    // the base window.
    if (code == KIX::KEY_LBUTTON && !finished) {
        menu_play("sound_button_click");
        show_all_pages();
    }
    return G_WINDOW::on_key_down(code);
}

void COMICS_WINDOW::on_click(int id)
{
    if (id != kContinueButton)
        return;
    menu_play("sound_button_click");
    // The window closes itself and is also closed by name through the manager.
    close();
    KIX_GF::fGetWindows()->close(get_name());
    menu_play("sound_gui_window");
}

void COMICS_WINDOW::on_closed()
{
    // This clears the request that the finish panel sets before leaving for level select.
    if (auto* levels = find_window_as<SG_WINDOW_LEVELS>("WINDOW_LEVELS"))
        levels->comics_request = false;
    if (from_title) {
        open_main_panel_on_worlds();
    } else if (!window_is_opened("WINDOW_LEVELS")) {
        if (g_current_level == 1)
            open_main_panel_on_worlds();
        if (g_current_level == 15)
            menu_call(fGetMenuLinks().next_level);
        if (g_current_level == 30)
            menu_call(fGetMenuLinks().next_level);
        if (g_current_level == 45) {
            KIX_GF::fGetWindows()->open("Title");
            KIX_GF::fGetWindows()->open("Logo");
        }
    }
    from_title = false;
}

}  // namespace game

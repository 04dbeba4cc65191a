/*
 * Runs a text-entry dialog. The constructor finds the line box, the OK button and the cancel
 * button by id. Each key release checks the text again, then enables OK or shows the error label.
 * A click, or the pointer test, leads to leave, which reports the text and closes the window only
 * once. An optional lock keeps cancel from working until OK is chosen.
 */
#include "framework/window_editbox.h"

#include "engine/gui/button.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/line_box.h"
#include "engine/gui/wide_label.h"
#include "framework/sound_manager.h"

namespace KIX_GF {

using namespace KIX;

namespace {

// Ids of the controls in the window's GUI description.
constexpr int kLineBox = 2;
constexpr int kOk = 3;
constexpr int kCancel = 4;
constexpr int kErrorLabel = 10;
// The pointer test reaches this far right of and below a button's centre.
constexpr float kReach = 20.0f;

}  // namespace

G_WINDOW_EDITBOX::G_WINDOW_EDITBOX(pugi::xml_node d) : G_WINDOW(d)
{
    if (pugi::xml_node settings = d.child("SETTINGS")) {
        if (pugi::xml_attribute a = settings.attribute("text_color"))
            text_color = color_from_hex(a.value());
        if (pugi::xml_attribute a = settings.attribute("text_color_error"))
            error_color = color_from_hex(a.value());
    }
    // Null when the control is missing or of another type; every use checks for that.
    line_box = dynamic_cast<KC_GUI_LINEBOX*>(gui->find_by_id(kLineBox));
    ok_button = dynamic_cast<KC_GUI_BUTTON5*>(gui->find_by_id(kOk));
    cancel_button = dynamic_cast<KC_GUI_BUTTON5*>(gui->find_by_id(kCancel));
}

std::wstring G_WINDOW_EDITBOX::get_text() const { return line_box ? line_box->get_text() : std::wstring(); }

void G_WINDOW_EDITBOX::set_ok_enabled(bool enabled)
{
    if (!ok_button)
        return;
    if (enabled)
        ok_button->set_normal();
    else
        ok_button->set_disabled();
}

void G_WINDOW_EDITBOX::show_error(bool shown)
{
    // Shows or hides the label with id 10, if there is one.
    if (KC_GUI_OBJECT* label = dynamic_cast<KC_GUI_WLABEL*>(gui->find_by_id(kErrorLabel)))
        label->set_visible(shown);
}

void G_WINDOW_EDITBOX::set_cancel_lock(bool value)
{
    cancel_lock = value;
    if (!cancel_button)
        return;
    if (value)
        cancel_button->set_disabled();
    else
        cancel_button->set_normal();
}

void G_WINDOW_EDITBOX::on_open_begin()
{
    if (line_box) {
        line_box->font_color = text_color;
        line_box->clear_text();
        line_box->set_auto_focus(true);
        set_ok_enabled(false);
    }
    // The game may set the lock before or right after asking for the opening.
    if (cancel_lock && cancel_button)
        cancel_button->set_disabled();
    show_error(false);
}

void G_WINDOW_EDITBOX::on_opened()
{
    if (line_box)
        line_box->set_focused(true);
}

KS_GUI_EVENT* G_WINDOW_EDITBOX::on_key_up(int code)
{
    // A left-button release goes through on_click first, so the pointer test can pick a button
    // even when no control reports an event. The id -1 matches no button.
    if (code == gui::KEY_LEFT_BUTTON)
        on_click(-1);
    KS_GUI_EVENT* event = G_WINDOW::on_key_up(code);
    if (!line_box)
        return event;
    const std::wstring text = line_box->get_text();
    // Empty text disables OK without an error, and a null validator accepts any text. Invalid text
    // on a mouse release keeps the previous colour and label.
    if (text.empty()) {
        set_ok_enabled(false);
    } else if (!validator || validator(validator_context, text)) {
        set_ok_enabled(true);
        line_box->font_color = text_color;
        show_error(false);
    } else if (code != gui::KEY_LEFT_BUTTON) {
        set_ok_enabled(false);
        line_box->font_color = error_color;
        show_error(true);
    }
    return event;
}

int G_WINDOW_EDITBOX::button_under_pointer() const
{
    const float mx = static_cast<float>(*gui::mouse_x_ptr());
    const float my = static_cast<float>(*gui::mouse_y_ptr());
    for (KC_GUI_BUTTON5* button : {ok_button, cancel_button}) {
        if (!button || !button->enabled || !button->visible || button->get_state() == BUTTON_DISABLED)
            continue;
        // The button centre is measured from the window's target, not from the live transform.
        // E.g. a centre at x 300 with width 100 hits from 250 to 320.
        const float cx = target.pos.x + button->transform->pos.x;
        const float cy = target.pos.y + button->transform->pos.y;
        const float half_w = button->get_width() / 2.0f;
        const float half_h = button->get_height() / 2.0f;
        if (mx >= cx - half_w && mx <= cx + kReach && my >= cy - half_h && my <= cy + kReach)
            return button->get_id();
    }
    return 0;
}

void G_WINDOW_EDITBOX::on_click(int id)
{
    // A button under the pointer overrides the reported id.
    if (const int chosen = button_under_pointer())
        id = chosen;
    if (id == kOk)
        leave(1);
    else if (id == kCancel && !cancel_lock)
        leave(0);
}

// Runs once per leaving: the first run closes the window, so a release that
// reaches here twice (pointer test and the button's own click) reports once.
void G_WINDOW_EDITBOX::leave(int ok)
{
    if (!is_open())
        return;
    if (result)
        result(result_context, ok, get_text());
    // OK lifts the lock, so the next opening starts unlocked unless the game sets it again.
    if (ok && cancel_lock)
        set_cancel_lock(false);
    close();
    fGetSounds()->play("sound_gui_window");
}

}  // namespace KIX_GF

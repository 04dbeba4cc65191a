// G_WINDOW_EDITBOX: a one-line text entry with OK (control 3) and cancel
// (control 4) buttons, a line box (control 2) and an error label (control
// 10). A validator judges the text after every key release; an empty or
// refused text keeps OK disabled, a refused one also shows the error label
// and colour. Leaving by OK or cancel reports the text to the result
// function and closes the window. The cancel lock keeps cancel disabled for
// an entry the player must not leave without a text.
// Depends on G_WINDOW, the line box and button controls, the input state's
// mouse position and the sound library.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "framework/window.h"

namespace KIX {
class KC_GUI_BUTTON5;
class KC_GUI_LINEBOX;
}  // namespace KIX

namespace KIX_GF {

class G_WINDOW_EDITBOX : public G_WINDOW
{
public:
    using RESULT = void (*)(void* context, int ok, const std::wstring& text);
    using VALIDATOR = bool (*)(void* context, const std::wstring& text);

    // Reads the optional SETTINGS element (text_color, text_color_error as
    // hexadecimal AARRGGBB) and looks its three controls up once.
    explicit G_WINDOW_EDITBOX(pugi::xml_node description);

    void set_result_callback(RESULT function, void* context)
    {
        result = function;
        result_context = context;
    }
    void set_validator(VALIDATOR function, void* context)
    {
        validator = function;
        validator_context = context;
    }
    // With the lock, cancel stays disabled (at once, and at every opening)
    // until the window is left by OK or the lock is lifted.
    void set_cancel_lock(bool value);
    bool get_cancel_lock() const { return cancel_lock; }
    // The line box's text; empty without one.
    std::wstring get_text() const;

    KIX::KS_GUI_EVENT* on_key_up(int code) override;
    void on_open_begin() override;
    void on_opened() override;
    void on_click(int id) override;

    KIX::KC_GUI_LINEBOX* line_box = nullptr;
    KIX::KC_GUI_BUTTON5* ok_button = nullptr;
    KIX::KC_GUI_BUTTON5* cancel_button = nullptr;
    KIX::KS_COLOR text_color;
    KIX::KS_COLOR error_color{0xFFFF0000u};
    void* result_context = nullptr;
    void* validator_context = nullptr;
    bool cancel_lock = false;
    RESULT result = nullptr;
    VALIDATOR validator = nullptr;

private:
    void set_ok_enabled(bool enabled);
    void show_error(bool shown);
    // Which button the pointer is over (3, then 4), or 0.
    int button_under_pointer() const;
    void leave(int ok);
};

}  // namespace KIX_GF

// Small helpers of the level HUD windows: a control of a window by id and
// class, a wide label showing a number, the centred-rectangle hit test, and
// the listener through which the HUD windows reach the level scene.
//
// Depends on the framework window and the GUI controls. A missing control or
// one of another class gives null, and the helpers then do nothing.
#pragma once

#include "engine/gui/gui_object.h"
#include "engine/gui/gui_root.h"
#include "framework/window.h"
#include "game/screens/window_controls.h"

#include <string>

namespace game {

// The game's one control lookup (window_control), under the HUD's name.
template <class CONTROL>
CONTROL* hud_control(const KIX_GF::G_WINDOW& window, int id)
{
    return window_control<CONTROL>(window, id);
}

// Label `id` (a wide label) shows the text; skipped when missing.
void hud_set_label(const KIX_GF::G_WINDOW& window, int id, const std::wstring& text);
// Label `id` shows n in decimal.
void hud_set_label_number(const KIX_GF::G_WINDOW& window, int id, int n);

// Where a control of the window stands on the screen once the window is
// open (at its target), also while its opening movement still runs; (0, 0)
// for a control without a transform.
KIX::KS_VECTOR2 hud_screen_point(const KIX_GF::G_WINDOW& window, const KIX::KC_GUI_OBJECT& control);

// Both bounds inclusive: cx - w/2 <= px <= cx + w/2, and the same for y.
bool hud_centred_hit(float px, float py, float cx, float cy, float w, float h);

// The level scene as the HUD windows' click handlers see it. The scene sets
// itself on every HUD window it builds; a window without one ignores clicks.
class gHud_Listener
{
public:
    virtual ~gHud_Listener() = default;
    virtual void use_bonus(int type) = 0;
    virtual void disarm_completion() = 0;
    virtual void apply_completion() = 0;
    virtual void open_shop() = 0;
    virtual void pause_level() = 0;
    virtual void end_tutorial() = 0;
};

// Carried by the HUD windows whose clicks act on the scene.
struct gHud_Listened
{
    virtual ~gHud_Listened() = default;
    gHud_Listener* listener = nullptr;
};

}  // namespace game

// The tape panel's open hook.
#include "game/screens/hud_panel_tape.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"

namespace game {

// Nothing is anchored when the window has no GUI tree.
void HUD_PANEL_TAPE::on_open_begin()
{
    if (!get_gui())
        return;
    auto* belt = dynamic_cast<KIX::KC_GUI_IMAGE*>(get_gui()->find_by_id(2));
    // Needs both image 2 and its sprite; the belt is then anchored by its top-left corner with no
    // offset.
    if (belt && belt->sprite)
        belt->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
}

}  // namespace game

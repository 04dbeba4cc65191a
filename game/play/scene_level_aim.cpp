// The level scene's held piece: it follows the pointer and shows, dimmed,
// where it cannot be laid, worked out anew each frame (the field may scroll
// under a still pointer).
#include "game/play/scene_level.h"

#include "engine/platform/input.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"

namespace game {

namespace {

constexpr int FIELD_BOTTOM = 650;

std::pair<int, int> pointer()
{
    if (!KIX::g_mouse_pos)
        return {0, 0};
    return {KIX::g_mouse_pos->x, KIX::g_mouse_pos->y};
}

}  // namespace

void CScene_Level::move_held_pipe()
{
    if (!heldPipe || !field)
        return;
    const auto [x, y] = pointer();
    heldPipe->set_position(static_cast<float>(x), static_cast<float>(y));
    if (y <= FIELD_BOTTOM && !field->can_place(shape_of(heldPipe.get()), static_cast<float>(x), static_cast<float>(y)))
        heldPipe->tint_dim();
    else
        heldPipe->tint_normal();
}

void CScene_Level::track_pointer()
{
    if (dragging)
        move_held_pipe();
}

}  // namespace game

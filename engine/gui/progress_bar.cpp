/*
 * Builds and keeps a bar drawn from one texture split into two cells. build makes a frame mesh
 * from the first cell at half the texture's width, and a fill mesh from the second cell parented
 * to the same transform. value_changed resizes the fill and crops its UV rect to the fraction, and
 * fires on_filled once each time the bar reaches full; set_size reruns it. load_resources builds
 * on the first call that finds a texture, and later swaps the texture into both meshes.
 */
#include "engine/gui/progress_bar.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"

namespace KIX {

namespace {
constexpr int kCells = 2;
}

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int id, const std::string& name) : KC_BASEPROGRESS(id), texture_name(name)
{
    type = GUI_TYPE_PROGRESS_BAR;
}

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int id, KS_TEXTURE* texture) : KC_BASEPROGRESS(id)
{
    type = GUI_TYPE_PROGRESS_BAR;
    build(texture);
}

KC_GUI_PROGRESS_BAR::~KC_GUI_PROGRESS_BAR()
{
    delete fill;
    delete frame;
    delete on_filled;
}

void KC_GUI_PROGRESS_BAR::build(KS_TEXTURE* texture)
{
    // Runs at most once; a null texture leaves loaded false, so a later load_resources can try
    // again.
    if (loaded || !texture)
        return;
    loaded = true;
    frame = new KC_MESH(texture, transform);
    // Each cell is half the texture's width: a 200-pixel texture gives half = 100, which also
    // becomes cell_width.
    const int half = static_cast<int>(static_cast<float>(gui::texture_width(texture)) * 0.5f);
    frame->set_size(half, static_cast<int>(frame->height()));
    frame->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    frame->set_frame(kCells, 1, 0, false);
    cell_width = half;
    cell_height = static_cast<int>(frame->height());
    fill = new KC_MESH(texture, nullptr);
    fill->get_transform()->parent = transform;
    fill->set_size(0, cell_height);
    fill->set_uv_rect(0.5f, 0.0f, 0.5f, 1.0f);
    fill->set_frame(kCells, 1, 1, false);
    // The fill stays empty until the next change of value or size.
}

void KC_GUI_PROGRESS_BAR::value_changed()
{
    // Before build there are no meshes, so nothing happens; the fill catches up at the next change
    // of value or size.
    if (!loaded)
        return;
    // With cell_width 100 and fraction 0.25 the fill is 25 wide and its UV rect ends at 0.625, so
    // the picture is cropped rather than stretched.
    fill->set_size(static_cast<int>(static_cast<float>(cell_width) * fraction), cell_height);
    fill->set_uv_rect(0.5f, 0.0f, 0.5f + 0.5f * fraction, 1.0f);
    // The pivot half a cell right of the left edge: the fill starts where
    // the centred frame starts and grows to the right.
    fill->set_anchor(ANCHOR_LEFT, 0.5f * static_cast<float>(cell_width), 0.0f);
    // filled_armed is a latch: any value below full re-arms it, and the first full value fires
    // on_filled and disarms it, so repeated full values fire once.
    if (!full) {
        filled_armed = true;
    } else if (filled_armed) {
        filled_armed = false;
        callback_invoke(on_filled, this);
    }
}

void KC_GUI_PROGRESS_BAR::set_size(int width, int height)
{
    cell_width = width;
    cell_height = height;
    // Sizes set before build are only stored, and build then overwrites them from the texture.
    if (!frame)
        return;
    frame->set_size(width, height);
    frame->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    value_changed();
}

void KC_GUI_PROGRESS_BAR::set_angle(float radians) { transform->rotation.z = radians; }

void KC_GUI_PROGRESS_BAR::draw()
{
    gui::draw_world(frame);
    gui::draw_world(fill);
}

void KC_GUI_PROGRESS_BAR::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    if (!loaded) {
        build(texture);
        return;
    }
    gui::swap_texture_in(frame, texture);
    gui::swap_texture_in(fill, texture);
}

void KC_GUI_PROGRESS_BAR::unload_resources()
{
    if (!frame || !fill)
        return;
    // One use was taken for both meshes: one is given back.
    gui::give_back_texture(frame);
    // The fill is pointed at whatever texture frame holds after the give-back, so the two meshes
    // keep sharing one texture.
    fill->set_texture(frame->get_texture());
}

}  // namespace KIX

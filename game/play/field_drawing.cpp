// What a drawn field adds to the rules: it makes and feeds the field view,
// the debug grid, the water strip, the pump gutter and gauge and, on the
// last level of a pack, the pack picture and its stripe, and draws them in
// that order. A field of rules only makes none of them, so every call here
// is then a no-op. Depends on the view classes, the repository and the
// renderer; see field.h.
#include "game/play/field.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "game/model/game_globals.h"
#include "game/play/pipe_piece.h"
#include "game/view/field_grid.h"
#include "game/view/field_view.h"
#include "game/view/water_animation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {

namespace {

constexpr const char* GUTTER_TEXTURE = "graphics/main/interface pump_gutter.png";
constexpr const char* GAUGE_TEXTURE = "graphics/main/interface pump_water.png";
constexpr float QUARTER_TURN = 1.5707964f;

KIX::KC_MESH* make_mesh(const std::string& texture, int anchor)
{
    KIX::KS_TEXTURE* t = KIX::g_repository ? KIX::g_repository->get_texture(texture.c_str()) : nullptr;
    auto* mesh = new KIX::KC_MESH(t, nullptr);
    mesh->set_anchor(anchor, 0.0f, 0.0f);
    return mesh;
}

void free_mesh(KIX::KC_MESH*& mesh)
{
    if (!mesh)
        return;
    if (KIX::g_repository && mesh->get_texture())
        KIX::g_repository->release_texture(mesh->get_texture());
    delete mesh;
    mesh = nullptr;
}

}  // namespace

gPiece_Shape shape_of(const gPipe_Piece* piece)
{
    return piece ? gPiece_Shape{piece->type(), piece->angle()} : gPiece_Shape{};
}

std::string back_texture_name(const std::string& n) { return "graphics/main/backs back" + n; }

gField::gField(gField_Mode m) : mode(m) {}

gField::~gField()
{
    if (waterRunning && hooks.stop_sound)
        hooks.stop_sound("sound_water_flow");
    release_meshes(false);
}

void gField::release_meshes(bool pack_only)
{
    free_mesh(backSprite);
    free_mesh(stripeSprite);
    if (pack_only)
        return;
    free_mesh(gutterSprite);
    free_mesh(gaugeSprite);
}

void gField::make_drawn_parts()
{
    if (!drawn())
        return;
    grid = std::make_unique<gField_Grid>();
    waterStrip = std::make_unique<gWater_Animation>();
    waterStrip->build();
    release_meshes(false);
    gutterSprite = make_mesh(GUTTER_TEXTURE, KIX::ANCHOR_CENTER);
    gaugeSprite = make_mesh(GAUGE_TEXTURE, KIX::ANCHOR_TOP_LEFT);
    gaugeFullHeight = static_cast<int>(gaugeSprite->height());
}

void gField::make_view()
{
    if (!drawn() || !level)
        return;
    view = std::make_unique<gField_View>();
    view->setup(level);
    view->load_sprites();
}

void gField::load_pack_picture()
{
    release_meshes(true);
    if (!drawn() || g_current_level % 5 != 0 || g_current_level <= 0)
        return;
    int n = g_current_level / 5;
    const char* root = KIX::g_file_system ? KIX::g_file_system->get_resources_folder() : "";
    std::error_code error;
    const auto file = std::filesystem::path(root) / ("graphics/main/backs/back" + std::to_string(n) + ".png");
    if (!std::filesystem::exists(file, error))
        n = 1;
    backSprite = make_mesh(back_texture_name(std::to_string(n)) + ".png", KIX::ANCHOR_CENTER);
    if (n != 3 && n != 6 && n != 9)
        stripeSprite = make_mesh(PACK_STRIPE_TEXTURE, KIX::ANCHOR_CENTER);
}

void gField::move_drawn_origin()
{
    if (grid)
        grid->set_position(originX, originY);
    if (view)
        view->set_origin(originX, originY);
}

void gField::set_highlight(int x, int y)
{
    if (view)
        view->set_hover_cell(x, y);
}

void gField::draw(int clock_ms, int highlight_x, int highlight_y)
{
    if (!drawn() || !level)
        return;
    if (view)
        view->draw(highlight_x, highlight_y);
    if (debugGridVisible && grid)
        grid->draw();
    if (waterStrip) {
        waterStrip->pos_y = static_cast<float>(pixelHeight) + originY - 10.0f;
        waterStrip->draw();
    }
    draw_gauge(clock_ms);
    draw_pack_picture();
}

void gField::draw_gauge(int clock_ms)
{
    if (!gutterSprite || !gaugeSprite || !network)
        return;
    const auto start = network->start_cell();
    if (!level->inside(start.first, start.second))
        return;
    const auto centre = cell_centre(start.first, start.second);
    const float cx = centre.first;
    const float cy = centre.second;
    const float e = gauge_fraction(clock_ms);
    const float h = std::trunc(e * static_cast<float>(gaugeFullHeight));
    gaugeSprite->set_uv_rect(0.0f, 1.0f - e, 1.0f, 1.0f);
    gaugeSprite->set_size_f(gaugeSprite->width(), h);
    gaugeSprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
    gutterSprite->set_position(cx, cy, 0.0f);
    if (level->scrollingType == 1) {
        gutterSprite->set_angle(QUARTER_TURN);
        gaugeSprite->set_angle(QUARTER_TURN);
        gaugeSprite->set_position(cx - 25.0f + h, cy - 25.0f, 0.0f);
    } else {
        // Types 2 and 3 draw as type 0: upright, growing up from the cell's
        // lower edge.
        gutterSprite->set_angle(0.0f);
        gaugeSprite->set_angle(0.0f);
        gaugeSprite->set_position(cx - 25.0f, cy + 25.0f - h, 0.0f);
    }
    gutterSprite->draw();
    if (h > 0.0f)
        gaugeSprite->draw();
}

float gField::gauge_fraction(int clock_ms) const
{
    // A level without star times shows an empty gauge rather than dividing
    // by zero.
    if (!level || level->timeFor3Stars <= 0)
        return 0.0f;
    const float e = static_cast<float>(clock_ms) * level->stepOfWaterFlowingOut / 1000.0f /
                    static_cast<float>(level->timeFor3Stars);
    return std::isfinite(e) ? std::clamp(e, 0.0f, 1.0f) : 0.0f;
}

void gField::draw_pack_picture()
{
    if (g_current_level % 5 != 0)
        return;
    const float o = (g_current_level == 15 || g_current_level == 30 || g_current_level == 45) ? 100.0f : 0.0f;
    if (!(introStartY > 0.0f || (introStartY == 0.0f && o + originY > 0.0f)))
        return;
    // The band and the picture ride above the field and come to rest, when
    // the close-up scroll ends, exactly where the close-up window shows its
    // own: the window then opens over the same picture instead of beside a
    // second copy. The band lies behind the picture, as in the window (it
    // is taller than the gap above the field and would hide its top rows).
    const float cx = static_cast<float>(g_screen_width / 2);
    const float cy = CLOSE_UP_CENTRE_Y + originY - close_up_target_y();
    if (stripeSprite) {
        stripeSprite->set_position(cx, cy, 0.0f);
        stripeSprite->draw();
    }
    if (backSprite) {
        backSprite->set_position(cx, cy, 0.0f);
        backSprite->draw();
    }
}

}  // namespace game

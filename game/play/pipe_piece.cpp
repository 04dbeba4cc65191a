// The pipe piece: atlas picture, angles, tints and flight fields.
#include "game/play/pipe_piece.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "game/view/atlas_cut.h"

namespace game {

using KIX::KS_COLOR;

// The destructor goes through destroy(), so a piece deleted without an explicit destroy() still
// gives its atlas texture back.
gPipe_Piece::~gPipe_Piece() { destroy(); }

std::string gPipe_Piece::picture_id(int type, bool bonus)
{
    // For example, type 3 with the bonus look gives "main_elements_pipes_pipe3_bonus".
    return "main_elements_pipes_pipe" + std::to_string(type) + (bonus ? "_bonus" : "");
}

void gPipe_Piece::make_mesh(int type, bool bonus)
{
    const pugi::xml_node image = atlas_image(picture_id(type, bonus).c_str());
    KIX::KS_TEXTURE* texture =
        KIX::g_repository ? KIX::g_repository->get_texture(GAME_ELEMENTS_ATLAS_TEXTURE) : nullptr;
    // The mesh is handed the address of transform_, so later moves and turns change the quad
    // without touching the mesh.
    mesh_ = std::make_unique<KIX::KC_MESH>(texture, &transform_);
    atlas_cut(image, mesh_.get());  // a fresh quad is opaque white, whatever the last tint
}

void gPipe_Piece::build(int type)
{
    if (type == 0)
        type = 1;
    destroy();
    type_ = type;
    transform_ = KIX::KS_TRANSFORM3();
    make_mesh(type, false);
    bonus_ = false;
}

// Unlike build, type 0 is kept as given, and its picture is looked up as
// "main_elements_pipes_pipe0".
void gPipe_Piece::set_type(int type)
{
    destroy();
    type_ = type;
    transform_ = KIX::KS_TRANSFORM3();
    make_mesh(type, false);
    bonus_ = false;
}

void gPipe_Piece::build_with_bonus(int type, bool bonus)
{
    if (type != 0)
        type_ = type;
    // The position and the z turn are saved before the transform is reset and restored after the
    // rebuild; no other part of the transform survives.
    const KIX::KS_VECTOR3 pos = transform_.pos;
    const float turn = transform_.rotation.z;
    destroy();
    transform_ = KIX::KS_TRANSFORM3();
    make_mesh(type_, bonus);
    transform_.set_position(pos.x, pos.y, 0.0f);
    transform_.rotation.z = turn;
    bonus_ = bonus;
}

void gPipe_Piece::set_bonus(bool bonus)
{
    // A rebuild makes a fresh opaque white quad while saved_color_ keeps the last tint, so a
    // dimmed or hidden piece needs show() or a tint again.
    if (bonus != bonus_)
        build_with_bonus(type_, bonus);
}

int gPipe_Piece::angle() const
{
    const float degrees = transform_.rotation.z * RAD_TO_DEG;
    // The cast truncates, so a quarter turn reads back as 90 rather than 89 only because the float
    // round trip lands on the whole degree.
    return static_cast<int>(degrees);
}

void gPipe_Piece::set_angle(float degrees)
{
    const float radians = degrees * DEG_TO_RAD;
    transform_.rotation.z = radians;
}

void gPipe_Piece::rotate()
{
    const float degrees = transform_.rotation.z * RAD_TO_DEG;
    const float turned = degrees + 90.0f;
    // Adding before the whole-degree cast and the modulo keeps the stored angle whole and within
    // 0..359: 270 becomes 360, and then 0.
    set_angle(static_cast<float>(static_cast<int>(turned) % 360));
}

void gPipe_Piece::set_position(float x, float y) { transform_.set_position(x, y, 0.0f); }

void gPipe_Piece::move_by(float dx, float dy)
{
    transform_.set_position(transform_.pos.x + dx, transform_.pos.y + dy, 0.0f);
}

KIX::KS_VECTOR2 gPipe_Piece::position() const { return {transform_.pos.x, transform_.pos.y}; }

KIX::KS_VECTOR2 gPipe_Piece::drawn_size() const
{
    if (!mesh_)
        return {0.0f, 0.0f};
    // At 90 or 270 degrees the sides swap: a 40×80 quad turned 90 reports (80, 40).
    const bool across = angle() % 180 != 0;
    const float w = mesh_->width();
    const float h = mesh_->height();
    return across ? KIX::KS_VECTOR2(h, w) : KIX::KS_VECTOR2(w, h);
}

void gPipe_Piece::draw()
{
    if (mesh_)
        mesh_->draw();
}

void gPipe_Piece::apply_color(KS_COLOR color)
{
    if (mesh_)
        mesh_->set_color(color.argb());
}

void gPipe_Piece::tint_dim()
{
    saved_color_ = KS_COLOR(150, 100, 100, 100);
    apply_color(saved_color_);
}

void gPipe_Piece::tint_normal()
{
    saved_color_ = KS_COLOR(255, 255, 255, 255);
    apply_color(saved_color_);
}

// Clearing the top byte of the ARGB value sets alpha to 0 and keeps the colour; saved_color_ is
// untouched, so show() brings back the same tint.
void gPipe_Piece::hide() { apply_color(KS_COLOR(saved_color_.argb() & 0x00FFFFFFu)); }

void gPipe_Piece::show() { apply_color(saved_color_); }

// Visibility is read from the alpha byte of vertex 0; a piece with no quad is never visible.
bool gPipe_Piece::is_visible() const { return mesh_ && (mesh_->get_vertex_color(0) >> 24) != 0; }

float gPipe_Piece::flight_fraction() const
{
    if (flight_duration_ <= 0.0f)
        return 1.0f;
    // The result is not clamped and passes 1 once elapsed exceeds duration; callers treat 1 or
    // more as arrival.
    return flight_elapsed_ / flight_duration_;
}

void gPipe_Piece::destroy()
{
    if (!mesh_)
        return;
    // The texture is released only when both a repository and a texture exist; a second call finds
    // no mesh and returns.
    if (KIX::g_repository && mesh_->get_texture())
        KIX::g_repository->release_texture(mesh_->get_texture());
    mesh_.reset();
}

}  // namespace game

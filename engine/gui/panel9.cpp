/*
 * Draws a nine-slice frame: corners keep their size, edges stretch along one axis and the centre
 * along both. The nine names are kept until load_resources fetches their textures. The first load
 * with all nine present builds the pieces; later loads swap textures in. make_pieces makes the
 * meshes and the minimum size from the corners. finish_build makes the hit zone and parents the
 * pieces. layout sizes the edges and centre to fill width and height, and anchors every piece
 * around the centre quad.
 */
#include "engine/gui/panel9.h"

#include <algorithm>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

namespace {
// Texture addressing per piece: corners clamp, top and bottom edges repeat
// along u, left and right edges along v, the centre along both.
constexpr int kAddress[KC_GUI_PANEL9::PIECES] = {0, 1, 0, 2, 3, 2, 0, 1, 0};
}  // namespace

KC_GUI_PANEL9::KC_GUI_PANEL9(int id, const std::string& top_left, const std::string& top, const std::string& top_right,
                             const std::string& left, const std::string& centre, const std::string& right,
                             const std::string& bottom_left, const std::string& bottom, const std::string& bottom_right)
    : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL9, false), piece_names{top_left, top,         top_right, left,        centre,
                                                                right,    bottom_left, bottom,    bottom_right}
{}

KC_GUI_PANEL9::KC_GUI_PANEL9(int id, const std::array<KS_TEXTURE*, PIECES>& textures)
    : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL9, false)
{
    // Any missing texture leaves the panel unbuilt: null pieces and loaded false.
    if (std::find(textures.begin(), textures.end(), nullptr) != textures.end())
        return;
    make_pieces(textures);
    // This constructor starts at the minimum size and sets no addressing on the pieces.
    width = min_width;
    height = min_height;
    finish_build();
}

KC_GUI_PANEL9::KC_GUI_PANEL9(int id) : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL9, false)
{
    std::array<KS_TEXTURE*, PIECES> textures;
    textures.fill(gui::default_texture());
    // With no default texture nothing is built, and the first load builds from the names.
    if (!textures[0])
        return;
    build(textures);
    // Stand-in pieces: the first load builds them anew from the names.
    loaded = false;
}

KC_GUI_PANEL9::~KC_GUI_PANEL9()
{
    for (KC_MESH* piece : pieces)
        delete piece;
}

void KC_GUI_PANEL9::make_pieces(const std::array<KS_TEXTURE*, PIECES>& textures)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Old meshes are deleted first, since build can run twice: once with default textures here
        // and again on first load.
        delete pieces[i];
        pieces[i] = new KC_MESH(textures[i], nullptr);
    }
    // Corners 16 and 16 wide give a minimum width of 32; the height uses top-left plus
    // bottom-left.
    min_width = static_cast<int>(pieces[TOP_LEFT]->width() + pieces[TOP_RIGHT]->width());
    min_height = static_cast<int>(pieces[TOP_LEFT]->height() + pieces[BOTTOM_LEFT]->height());
}

// The build from names: pieces with their addressing; a size set before
// stays, even below the minimum.
void KC_GUI_PANEL9::build(const std::array<KS_TEXTURE*, PIECES>& textures)
{
    make_pieces(textures);
    for (int i = 0; i < PIECES; ++i)
        pieces[static_cast<size_t>(i)]->set_address(kAddress[i]);
    // Zero means no size was set yet.
    if (width == 0)
        width = min_width;
    if (height == 0)
        height = min_height;
    finish_build();
}

void KC_GUI_PANEL9::finish_build()
{
    // The hit zone is remade because finish_build can run more than once.
    delete hit_zone;
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
    for (KC_MESH* piece : pieces)
        piece->get_transform()->parent = transform;
    loaded = true;
    layout();
}

void KC_GUI_PANEL9::layout()
{
    if (!loaded)
        return;
    auto own_w = [this](Piece p) { return static_cast<int>(pieces[p]->width()); };
    auto own_h = [this](Piece p) { return static_cast<int>(pieces[p]->height()); };
    // Width 100 less two 16-wide corners leaves 68 for the top, bottom and centre.
    const int inner_w =
        static_cast<int>(static_cast<float>(width) - pieces[TOP_LEFT]->width() - pieces[TOP_RIGHT]->width());
    const int inner_h =
        static_cast<int>(static_cast<float>(height) - pieces[TOP_LEFT]->height() - pieces[BOTTOM_LEFT]->height());
    pieces[CENTRE]->set_size(inner_w, inner_h);
    pieces[TOP]->set_size(inner_w, own_h(TOP));
    pieces[BOTTOM]->set_size(inner_w, own_h(BOTTOM));
    pieces[LEFT]->set_size(own_w(LEFT), inner_h);
    pieces[RIGHT]->set_size(own_w(RIGHT), inner_h);

    // Each piece's anchor point lands on the matching side or corner of the
    // centre quad, which is centred on the panel's origin.
    const float cw = pieces[CENTRE]->width() * 0.5f;
    const float ch = pieces[CENTRE]->height() * 0.5f;
    struct Place
    {
        Piece piece;
        int anchor;
        float ox, oy;
    };
    const Place places[] = {
        {CENTRE, ANCHOR_CENTER, 0, 0},
        {TOP_LEFT, ANCHOR_BOTTOM_RIGHT, cw, ch},
        {TOP, ANCHOR_BOTTOM, 0, ch},
        {TOP_RIGHT, ANCHOR_BOTTOM_LEFT, -cw, ch},
        {LEFT, ANCHOR_RIGHT, cw, 0},
        {RIGHT, ANCHOR_LEFT, -cw, 0},
        {BOTTOM_LEFT, ANCHOR_TOP_RIGHT, cw, -ch},
        {BOTTOM, ANCHOR_TOP, 0, -ch},
        {BOTTOM_RIGHT, ANCHOR_TOP_LEFT, -cw, -ch},
    };
    for (const Place& p : places)
        pieces[p.piece]->set_anchor(p.anchor, p.ox, p.oy);
    // The pieces sit around the origin, so the hit zone is centred there
    // too; the pieces compose with the position alone, not with this pivot.
    transform->set_pivot(0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height), transform->pivot.z);
}

void KC_GUI_PANEL9::set_size(int w, int h)
{
    // Unlike build, this clamps to the minimum: set_size(10, 10) with 32x32 corners gives 32x32.
    width = std::max(w, min_width);
    height = std::max(h, min_height);
    layout();
    // The hit zone is resized after layout so it matches the clamped size.
    if (hit_zone) {
        hit_zone->set_width(static_cast<float>(width));
        hit_zone->set_height(static_cast<float>(height));
    }
}

void KC_GUI_PANEL9::draw()
{
    for (KC_MESH* piece : pieces)
        gui::draw_world(piece);
}

void KC_GUI_PANEL9::load_resources()
{
    std::array<KS_TEXTURE*, PIECES> textures;
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i] = gui::get_texture(piece_names[i]);
    // Already built: textures are swapped into the existing pieces and the size stays.
    if (loaded) {
        for (size_t i = 0; i < pieces.size(); ++i)
            gui::swap_texture_in(pieces[i], textures[i]);
        return;
    }
    // The first build needs all nine textures; otherwise the panel stays unbuilt.
    if (std::find(textures.begin(), textures.end(), nullptr) != textures.end())
        return;
    build(textures);
}

void KC_GUI_PANEL9::unload_resources()
{
    // An unbuilt panel has no pieces to give textures back from.
    if (!loaded)
        return;
    for (KC_MESH* piece : pieces)
        gui::give_back_texture(piece);
}

}  // namespace KIX

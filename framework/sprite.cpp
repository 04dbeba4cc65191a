// G_SPRITE: texture binding by name, quad geometry, hot spots, texture
// rectangles, the sprite description and copying.
#include "framework/sprite.h"

#include <cmath>

#include "engine/SERVICE/repository.h"
#include "engine/core/vector2.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture.h"

namespace KIX_GF {

using namespace KIX;

// The keyword's index in the table is its code, in the same order as the HS_ enum, so "HS_MR" at
// index 8 gives 8; a miss falls back to the centre.
unsigned hot_spot_by_name(const std::string& name)
{
    static const char* const names[] = {"HS_MID", "HS_UL", "HS_UR", "HS_DL", "HS_DR",
                                        "HS_MU",  "HS_MD", "HS_ML", "HS_MR"};
    for (unsigned code = 0; code < 9; ++code)
        if (name == names[code])
            return code;
    return HS_MID;
}

// The transform is made first because bind_texture ends in apply_hot_spot, which writes the pivot
// only when a transform exists. The default texture never sets the size, so width and height stay
// -1 until a real texture or an explicit size arrives.
G_SPRITE::G_SPRITE()
{
    transform = new KS_TRANSFORM3();
    owns_transform = true;
    build_quad();
    bind_texture(default_texture());
}

G_SPRITE::G_SPRITE(const std::string& file) : G_SPRITE() { file_ = file; }

G_SPRITE::G_SPRITE(pugi::xml_node description) : G_SPRITE() { read_xml(description); }

// The base is default-built here; copy_from then fills every sprite field, including the transform
// and texture bindings.
G_SPRITE::G_SPRITE(const G_SPRITE& other) : KC_MESH() { copy_from(other); }

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other)
{
    if (this == &other)
        return *this;
    // The old texture use and an owned transform are given up before copying, so neither is leaked
    // when their pointers are overwritten.
    release_texture();
    drop_owned();
    copy_from(other);
    return *this;
}

// The source's colours and texture rectangle stay behind: a copy is white
// and shows the whole texture.
void G_SPRITE::copy_from(const G_SPRITE& other)
{
    // Ownership follows the source. An owning source is deep-copied, or gets a fresh identity
    // transform when it has none. A sharing source's transform is shared again.
    owns_transform = other.owns_transform;
    if (owns_transform)
        transform = other.transform != nullptr ? new KS_TRANSFORM3(*other.transform) : new KS_TRANSFORM3();
    else
        transform = other.transform;
    state = other.state;
    file_ = other.file_;
    width_ = other.width_;
    height_ = other.height_;
    hot_spot_ = other.hot_spot_;
    build_quad();
    bind_texture(default_texture());
    // The copy asks the repository for its own use of the file, so either sprite can release
    // without affecting the other.
    if (other.is_loaded())
        load_texture();
}

G_SPRITE::~G_SPRITE()
{
    release_texture();
    // The mesh's destructor frees the quad and an owned transform.
}

void G_SPRITE::drop_owned()
{
    if (owns_transform)
        delete transform;
    transform = nullptr;
    owns_transform = false;
}

KS_TEXTURE* G_SPRITE::default_texture() const { return g_renderer != nullptr ? g_renderer->default_texture : nullptr; }

// The renderer's default texture counts as nothing loaded, so release_texture never hands it back
// to the repository.
bool G_SPRITE::is_loaded() const { return texture != nullptr && texture != default_texture(); }

void G_SPRITE::load_texture()
{
    // An already loaded sprite takes no second use; an empty file name or a missing repository
    // leaves the default texture bound.
    if (is_loaded() || file_.empty() || g_repository == nullptr)
        return;
    bind_texture(g_repository->get_texture(file_.c_str()));
}

void G_SPRITE::release_texture()
{
    if (!is_loaded())
        return;
    // Without a repository the use cannot be given back, but the sprite still falls back to the
    // default texture.
    if (g_repository != nullptr)
        g_repository->release_texture(texture);
    bind_texture(default_texture());
}

void G_SPRITE::bind_texture(KS_TEXTURE* record)
{
    texture = record;
    // Only an unset width or height takes the texture's size. For example, a fresh sprite binding
    // a 64x32 texture becomes 64x32, while one sized 10x10 keeps 10x10.
    if (record != nullptr && record != default_texture() && (width_ == -1.0f || height_ == -1.0f))
        set_size(static_cast<float>(record->size.x), static_cast<float>(record->size.y));
    apply_hot_spot();
}

void G_SPRITE::set_file(const std::string& file)
{
    // While nothing is loaded only the name changes; the next load_texture picks it up.
    if (!is_loaded()) {
        file_ = file;
        return;
    }
    release_texture();
    file_ = file;
    load_texture();
}

// Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; white,
// the whole texture. The top-left corner never moves.
void G_SPRITE::build_quad()
{
    quad[0].set_position(0.0f, 0.0f, 0.0f);
    quad[1].set_position(width_, 0.0f, 0.0f);
    quad[2].set_position(width_, height_, 0.0f);
    quad[3].set_position(0.0f, height_, 0.0f);
    for (int i = 0; i < 4; ++i)
        quad[i].set_color(0xFFFFFFFFu);
    set_uv(0.0f, 0.0f, 1.0f, 1.0f);
}

void G_SPRITE::set_size(float width, float height)
{
    width_ = width;
    height_ = height;
    // Only the right and bottom coordinates move; corner 0 stays at the origin.
    quad[1].position.x = quad[2].position.x = width;
    quad[2].position.y = quad[3].position.y = height;
    apply_hot_spot();
}

void G_SPRITE::set_width(float width)
{
    width_ = width;
    quad[1].position.x = quad[2].position.x = width;
    apply_hot_spot();
}

void G_SPRITE::set_height(float height)
{
    height_ = height;
    quad[2].position.y = quad[3].position.y = height;
    apply_hot_spot();
}

void G_SPRITE::apply_hot_spot() { set_hot_spot(hot_spot_, 0.0f, 0.0f); }

void G_SPRITE::set_hot_spot(unsigned code, float dx, float dy)
{
    // The code is stored even when it cannot be applied, so a later apply_hot_spot uses it once a
    // transform exists.
    hot_spot_ = code;
    if (transform == nullptr || code > HS_MR)
        return;
    // Pivot x and y of each code as fractions of the width and height
    // (halving is exact in floats, so 0.5 x W is W / 2).
    static const float fx[9] = {0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 1.0f};
    static const float fy[9] = {0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f};
    // For HS_DR on a 64x32 sprite the pivot is (64, 32), so the lower-right corner sits on the
    // position; dx and dy add to the pivot.
    transform->pivot.x = fx[code] * width_ + dx;
    transform->pivot.y = fy[code] * height_ + dy;
}

void G_SPRITE::set_position_x(float x)
{
    if (transform != nullptr)
        transform->pos.x = x;
}

void G_SPRITE::set_position_y(float y)
{
    if (transform != nullptr)
        transform->pos.y = y;
}

void G_SPRITE::set_transform(KS_TRANSFORM3* t)
{
    // Setting the current transform again returns early, so drop_owned does not delete it.
    if (t == transform)
        return;
    // Only a transform the sprite made or was given is its to delete; a
    // shared one (a non-owning copy's) belongs to someone else.
    drop_owned();
    transform = t;
    // A null transform leaves the sprite unowned; positioning, hot spots and mouse tests then do
    // nothing.
    owns_transform = t != nullptr;
}

void G_SPRITE::set_uv(float left, float top, float right, float bottom)
{
    quad[0].set_uv(left, top);
    quad[1].set_uv(right, top);
    quad[2].set_uv(right, bottom);
    quad[3].set_uv(left, bottom);
}

void G_SPRITE::set_frame(int cols, int rows, int index)
{
    // A grid without cells has no frame to show.
    if (cols <= 0 || rows <= 0)
        return;
    const float cell_w = 1.0f / static_cast<float>(cols);
    const float cell_h = 1.0f / static_cast<float>(rows);
    // Cells are counted row by row. For cols 4, rows 2 and index 6, each cell is 0.25 by 0.5, and
    // the rectangle spans 0.5..0.75 across and 0.5..1.0 down.
    const float left = cell_w * static_cast<float>(index % cols);
    const float top = cell_h * static_cast<float>(index / cols);
    set_uv(left, top, left + cell_w, top + cell_h);
}

void G_SPRITE::set_uv_pixels(int left, int top, int right, int bottom)
{
    if (texture == nullptr || texture->size.x <= 0 || texture->size.y <= 0)
        return;
    const float w = static_cast<float>(texture->size.x);
    const float h = static_cast<float>(texture->size.y);
    // Pixels are divided by the bound texture's size; on a 128-wide texture, a left of 32 gives
    // 0.25.
    set_uv(static_cast<float>(left) / w, static_cast<float>(top) / h, static_cast<float>(right) / w,
           static_cast<float>(bottom) / h);
}

void G_SPRITE::tile_texture()
{
    if (texture == nullptr || texture->size.x <= 0 || texture->size.y <= 0)
        return;
    // The sprite size is cut to whole pixels first. A 100.7-wide sprite over a 50-pixel texture
    // gets u = 2.0, so the texture repeats twice.
    set_uv(0.0f, 0.0f, static_cast<float>(static_cast<int>(width_)) / static_cast<float>(texture->size.x),
           static_cast<float>(static_cast<int>(height_)) / static_cast<float>(texture->size.y));
}

void G_SPRITE::set_color(KS_COLOR color)
{
    for (int i = 0; i < 4; ++i)
        quad[i].color = color;
}

// Corner 0 stands for the whole quad, since set_color gives every corner the same colour.
KS_COLOR G_SPRITE::get_color() const { return quad[0].color; }

void G_SPRITE::draw()
{
    if (g_renderer == nullptr)
        return;
    if (transform != nullptr) {
        const KS_TRANSFORM3 world = transform->world(false, false, false);
        g_renderer->set_world_transform(&world);
    }
    draw_batch();
}

bool G_SPRITE::is_mouse_over() const
{
    if (transform == nullptr || g_mouse_pos == nullptr)
        return false;
    const KS_TRANSFORM3 world = transform->world(false, false, false);
    // The box starts at position minus pivot and spans the stored size, edges included. At
    // position (100, 50), HS_MID on 64x32 gives x 68..132 and y 34..66.
    const float left = world.pos.x - world.pivot.x;
    const float top = world.pos.y - world.pivot.y;
    const float mx = static_cast<float>(g_mouse_pos->x);
    const float my = static_cast<float>(g_mouse_pos->y);
    return left <= mx && mx <= left + width_ && top <= my && my <= top + height_;
}

void G_SPRITE::read_xml(pugi::xml_node description)
{
    if (!description)
        return;
    // In this order, so that a later child can undo an earlier one.
    if (pugi::xml_node file = description.child("FILE"))
        file_ = file.child_value();
    if (pugi::xml_node spot = description.child("HOT_SPOT"))
        set_hot_spot(hot_spot_by_name(spot.child_value()), 0.0f, 0.0f);
    if (pugi::xml_node pos = description.child("POS")) {
        KS_VECTOR2 p;
        p.by_str(pos.child_value());
        if (transform != nullptr)
            transform->set_position(p.x, p.y, 0.0f);
    }
    if (pugi::xml_node text = description.child("TRANSFORM")) {
        if (transform != nullptr)
            transform->by_str(text.child_value());
    }
    if (pugi::xml_node color = description.child("COLOR")) {
        KS_COLOR c;
        c.by_str(color.child_value());
        set_color(c);
    }
    // SIZE comes last: set_size recomputes the pivot from the stored hot spot, so an earlier
    // HOT_SPOT fits the final size.
    if (pugi::xml_node size = description.child("SIZE")) {
        KS_VECTOR2 s;
        s.by_str(size.child_value());
        set_size(s.x, s.y);
    }
}

}  // namespace KIX_GF

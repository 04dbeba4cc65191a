// G_SPRITE: the framework's picture, a textured quad that knows its texture
// by resource name, so its owner can drop the texture and take it again from
// the repository whenever it unloads and reloads resources. It has a size, a
// hot spot (the point of the quad that sits on the transform's position) and
// can be described in XML (FILE, HOT_SPOT, POS, TRANSFORM, COLOR, SIZE).
// Also the hot-spot codes HS_MID..HS_MR and their keywords.
// Depends on KC_MESH, the repository and the renderer's default texture.
// It does not use the mesh's texture window, turned flag or anchor, and it
// never loads anything on construction.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/color.h"

namespace KIX_GF {

// The point of the quad that sits on the transform's position.
enum : unsigned
{
    HS_MID = 0,  // centre
    HS_UL = 1,   // upper-left corner
    HS_UR = 2,   // upper-right corner
    HS_DL = 3,   // lower-left corner
    HS_DR = 4,   // lower-right corner
    HS_MU = 5,   // middle of the upper edge
    HS_MD = 6,   // middle of the lower edge
    HS_ML = 7,   // middle of the left edge
    HS_MR = 8,   // middle of the right edge
};

// The code of a hot-spot keyword ("HS_UL" -> 1). Matched exactly, case
// included; any other text is HS_MID.
unsigned hot_spot_by_name(const std::string& name);

class G_SPRITE : public KIX::KC_MESH
{
public:
    // Each gives an identity transform the sprite owns, an unset size (-1),
    // HS_MID, and binds the renderer's default texture. Nothing is loaded.
    G_SPRITE();
    explicit G_SPRITE(const std::string& file);
    explicit G_SPRITE(pugi::xml_node description);
    // A copy is white and shows the whole texture; it takes its own use of
    // the texture when the source had one.
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Binds the file's texture from the repository when none is bound.
    virtual void load_texture();
    // Hands a bound texture back and binds the default texture.
    virtual void release_texture();
    // Applies a sprite description; a null element does nothing.
    virtual void read_xml(pugi::xml_node description);

    // Binds a texture record; the first real texture gives an unset size.
    void bind_texture(KIX::KS_TEXTURE* texture);
    // Swaps the picture; reloads at once only when one was loaded.
    void set_file(const std::string& file);
    const std::string& get_file() const { return file_; }
    bool is_loaded() const;

    // Geometry: each call moves the corners it concerns and re-applies the
    // hot spot without an offset.
    void set_size(float width, float height);
    void set_width(float width);
    void set_height(float height);
    float get_width() const { return width_; }
    float get_height() const { return height_; }
    // A positive offset moves the picture left and up. A code past HS_MR is
    // stored and leaves the pivot alone.
    void set_hot_spot(unsigned code, float dx = 0.0f, float dy = 0.0f);
    unsigned get_hot_spot() const { return hot_spot_; }
    void set_position_x(float x);
    void set_position_y(float y);
    // The sprite owns the given transform from now on.
    void set_transform(KIX::KS_TRANSFORM3* transform);

    // Texture rectangles in fractions of the texture (left, top, right, bottom).
    void set_uv(float left, float top, float right, float bottom);
    // Cell `index` of a cols x rows grid, row by row.
    void set_frame(int cols, int rows, int index);
    void set_uv_pixels(int left, int top, int right, int bottom);
    // Repeats the texture over the quad (with wrapping addressing).
    void tile_texture();

    void set_color(KIX::KS_COLOR color);
    KIX::KS_COLOR get_color() const;

    // Draws with the transform composed with its parents.
    void draw();
    // Whether the mouse lies over the quad (scale and rotation ignored).
    bool is_mouse_over() const;

private:
    KIX::KS_TEXTURE* default_texture() const;
    void build_quad();
    void apply_hot_spot();
    void drop_owned();
    void copy_from(const G_SPRITE& other);

    std::string file_;
    float width_ = -1.0f;
    float height_ = -1.0f;
    unsigned hot_spot_ = HS_MID;
};

}  // namespace KIX_GF

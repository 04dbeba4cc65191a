// KC_GUI_PANEL9: a frame that stretches to any size not below its corners,
// drawn from nine textures (four corners, four edges, a centre) whose meshes
// hang on the panel's transform around its origin.
// Depends on: panel_drag (input rules), hit_zone, mesh, repository.
#pragma once

#include <array>
#include <string>

#include "engine/gui/panel_drag.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_PANEL9 : public KC_GUI_DRAGGABLE
{
public:
    // Piece order: top-left, top, top-right, left, centre, right,
    // bottom-left, bottom, bottom-right.
    enum Piece
    {
        TOP_LEFT,
        TOP,
        TOP_RIGHT,
        LEFT,
        CENTRE,
        RIGHT,
        BOTTOM_LEFT,
        BOTTOM,
        BOTTOM_RIGHT,
        PIECES
    };

    KC_GUI_PANEL9(int id, const std::string& top_left, const std::string& top, const std::string& top_right,
                  const std::string& left, const std::string& centre, const std::string& right,
                  const std::string& bottom_left, const std::string& bottom, const std::string& bottom_right);
    KC_GUI_PANEL9(int id, const std::array<KS_TEXTURE*, PIECES>& textures);
    explicit KC_GUI_PANEL9(int id);
    ~KC_GUI_PANEL9() override;

    void draw() override;
    void set_size(int width, int height) override;
    float get_width() override { return static_cast<float>(width); }
    float get_height() override { return static_cast<float>(height); }
    void load_resources() override;
    void unload_resources() override;

    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    std::array<KC_MESH*, PIECES> pieces{};
    std::array<std::string, PIECES> piece_names;
    bool loaded = false;

private:
    void make_pieces(const std::array<KS_TEXTURE*, PIECES>& textures);
    void build(const std::array<KS_TEXTURE*, PIECES>& textures);
    void finish_build();
    void layout();
};

}  // namespace KIX

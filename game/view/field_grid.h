// The debug grid: thin translucent lines on every cell boundary of the field,
// the middle of the field marked by thicker green lines, and each cell's
// column and row written near its top-left corner. Owned by the field
// controller, which sizes, builds and moves it with the field and draws it
// after the view while its debug flag is set. Depends on the repository
// (a white pixel texture stretched into lines) and the font library.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace KIX {
class KC_MESH;
}

namespace game {

class gField_Grid
{
public:
    static constexpr const char* LINE_TEXTURE = "graphics/gui white_pixel.png";
    static constexpr const char* LABEL_FONT = "font_cg_14_white";
    static constexpr unsigned LINE_COLOR = 0x64FFFFFFu;    // white at alpha 100
    static constexpr unsigned MIDDLE_COLOR = 0xAA7FFF00u;  // green at alpha 170

    gField_Grid() = default;
    ~gField_Grid();
    gField_Grid(const gField_Grid&) = delete;
    gField_Grid& operator=(const gField_Grid&) = delete;

    void set_size(int columns, int rows_)
    {
        cols = columns;
        rows = rows_;
    }
    // (Re)creates the line sprites: vertical lines 0..cols, then horizontal.
    void build();
    // Stores the grid's corner and moves every line with it.
    void set_position(float x, float y);
    // The lines in index order, then the labels of the cells near the screen.
    void draw();
    std::pair<float, float> cell_corner(int i, int j) const
    {
        return {grid_x + 50.0f * static_cast<float>(i), grid_y + 50.0f * static_cast<float>(j)};
    }
    // The label of cell (i, j) and where it is printed; false when the cell
    // lies too far off the screen to be labelled.
    bool cell_label(int i, int j, std::string& text, int& x, int& y) const;

    // Two hooks the field controller may call; the grid needs neither.
    void on_show() {}
    void on_hide() {}

    std::map<int, KIX::KC_MESH*> lines;  // owned
    int cols = 0;
    int rows = 0;
    float grid_x = 0.0f, grid_y = 0.0f;

private:
    void free_lines();
};

}  // namespace game

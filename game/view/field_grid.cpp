// The debug grid's lines and cell labels.
#include "game/view/field_grid.h"

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "framework/font_manager.h"

namespace game {

gField_Grid::~gField_Grid() { free_lines(); }

void gField_Grid::free_lines()
{
    // Every line took a texture use in build, and that use is returned before the line is deleted.
    for (auto& [index, sprite] : lines) {
        if (KIX::g_repository && sprite)
            KIX::g_repository->release_texture(sprite->get_texture());
        delete sprite;
    }
    lines.clear();
}

void gField_Grid::build()
{
    free_lines();
    // Cells are 50 px square; 10 columns by 8 rows give a 500 by 400 field.
    const int field_w = 50 * cols, field_h = 50 * rows;
    // Keys 0..cols are the cols+1 vertical lines, and the keys after them are the rows+1
    // horizontal lines. With 10 columns and 8 rows, keys 0..10 are vertical and 11..19 horizontal.
    for (int i = 0; i <= cols + rows + 1; ++i) {
        KIX::KS_TEXTURE* texture = KIX::g_repository ? KIX::g_repository->get_texture(LINE_TEXTURE) : nullptr;
        auto* line = new KIX::KC_MESH(texture, nullptr);
        lines[i] = line;
        line->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
        if (i <= cols) {
            line->set_size(1, field_h);
            line->set_position(50.0f * static_cast<float>(i), 0.0f, 0.0f);
        } else {
            line->set_size(field_w, 1);
            // Key cols+1 is the top horizontal line, at y 0.
            line->set_position(0.0f, 50.0f * static_cast<float>(i - cols - 1), 0.0f);
        }
        line->set_color(LINE_COLOR);
    }
    // mark recolours a line and widens it to 2 px; a key not in lines is ignored.
    auto mark = [&](int index, int w, int h) {
        auto it = lines.find(index);
        if (it == lines.end())
            return;
        it->second->set_color(MIDDLE_COLOR);
        it->second->set_size(w, h);
    };
    // An even count marks the single centre line; an odd count marks the two lines around the
    // centre cell. For example, 10 columns mark key 5 at x 250, and 9 columns mark keys 4 and 5.
    if (cols % 2 == 0) {
        mark(cols / 2, 2, field_h);
    } else {
        mark((cols - 1) / 2, 2, field_h);
        mark((cols + 1) / 2, 2, field_h);
    }
    if (rows % 2 == 0) {
        // Horizontal lines sit at cols + 1 + row index; with 10 columns and 8 rows this marks key
        // 15, at y 200.
        mark(cols + 1 + rows / 2, field_w, 2);
    } else {
        mark(cols + 1 + (rows - 1) / 2, field_w, 2);
        mark(cols + 1 + (rows + 1) / 2, field_w, 2);
    }
}

void gField_Grid::set_position(float x, float y)
{
    grid_x = x;
    grid_y = y;
    // The lines are laid out from the new origin as build does; their sizes and colours are kept.
    for (auto& [i, line] : lines) {
        if (i <= cols)
            line->set_position(x + 50.0f * static_cast<float>(i), y, 0.0f);
        else
            line->set_position(x, y + 50.0f * static_cast<float>(i - cols - 1), 0.0f);
    }
}

bool gField_Grid::cell_label(int i, int j, std::string& text, int& x, int& y) const
{
    const auto [cx, cy] = cell_corner(i, j);
    // Cells whose corner lies outside -50..1416 across or -50..800 down get no label.
    if (cx < -50.0f || cx > 1416.0f || cy < -50.0f || cy > 800.0f)
        return false;
    // The label shows the column index on its first line and the row index on its second.
    text = std::to_string(i) + "\n" + std::to_string(j);
    x = static_cast<int>(cx + 3.0f);
    // The text is placed 3 px right of and 10 px above the cell corner.
    y = static_cast<int>(cy - 10.0f);
    return true;
}

void gField_Grid::draw()
{
    for (auto& [i, line] : lines)
        line->draw();
    KIX::KC_FONT* font = KIX_GF::fGetFonts()->find(LABEL_FONT);
    if (!font)
        return;  // without its font the grid shows its lines only
    std::string text;
    int x = 0, y = 0;
    // Each cell gets one label, with i as the column and j as the row.
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            if (cell_label(i, j, text, x, y))
                font->print(x, y, "%s", text.c_str());
}

}  // namespace game

// The ground layers: background tiles, the level's decorations and the marks
// of the open connections, the furthest of which glow. None of them tests
// visibility. A tile narrower or shorter than a cell lays out nothing, and a
// decoration type without a sprite (outside 1..18) is skipped.
#include "game/app/level_data.h"
#include "game/play/open_connection.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

namespace game {

void gField_View::lay_out_tiles()
{
    tile_layout.clear();
    const int cw = tile_width / 50, ch = tile_height / 50;
    if (!level || cw <= 0 || ch <= 0)
        return;
    for (int r = 0; r <= (level->fieldHeight + 8) / ch; ++r)
        for (int c = 0; c <= (level->fieldWidth + 8) / cw; ++c)
            tile_layout[c][r] = 1;
}

void gField_View::draw_tiles()
{
    const int cw = tile_width / 50, ch = tile_height / 50;
    if (cw <= 0 || ch <= 0)
        return;
    const float sx = 50.0f * cw, sy = 50.0f * ch;
    for (int r = 0; r <= (level->fieldHeight + 8) / ch; ++r)
        for (int c = 0; c <= (level->fieldWidth + 8) / cw; ++c) {
            const auto column = tile_layout.find(c);
            if (column == tile_layout.end())
                continue;
            const auto entry = column->second.find(r);
            if (entry == column->second.end())
                continue;
            const auto tile = tile_sprites.find(entry->second);
            if (tile != tile_sprites.end())
                put(tile->second.get(), origin_x + c * sx - 200.0f, origin_y + r * sy - 200.0f);
        }
}

void gField_View::draw_decor()
{
    const int n = static_cast<int>(level->decor.size());
    for (int i = 1; i <= n; ++i) {
        const auto record = level->decor.find(i);
        if (record == level->decor.end())
            continue;
        const gLevel_Decor& d = record->second;
        const auto sprite = decor_sprites.find(d.type);
        if (d.type < 1 || d.type > 18 || sprite == decor_sprites.end())
            continue;
        const auto [cx, cy] = cell_centre(d.x, d.y);
        put(sprite->second.get(), cx + d.offsetX, cy + d.offsetY, static_cast<float>(static_cast<int>(d.angle)));
    }
}

std::pair<int, int> gField_View::furthest_open_connection() const
{
    const int n = static_cast<int>(open_connections.size());
    const auto first = open_connections.find(1);
    if (n == 0 || !level || first == open_connections.end() || !first->second)
        return {-1, -1};
    const int type = level->scrollingType;
    if (type < 0 || type > 3)
        return {-1, -1};
    int best = (type == 0 || type == 2) ? first->second->y : first->second->x;
    for (int i = 2; i <= n; ++i) {
        const auto e = open_connections.find(i);
        if (e == open_connections.end() || !e->second)
            continue;
        const int v = (type == 0 || type == 2) ? e->second->y : e->second->x;
        if ((type == 0 || type == 3) ? v > best : v < best)
            best = v;
    }
    switch (type) {
    case 0:
        return {-1, best};
    case 1:
        return {best, -1};
    case 2:
        return {-1, best};
    default:
        return {best, -1};
    }
}

std::pair<int, int> gField_View::furthest_open_connection_3() const
{
    const int n = static_cast<int>(open_connections.size());
    if (n == 0 || !level || level->scrollingType != 0 || !open_connections.count(1))
        return {-1, -1};
    int skip_rows[2] = {-1, -1};
    const gOpen_Connection* found = nullptr;
    for (int pass = 0; pass < 3; ++pass) {
        const gOpen_Connection* best = open_connections.at(1);
        for (int i = 2; i <= n; ++i) {
            const auto e = open_connections.find(i);
            if (e == open_connections.end() || !e->second)
                continue;
            if ((pass >= 1 && e->second->y == skip_rows[0]) || (pass >= 2 && e->second->y == skip_rows[1]))
                continue;
            if (best && e->second->y > best->y)
                best = e->second;
        }
        if (pass < 2 && best)
            skip_rows[pass] = best->y;
        found = best;
    }
    return found ? std::pair<int, int>{found->x, found->y} : std::pair<int, int>{-1, -1};
}

void gField_View::draw_open_connections()
{
    const auto [fc, fr] = furthest_open_connection();
    const int n = static_cast<int>(open_connections.size());
    for (int i = 1; i <= n; ++i) {
        const auto entry = open_connections.find(i);
        if (entry == open_connections.end() || !entry->second)
            continue;
        const gOpen_Connection& e = *entry->second;
        gElement_Sprite* sprite = open_connection_sprite.get();
        if (e.x == fc || e.y == fr) {
            const auto glow = glow_sprites.find(glow_frame);
            sprite = glow != glow_sprites.end() ? glow->second.get() : nullptr;
        }
        const auto [cx, cy] = cell_centre(e.x, e.y);
        for (int s = 0; s < 4; ++s)
            if (e.sides[s])
                put(sprite, cx, cy, 90.0f * s);
    }
}

}  // namespace game

// The ground layers: background tiles (reaching both edges of the screen),
// the level's decorations and the marks of the open connections, the
// furthest of which glow. None of them tests visibility. A tile narrower or
// shorter than a cell lays out nothing, and a decoration type without a
// sprite (outside 1..18) is skipped.
#include "framework/xml_values.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/open_connection.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Extra ground columns on a side at the most: enough for any screen, and a
// bound for a far-off origin.
constexpr float MOST_EXTRA_COLUMNS = 32.0f;

// A column index from a float, kept within [low, high].
int column_within(float value, float low, float high)
{
    return static_cast<int>(std::isfinite(value) ? std::clamp(value, low, high) : low);
}

}  // namespace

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
    const int last_c = (level->fieldWidth + 8) / cw, last_r = (level->fieldHeight + 8) / ch;
    // The grid reaches a few cells past the field's sides; a field narrower
    // than the screen less those margins (a narrow field on the wide screen)
    // would leave bare bands at the screen's edges, so columns are added on
    // either side until the ground meets both edges, each with the variant
    // of the grid's nearest column.
    const float column_0 = origin_x - 200.0f;
    const float half = static_cast<float>(tile_width) / 2.0f;
    const float last = static_cast<float>(last_c);
    const int first_c = column_within(std::floor((half - column_0) / sx), -MOST_EXTRA_COLUMNS, 0.0f);
    const int end_c = column_within(std::ceil((static_cast<float>(g_screen_width) - half - column_0) / sx), last,
                                    last + MOST_EXTRA_COLUMNS);
    for (int r = 0; r <= last_r; ++r)
        for (int c = first_c; c <= end_c; ++c) {
            const auto column = tile_layout.find(std::clamp(c, 0, last_c));
            if (column == tile_layout.end())
                continue;
            const auto entry = column->second.find(r);
            if (entry == column->second.end())
                continue;
            const auto tile = tile_sprites.find(entry->second);
            if (tile != tile_sprites.end())
                put(tile->second.get(), column_0 + c * sx, origin_y + r * sy - 200.0f);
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
        put(sprite->second.get(), cx + d.offsetX, cy + d.offsetY, static_cast<float>(KIX_GF::float_to_int(d.angle)));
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

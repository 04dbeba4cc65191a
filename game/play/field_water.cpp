// The field's open connections, follow target, completion and equipment
// check, and the water: its start, the fast-fill edge, the fill step and the
// end of the level.
#include "game/model/field_cells.h"
#include "game/play/field.h"

#include "engine/core/frame_time.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/pipe_rules.h"
#include "game/view/field_view.h"

#include <algorithm>

namespace game {

// Each empty cell that some neighbour opens toward gets one record, unless that neighbour is
// connectable equipment. Records are keyed 1, 2, 3… in scan order: columns, then rows within each.
// For example, an empty cell that pipes open into from sides 0 and 2 yields a single record with
// sides[0] and sides[2] set.
void gField::update_open_connections()
{
    openConnections.clear();
    if (!level)
        return;
    int next = 1;
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            if (level->cells[x][y].contentType != CONTENT_EMPTY)
                continue;
            for (int s = 0; s < 4; ++s) {
                if (!neighbour_opens_toward(*level, x, y, s) ||
                    is_connectable_equipment_at(*level, x + side_dx(s), y + side_dy(s)))
                    continue;
                // The four sides of one cell are visited in a row, and keys grow with each record,
                // so the highest key is the record just made. A new record is added only when that
                // last record belongs to another cell.
                if (openConnections.empty() || openConnections.rbegin()->second.x != x ||
                    openConnections.rbegin()->second.y != y) {
                    gOpen_Connection record;
                    record.x = x;
                    record.y = y;
                    openConnections[next++] = record;
                }
                openConnections.rbegin()->second.sides[s] = true;
            }
        }
    if (view) {
        // The view keeps pointers to the records; they live until the next
        // recomputation, which hands it a fresh map.
        gField_View::ConnectionMap copy;
        for (auto& [key, record] : openConnections)
            copy[key] = &record;
        view->set_open_connections(copy);
    }
}

int gField::connection_key_at(int x, int y) const
{
    // Linear search over the records. A result of 0 means no open connection sits on the cell,
    // since keys start at 1.
    for (const auto& [key, record] : openConnections)
        if (record.x == x && record.y == y)
            return key;
    return 0;
}

std::pair<int, int> gField::connection_cell(int key) const
{
    const auto it = openConnections.find(key);
    // An unknown key yields (-1, -1).
    return it == openConnections.end() ? std::make_pair(-1, -1) : std::make_pair(it->second.x, it->second.y);
}

bool gField::connection_glows(int key) const
{
    const auto it = openConnections.find(key);
    return it != openConnections.end() && it->second.glow;
}

// Picks the open connection furthest along the scroll: largest y for type 0, smallest x for 1,
// smallest y for 2, largest x for 3. On a tie, the earlier record stays. The origin target then
// shifts by the gap between that cell's centre and a fixed line, and never goes past the intro
// start.
void gField::scroll_to_furthest_connection()
{
    if (openConnections.empty() || !level)
        return;
    const int type = level->scrollingType;
    const gOpen_Connection* best = nullptr;
    for (const auto& entry : openConnections) {
        const gOpen_Connection& r = entry.second;
        if (!best || (type == 0 && r.y > best->y) || (type == 1 && r.x < best->x) || (type == 2 && r.y < best->y) ||
            (type == 3 && r.x > best->x))
            best = &r;
    }
    const auto centre = cell_centre(best->x, best->y);
    const float cx = centre.first;
    const float cy = centre.second;
    const float w = static_cast<float>(screenWidth);
    float v = 0.0f;
    switch (type) {
    case 0:
        // Example: a centre at y 700 gives v = -150, so the target is min(originY - 150,
        // introStartY), and the direction is up.
        v = 550.0f - cy;
        followTargetY = std::min(originY + v, introStartY);
        followDirection = v > 0.0f ? SIDE_DOWN : SIDE_UP;
        break;
    case 1:
        v = cx - 0.2f * w;
        followTargetX = std::max(originX - v, introStartX);
        followDirection = v > 0.0f ? SIDE_LEFT : SIDE_RIGHT;
        break;
    case 2:
        v = cy - 150.0f;
        followTargetY = std::max(originY - v, introStartY);
        followDirection = v > 0.0f ? SIDE_UP : SIDE_DOWN;
        break;
    case 3:
        v = 0.8f * w - cx;
        followTargetX = std::min(originX + v, introStartX);
        followDirection = v > 0.0f ? SIDE_RIGHT : SIDE_LEFT;
        break;
    default:
        // The scroll mode is left unchanged in this case.
        return;  // an unknown scrolling type has nowhere to follow
    }
    scrollMode = SCROLL_FOLLOW;
}

// Groups are rebuilt only after the cheap test passes. Without a network, the level is never
// complete.
bool gField::is_complete()
{
    if (!openConnections.empty() || !network)
        return false;
    network->rebuild_all_groups();
    return network->start_and_final_connected();
}

// Returns 0 when there is no network.
int gField::check_equipment() { return network ? network->connect_equipment() : 0; }

// Nothing starts unless rebuild_from_start succeeds. waterRunning then makes each later successful
// place_at call start_water again, so new pipes join the flood list.
void gField::start_water()
{
    if (!network || !network->rebuild_from_start())
        return;
    waterRunning = true;
    // The water comes in from the pump beside the start; the last match wins.
    auto inflow = [&](int x, int y) {
        int side = -1;
        for (int s = 0; s < 4; ++s) {
            const gLevel_Cell* n = level->cell(x + side_dx(s), y + side_dy(s));
            if (n && n->contentType == CONTENT_PIPE && pipe_is_equipment(n->pipeType))
                side = s;
        }
        return side;
    };
    const auto start = network->start_cell();
    gLevel_Cell* s = level->cell(start.first, start.second);
    if (s) {
        const int side = inflow(start.first, start.second);
        // A restart never dries a cell the water already reached.
        if (side != -1)
            s->inflowSide = side;
        // When the start cell has no equipment beside it and is a two-cell pipe, the other half is
        // checked too, so the pump may sit beside either half.
        if (side == -1 && s->contentType == CONTENT_PIPE && pipe_cell_count(s->pipeType) == 2) {
            const auto at =
                pipe_two_cell_part_position(s->pipeType, s->pipeAngle, s->pipePartNumber, float(start.first),
                                            float(start.second), s->pipePartNumber == 0 ? 1 : 0);
            gLevel_Cell* p = level->cell(int(at.first), int(at.second));
            const int other = p ? inflow(int(at.first), int(at.second)) : -1;
            if (p && other != -1)
                p->inflowSide = other;
        }
    }
    if (view)
        view->set_water_visible(true);
    const auto edge = fast_fill_edge();
    fastFillColumn = edge.first;
    fastFillRow = edge.second;
    // The sound loops with on and off times taken from the config; both are 0 when there is no
    // config.
    if (hooks.play_sound) {
        const float on = fGetConfig() ? fGetConfig()->get_float("flowingWaterOneCycleTime") : 0.0f;
        const float off = fGetConfig() ? fGetConfig()->get_float("flowingWaterPauseTime") : 0.0f;
        hooks.play_sound("sound_water_flow", true, on, off);
    }
}

// Returns the column or row of the cell 50 pixels beyond the screen edge the level scrolls from.
// That is the bottom for type 0, the left for 1, the top for 2 and the right for 3. The unused
// coordinate is -1, and an unknown type gives (-1, -1).
std::pair<int, int> gField::fast_fill_edge() const
{
    const int w = g_screen_width;
    const int h = g_screen_height;
    switch (level ? level->scrollingType : -1) {
    case 0:
        return {-1, int(cell_at(w / 2, h + 50).second)};
    case 1:
        return {int(cell_at(-50, h / 2).first), -1};
    case 2:
        return {-1, int(cell_at(w / 2, -50).second)};
    case 3:
        return {int(cell_at(w + 50, h / 2).first), -1};
    default:
        return {-1, -1};
    }
}

// Each wet cell (inflowSide set) gains 100·dt/0.2, that is 500 per second, clamped at its pipe's
// fill limit. For example, a dt of 0.016 adds 8. Past the fast-fill edge the divisor is 0.00001,
// so such a cell fills in one frame. A full cell wets each linked neighbour that is still dry,
// marking its inflow from the opposite side with fill 0. Entries run 1 to n in one pass, so a
// neighbour later in the list can start filling in the same frame.
void gField::flow_water()
{
    if (!network || !level)
        return;
    const float dt = KIX::g_frame_time;
    const int type = level->scrollingType;
    auto beyond_edge = [&](int x, int y) {
        switch (type) {
        case 0:
            return y > fastFillRow;
        case 1:
            return x < fastFillColumn;
        case 2:
            return y < fastFillRow;
        case 3:
            return x > fastFillColumn;
        default:
            return false;
        }
    };
    const int n = network->flood_count();
    for (int i = 1; i <= n; ++i) {
        const gFlood_Entry& node = network->flood_entry(i);
        gLevel_Cell* c = level->cell(node.x, node.y);
        if (!c || c->inflowSide == -1)
            continue;
        const float limit = static_cast<float>(pipe_fill_limit(c->pipeType));
        if (c->fill < limit) {
            // A fill of -1 marks a cell whose filling never started; it starts from 0.
            if (c->fill == -1.0f)
                c->fill = 0.0f;
            const float t = beyond_edge(node.x, node.y) ? 0.00001f : 0.2f;
            c->fill += 100.0f * dt / t;
            if (c->fill >= limit)
                c->fill = limit;
        }
        if (c->fill != limit)
            continue;
        for (int side = 0; side < 4; ++side) {
            if (!node.linked(side))
                continue;
            gLevel_Cell* next = level->cell(node.links[side].first, node.links[side].second);
            if (next && next->inflowSide == -1) {
                next->inflowSide = side_opposite(side);
                next->fill = 0.0f;
            }
        }
    }
    // The end runs once, guarded by endHandled, and only when the network is full and the scene
    // reports its finished phase.
    const bool finished = hooks.scene_finished && hooks.scene_finished();
    if (!network_full() || !finished || endHandled)
        return;
    endHandled = true;
    if (hooks.stop_sound)
        hooks.stop_sound("sound_water_flow");
    // On every fifth level the field instead scrolls to the close-up target, and no window opens
    // from here.
    if (g_current_level % 5 != 0) {
        if (hooks.show_finish_window)
            hooks.show_finish_window();
        return;
    }
    followTargetY = close_up_target_y();
    followDirection = followTargetY > originY ? SIDE_DOWN : SIDE_UP;
    scrollMode = SCROLL_FOLLOW;
}

bool gField::network_full() const
{
    // Full when the water can go no further: no wet cell still filling. A
    // network whose start stays dry (no pump beside it) counts as full too,
    // so a solved level still ends.
    if (!network || !level)
        return true;
    // Dry cells are skipped; only the cells the water reached must sit exactly at their fill
    // limit.
    for (int i = 1; i <= network->flood_count(); ++i) {
        const gFlood_Entry& node = network->flood_entry(i);
        const gLevel_Cell* c = level->cell(node.x, node.y);
        if (c && c->inflowSide != -1 && c->fill != static_cast<float>(pipe_fill_limit(c->pipeType)))
            return false;
    }
    return true;
}

}  // namespace game

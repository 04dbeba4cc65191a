// Placing and removing pipes on the field: the fit test, the two-cell
// anchor, the take-back of a placement that closes a group too early, the
// money of special cells and the removal of what a cell holds.
#include "game/model/field_cells.h"
#include "game/play/field.h"
#include "game/view/effect.h"

#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/model/pipe_rules.h"

#include <cmath>
#include <string>

namespace game {

namespace {

std::pair<int, int> to_cell(const std::pair<float, float>& at)
{
    return {static_cast<int>(at.first), static_cast<int>(at.second)};
}

}  // namespace

// Whether the neighbour accepts an opening of (x, y), and what it is.
bool gField::neighbour_accepts(int x, int y, bool& is_pipe, bool& is_equipment) const
{
    is_pipe = is_equipment = false;
    const gLevel_Cell* n = level->cell(x, y);
    if (!n)
        return false;
    if (n->contentType == CONTENT_EMPTY)
        return true;
    if (n->contentType != CONTENT_PIPE)
        return false;
    is_pipe = true;
    if (pipe_is_equipment(n->pipeType)) {
        is_equipment = true;
        return pipe_is_connectable_equipment(n->pipeType);
    }
    return false;  // a plain pipe: the caller asks whether it opens back
}

bool gField::sides_fit(int x, int y, int type, int part, int angle, bool& connected) const
{
    for (int s = 0; s < 4; ++s) {
        const int nx = x + side_dx(s);
        const int ny = y + side_dy(s);
        const bool opens = part < 0 ? pipe_one_cell_opens(type, angle, s) : pipe_two_cell_opens(type, part, angle, s);
        bool is_pipe = false;
        bool is_equipment = false;
        bool accepts = neighbour_accepts(nx, ny, is_pipe, is_equipment);
        if (is_pipe && !is_equipment)
            accepts = pipe_opens_toward(*level, nx, ny, side_opposite(s));
        if (opens) {
            if (!accepts)
                return false;
            if (is_pipe)
                connected = true;
        } else if (accepts && is_pipe && !is_equipment)
            return false;
    }
    return true;
}

std::pair<float, float> gField::two_cell_anchor(int type, int angle, int x, int y) const
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (pipe_two_cell_size(type) != 2)
        return {fx, fy};
    const auto offset = cursor_offset_in_cell();
    if (angle == 0 && offset.first < 25.0f)
        return {fx - 1.0f, fy};
    if (angle == 90 && offset.second < 25.0f)
        return {fx, fy - 1.0f};
    if (angle == 180 && offset.first > 25.0f)
        return {fx + 1.0f, fy};
    if (angle == 270 && offset.second > 25.0f)
        return {fx, fy + 1.0f};
    return {fx, fy};
}

std::pair<int, int> gField::anchor_at_point(const gPiece_Shape& piece, float x, float y) const
{
    const auto c = to_cell(cell_at(static_cast<int>(x), static_cast<int>(y)));
    if (pipe_cell_count(piece.type) != 2)
        return c;
    return to_cell(two_cell_anchor(piece.type, piece.angle, c.first, c.second));
}

bool gField::piece_cells(const gPiece_Shape& piece, std::pair<int, int> u, std::pair<int, int>& w) const
{
    w = {-1, -1};
    if (pipe_cell_count(piece.type) != 2)
        return true;
    const auto at = pipe_two_cell_part_position(piece.type, piece.angle, 0, float(u.first), float(u.second), 1);
    if (std::isnan(at.first) || std::isnan(at.second))
        return false;
    w = to_cell(at);
    return true;
}

bool gField::can_place(const gPiece_Shape& piece, float x, float y) const
{
    if (!level || piece.type <= 0)
        return false;
    const auto c = to_cell(cell_at(static_cast<int>(x), static_cast<int>(y)));
    const gLevel_Cell* cell = level->cell(c.first, c.second);
    if (!cell || cell->contentType != CONTENT_EMPTY)
        return false;
    const auto u = anchor_at_point(piece, x, y);
    return can_place_at(piece, u.first, u.second);
}

bool gField::can_place_at(const gPiece_Shape& piece, int x, int y) const
{
    if (!level || piece.type <= 0 || pipe_is_equipment(piece.type))
        return false;
    const int cells = pipe_cell_count(piece.type);
    std::pair<int, int> w;
    if ((cells != 1 && cells != 2) || !piece_cells(piece, {x, y}, w))
        return false;
    const gLevel_Cell* a = level->cell(x, y);
    if (!a || a->contentType != CONTENT_EMPTY)
        return false;
    bool connected = false;
    if (cells == 1)
        return sides_fit(x, y, piece.type, -1, piece.angle, connected) && connected;
    const gLevel_Cell* b = level->cell(w.first, w.second);
    if (!b || b->contentType != CONTENT_EMPTY)
        return false;
    // Part 1 is not written yet, so the joint meets an empty cell: good on
    // both sides, and no connection.
    return sides_fit(x, y, piece.type, 0, piece.angle, connected) &&
           sides_fit(w.first, w.second, piece.type, 1, piece.angle, connected) && connected;
}

bool gField::place(const gPiece_Shape& piece, float x, float y)
{
    if (!level || piece.type <= 0)
        return false;
    const auto u = anchor_at_point(piece, x, y);
    return place_at(piece, u.first, u.second);
}

bool gField::place_at(const gPiece_Shape& piece, int x, int y)
{
    if (!level || !network || piece.type <= 0 || pipe_is_equipment(piece.type))
        return false;
    const int cells = pipe_cell_count(piece.type);
    std::pair<int, int> w;
    if ((cells != 1 && cells != 2) || !piece_cells(piece, {x, y}, w))
        return false;
    gLevel_Cell* a = level->cell(x, y);
    gLevel_Cell* b = cells == 2 ? level->cell(w.first, w.second) : nullptr;
    // Callers ask can_place first; a piece dropped on what a cell already
    // holds (the starting pipe, an obstacle) must never overwrite it.
    if (!a || a->contentType != CONTENT_EMPTY || (cells == 2 && (!b || b->contentType != CONTENT_EMPTY)))
        return false;
    // Kept to restore exactly when the placement is taken back.
    const gLevel_Cell oldA = *a;
    const gLevel_Cell oldB = b ? *b : gLevel_Cell{};
    a->contentType = CONTENT_PIPE;
    a->pipeType = piece.type;
    a->pipeAngle = piece.angle;
    a->pipePartNumber = 0;
    lastCellX = static_cast<float>(x);
    lastCellY = static_cast<float>(y);
    if (b) {
        b->contentType = CONTENT_PIPE;
        b->pipeType = piece.type;
        b->pipeAngle = piece.angle;
        b->pipePartNumber = 1;
        lastPartX = static_cast<float>(w.first);
        lastPartY = static_cast<float>(w.second);
    }
    update_open_connections();
    if (!openConnections.empty()) {
        const bool closedAlone = network->group_is_closed(x, y) && !network->touches_equipment();
        if (closedAlone || network->group_is_closed_with_start(x, y)) {
            *a = oldA;
            if (b)
                *b = oldB;
            update_open_connections();
            return false;
        }
    }
    pay_special_cell(x, y);
    if (b)
        pay_special_cell(w.first, w.second);
    scroll_to_furthest_connection();
    if (waterRunning)
        start_water();
    return true;
}

void gField::pay_special_cell(int x, int y)
{
    gLevel_Cell* cell = level->cell(x, y);
    if (!cell || !cell->isSpecial)
        return;
    const int k = hooks.money_upgrade_level ? hooks.money_upgrade_level() : 0;
    int percent = 0;
    if (k >= 1 && fGetConfig())
        percent = fGetConfig()->get_int("shop_5_upgrade" + std::to_string(k) + "_value");
    // A level may give any coins: the bonus on top stops at the int range.
    const int amount =
        KIX_GF::float_to_int(std::trunc(float(cell->givesMoney) + float(cell->givesMoney) * float(percent) / 100.0f));
    if (hooks.add_profile_money)
        hooks.add_profile_money(amount);
    if (hooks.collect_money)
        hooks.collect_money(amount);
    cell->isSpecial = false;
    // The special cell's money is paid here; the target-pipe reward is the
    // scene's separate call. Zeroing it keeps a cell filled with its own
    // target pipe from paying the same money twice.
    cell->givesMoney = 0;
    if (hooks.record_coin && (!hooks.record_coin_allowed || hooks.record_coin_allowed()))
        hooks.record_coin(x, y);
    spawn(EFFECT_COIN_BURST, x, y);
}

bool gField::matches_target_pipe(const gPiece_Shape& piece, float x, float y) const
{
    const auto u = anchor_at_point(piece, x, y);
    return matches_target_pipe_at(piece, u.first, u.second);
}

bool gField::matches_target_pipe_at(const gPiece_Shape& piece, int x, int y) const
{
    if (!level || piece.type <= 0 || pipe_is_equipment(piece.type))
        return false;
    auto same = [&](std::pair<int, int> at, int part) {
        const gLevel_Cell* cell = level->cell(at.first, at.second);
        return cell && cell->targetPipeType == piece.type && cell->targetPipeAngle == piece.angle &&
               cell->targetPipePartNumber == part;
    };
    const int cells = pipe_cell_count(piece.type);
    std::pair<int, int> w;
    if (cells == 1)
        return same({x, y}, 0);
    return cells == 2 && piece_cells(piece, {x, y}, w) && same({x, y}, 0) && same(w, 1);
}

int gField::pay_target_pipe(const gPiece_Shape& piece, float x, float y)
{
    if (!matches_target_pipe(piece, x, y))
        return 0;
    // A special cell has already paid its money (and sounded the coins)
    // when the pipe went down, and that took the target's money as well:
    // only money still left on the cell is paid here, so one placement
    // never rings the coins twice or counts an empty payment.
    const int money = take_target_money(piece, x, y);
    if (money <= 0)
        return 0;
    if (hooks.add_profile_money)
        hooks.add_profile_money(money);
    if (hooks.collect_money)
        hooks.collect_money(money);
    return money;
}

int gField::take_target_money(const gPiece_Shape& piece, float x, float y)
{
    const auto u = anchor_at_point(piece, x, y);
    return take_target_money_at(piece, u.first, u.second);
}

int gField::take_target_money_at(const gPiece_Shape& piece, int x, int y)
{
    if (!level || piece.type <= 0 || pipe_is_equipment(piece.type))
        return 0;
    const int cells = pipe_cell_count(piece.type);
    std::pair<int, int> w;
    gLevel_Cell* a = level->cell(x, y);
    if (!a || (cells != 1 && cells != 2) || !piece_cells(piece, {x, y}, w))
        return 0;
    const int money = a->givesMoney;
    a->givesMoney = 0;
    if (gLevel_Cell* b = cells == 2 ? level->cell(w.first, w.second) : nullptr)
        b->givesMoney = 0;
    return money;
}

bool gField::completion_pipe(int x, int y, int& type, float& angle) const
{
    const gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    if (!cell || cell->contentType != CONTENT_EMPTY)
        return false;
    unsigned char wanted[4];
    for (int s = 0; s < 4; ++s)
        wanted[s] = neighbour_opens_toward(*level, x, y, s) ? 1 : 0;
    return pipe_pick_for_openings(wanted, type, angle);
}

void gField::clear_pipe_cell(int x, int y)
{
    gLevel_Cell* cell = level->cell(x, y);
    if (!cell)
        return;
    const bool special = cell->isSpecial;
    cell_clear(*cell);
    if (special)
        cell->isSpecial = true;
}

int gField::destroy_cell(int x, int y, bool with_effect)
{
    gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    if (!cell || cell->contentType == CONTENT_EMPTY)
        return 0;
    if (cell->contentType == CONTENT_PIPE) {
        // Pumps, the starting pipe and the final pipe hold the level
        // together: whatever the file says, they stay.
        if (pipe_is_equipment(cell->pipeType) || cell->isStarting || cell->isFinal)
            return 2;
        if (with_effect)
            spawn(EFFECT_EXPLOSION, x, y);
        if (pipe_cell_count(cell->pipeType) == 2) {
            const auto at = pipe_two_cell_part_position(cell->pipeType, cell->pipeAngle, cell->pipePartNumber, float(x),
                                                        float(y), cell->pipePartNumber == 0 ? 1 : 0);
            gLevel_Cell* partner = std::isnan(at.first) ? nullptr : level->cell(int(at.first), int(at.second));
            if (partner && (partner->isStarting || partner->isFinal))
                return 2;
            // Only the other half of this very pipe goes with it.
            if (partner && partner->contentType == CONTENT_PIPE && partner->pipeType == cell->pipeType)
                clear_pipe_cell(int(at.first), int(at.second));
        }
        clear_pipe_cell(x, y);
        update_open_connections();
        if (network)
            network->connect_equipment();
        // A wet pipe gone while the water runs: the flood list must forget
        // it, or the water would run on through the empty cell.
        if (waterRunning && network)
            network->rebuild_from_start();
        return 2;
    }
    if (with_effect)
        spawn(EFFECT_EXPLOSION, x, y);
    if (obstacle_cell_count(cell->obstacleType) > 1) {
        for (int part = 0; part < 4; ++part) {
            if (part == cell->obstaclePartNumber)
                continue;
            const auto at = obstacle_block_part_position(cell->obstacleType, cell->obstacleAngle,
                                                         cell->obstaclePartNumber, float(x), float(y), part);
            if (std::isnan(at.first))
                continue;
            // Only the block's own parts: a broken file may overlap it.
            gLevel_Cell* other = level->cell(int(at.first), int(at.second));
            if (other && other->contentType == CONTENT_OBSTACLE && other->obstacleType == cell->obstacleType)
                cell_clear(*other);
        }
    }
    cell_clear(*cell);
    update_open_connections();
    return 1;
}

std::pair<int, int> gField::last_placed_cell(bool part1) const
{
    return part1 ? std::make_pair(int(lastPartX), int(lastPartY)) : std::make_pair(int(lastCellX), int(lastCellY));
}

void gField::spawn(int kind, int x, int y)
{
    if (!hooks.spawn_effect)
        return;
    const auto centre = cell_centre(x, y);
    hooks.spawn_effect(kind, centre.first, centre.second);
}

}  // namespace game

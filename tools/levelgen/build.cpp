#include "build.h"

#include "route.h"
#include "shortcut.h"
#include "trim.h"

#include "game/model/level_description.h"
#include "game/model/pipe_rules.h"
#include "game/play/field.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <random>
#include <sstream>
#include <vector>

namespace levelgen {

namespace {

const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};

// Passing attempts a generated level weighs against its piece count.
constexpr int PIECE_COUNT_TRIES = 16;

struct PIECE_CELL
{
    int x, y, part;
};

struct PIECE
{
    int type = 0;
    int angle = 0;
    std::vector<PIECE_CELL> cells;
    ROLE role = ROLE_PLAYER;
    int money = 0;
    bool blocked = false;
};

bool opens_exactly(int type, int part, int angle, int open)
{
    for (int s = 0; s < 4; ++s) {
        const bool opens =
            part < 0 ? game::pipe_one_cell_opens(type, angle, s) : game::pipe_two_cell_opens(type, part, angle, s);
        if (opens != ((open & side_bit(s)) != 0))
            return false;
    }
    return true;
}

// Breadth-first steps over the grid from every cell where seed holds,
// going from (x, y) toward side s only where step holds.
template <class SEED, class STEP>
std::vector<int> flood_steps(const PLAN& plan, SEED seed, STEP step)
{
    std::vector<int> d(plan.cells.size(), 1 << 20);
    std::queue<std::pair<int, int>> open;
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            if (seed(x, y)) {
                d[static_cast<size_t>(y * plan.width + x)] = 0;
                open.push({x, y});
            }
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        const int here = d[static_cast<size_t>(y * plan.width + x)];
        for (int s = 0; s < 4; ++s) {
            const int nx = x + DX[s], ny = y + DY[s];
            if (!plan.inside(nx, ny) || !step(x, y, s))
                continue;
            int& there = d[static_cast<size_t>(ny * plan.width + nx)];
            if (there > here + 1) {
                there = here + 1;
                open.push({nx, ny});
            }
        }
    }
    return d;
}

class BUILD
{
public:
    BUILD(const RECIPE& r, std::mt19937& g, PLAN& p, const TAPE_FIGURES& t, bool drawn, double stretched = 1.0)
        : recipe(r), rng(g), plan(p), tape(t), hand_drawn(drawn), area_scale(stretched)
    {}

    std::string run(MADE_LEVEL& made)
    {
        if (std::string why = one_cell_pieces(); !why.empty())
            return why;
        if (!hand_drawn) {
            two_cell_pieces();
            roles_and_money();
            if (!obstacles())
                return "no room for a rock beside the first cell of the route";
        }
        level(made.data);
        decorations(made.data);
        if (std::string why = order(made); !why.empty())
            return why;
        return star_times(made);
    }

    // Lays another network of player pipes on the level already made
    // (made.data stays as it is): pieces, two-cell pipes where the recipe
    // allows them, and the order on the game's own field.
    std::string lay_again(MADE_LEVEL& made)
    {
        if (std::string why = one_cell_pieces(); !why.empty())
            return why;
        if (!hand_drawn)
            two_cell_pieces();
        made.solution = game::gLevel_Solution{};
        if (std::string why = order(made); !why.empty())
            return why;
        for (const PIECE& p : pieces)
            if (p.role == ROLE_PLAYER && p.type != 0)
                made.data.availablePipes[p.type] = true;  // the tape must be able to bring it
        return star_times(made);
    }

private:
    std::string one_cell_pieces()
    {
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x) {
                PLAN_CELL& c = plan.at(x, y);
                if (!plan.pipe(x, y))
                    continue;
                unsigned char wanted[4];
                for (int s = 0; s < 4; ++s)
                    wanted[s] = (c.open & side_bit(s)) ? 1 : 0;
                int type = 0;
                float angle = 0.0f;
                if (!game::pipe_pick_for_openings(wanted, type, angle))
                    return "no pipe opens as the plan asks";
                PIECE p;
                p.type = type;
                p.angle = static_cast<int>(angle);
                p.cells.push_back({x, y, 0});
                p.role = c.role;
                p.money = c.money;
                p.blocked = c.blocked;
                c.piece = static_cast<int>(pieces.size());
                pieces.push_back(p);
            }
        return "";
    }

    // Neighbouring player pipes joined by the plan become one two-cell pipe
    // where a two-cell type opens exactly as the pair does.
    void two_cell_pieces()
    {
        branching_pieces();
        const std::vector<int> types = recipe.list("twocell_types");
        const double share = recipe.number_of("twocell", 0.0);
        if (types.empty() || share <= 0.0)
            return;
        std::vector<size_t> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(roll(rng, 0, static_cast<int>(i) - 1))]);
        for (size_t i : order) {
            PIECE& p = pieces[i];
            if (p.role != ROLE_PLAYER || p.cells.size() != 1 || p.type == 0 || p.blocked)
                continue;
            if (roll(rng, 0, 999) >= static_cast<int>(share * 1000.0))
                continue;
            const int x = p.cells[0].x, y = p.cells[0].y;
            for (int s = 0; s < 4 && p.cells.size() == 1; ++s) {
                const int nx = x + DX[s], ny = y + DY[s];
                if (!(plan.at(x, y).open & side_bit(s)) || !plan.inside(nx, ny) ||
                    plan.at(nx, ny).role != ROLE_PLAYER || plan.at(nx, ny).blocked)
                    continue;
                PIECE& q = pieces[static_cast<size_t>(plan.at(nx, ny).piece)];
                if (q.cells.size() != 1 || q.type == 0)
                    continue;
                for (int type : types) {
                    // Part 1 lies on side (1 + angle/90) of part 0.
                    const int a01 = ((s + 3) % 4) * 90;            // this cell part 0
                    const int a10 = (((s + 2) % 4 + 3) % 4) * 90;  // the neighbour part 0
                    if (opens_exactly(type, 0, a01, plan.at(x, y).open) &&
                        opens_exactly(type, 1, a01, plan.at(nx, ny).open)) {
                        merge(p, q, type, a01, {x, y, 0}, {nx, ny, 1});
                        break;
                    }
                    if (opens_exactly(type, 0, a10, plan.at(nx, ny).open) &&
                        opens_exactly(type, 1, a10, plan.at(x, y).open)) {
                        merge(p, q, type, a10, {nx, ny, 0}, {x, y, 1});
                        break;
                    }
                }
            }
        }
    }

    // The branching pairs the route keeps (PLAN_CELL::pair) become the
    // two-cell pipe whose openings they take, whatever the share.
    void branching_pieces()
    {
        for (PIECE& p : pieces) {
            if (p.cells.size() != 1 || p.type == 0)
                continue;
            const int x = p.cells[0].x, y = p.cells[0].y, s = plan.at(x, y).pair;
            if (s < 0 || !plan.inside(x + DX[s], y + DY[s]))
                continue;
            PIECE& q = pieces[static_cast<size_t>(plan.at(x + DX[s], y + DY[s]).piece)];
            if (&q == &p || q.cells.size() != 1 || q.type == 0)
                continue;
            const int angle = ((s + 3) % 4) * 90;  // this cell part 0, part 1 on side s
            for (int type : {game::PIPE_TWO_CELL_7, game::PIPE_TWO_CELL_9})
                if (opens_exactly(type, 0, angle, plan.at(x, y).open) &&
                    opens_exactly(type, 1, angle, plan.at(x + DX[s], y + DY[s]).open)) {
                    merge(p, q, type, angle, {x, y, 0}, {x + DX[s], y + DY[s], 1});
                    break;
                }
        }
    }

    void merge(PIECE& p, PIECE& q, int type, int angle, PIECE_CELL part0, PIECE_CELL part1)
    {
        p.type = type;
        p.angle = angle;
        p.money = 0;
        p.cells = {part0, part1};
        q.type = 0;  // taken into p
        q.cells.clear();
        const int pi = static_cast<int>(&p - pieces.data());
        plan.at(part0.x, part0.y).piece = pi;
        plan.at(part1.x, part1.y).piece = pi;
    }

    // Some player pieces are laid by the level, some cells pay money.
    void roles_and_money()
    {
        std::vector<size_t> player;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].role == ROLE_PLAYER && pieces[i].type != 0 && !near_start(pieces[i]) &&
                !plan.at(pieces[i].cells[0].x, pieces[i].cells[0].y).keep)
                player.push_back(i);
        for (int n = recipe.whole("fixed", 0); n > 0 && !player.empty(); --n) {
            const size_t k = static_cast<size_t>(roll(rng, 0, static_cast<int>(player.size()) - 1));
            pieces[player[k]].role = ROLE_FIXED;
            // The plan says so too: the search for a shorter route must
            // join every side a fixed pipe opens toward.
            for (const PIECE_CELL& c : pieces[player[k]].cells)
                plan.at(c.x, c.y).role = ROLE_FIXED;
            player.erase(player.begin() + static_cast<long>(k));
        }
        const int cash = std::max(5, recipe.whole("cash", 20));
        for (int n = recipe.whole("money", 0); n > 0 && !player.empty(); --n) {
            const size_t k = static_cast<size_t>(roll(rng, 0, static_cast<int>(player.size()) - 1));
            if (pieces[player[k]].cells.size() == 1)
                pieces[player[k]].money = (cash + 5 * roll(rng, -1, 2)) / 5 * 5;
            player.erase(player.begin() + static_cast<long>(k));
        }
    }

    bool near_start(const PIECE& p) const
    {
        for (const PIECE& s : pieces)
            if (s.role == ROLE_START)
                for (const PIECE_CELL& a : p.cells)
                    if (std::abs(a.x - s.cells[0].x) + std::abs(a.y - s.cells[0].y) <= 2)
                        return true;
        return false;
    }

    // Distance of every cell from the nearest cell the plan uses.
    std::vector<int> distance_from_pipes() const
    {
        return flood_steps(
            plan, [&](int x, int y) { return !plan.free(x, y); }, [](int, int, int) { return true; });
    }

    // A free cell, mostly near the route so that obstacles shape it.
    bool pick_free(int& x, int& y)
    {
        const std::vector<int> d = distance_from_pipes();
        int best = 1 << 30;
        for (int tries = 0; tries < 40; ++tries) {
            const int cx = roll(rng, 0, plan.width - 1), cy = roll(rng, 0, plan.height - 1);
            if (!plan.free(cx, cy))
                continue;
            const int score = d[static_cast<size_t>(cy * plan.width + cx)] * 4 + roll(rng, 0, 6);
            if (score < best) {
                best = score;
                x = cx;
                y = cy;
            }
            if (best <= 6 && tries > 3)
                break;
        }
        return best < (1 << 30);
    }

    // What stands in the field grows with it: a field made longer than
    // its recipe says is no emptier.
    int scaled(const std::string& key) const
    {
        return static_cast<int>(std::lround(recipe.whole(key, 0) * area_scale));
    }

    // The first rock stands beside the first cell of the route, so that
    // the player meets an obstacle with his first piece. False when no
    // free cell is there.
    bool rock_at_the_start(const std::vector<int>& kinds)
    {
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x) {
                if (plan.at(x, y).role != ROLE_START)
                    continue;
                for (int s = 0; s < 4; ++s) {
                    const int fx = x + DX[s], fy = y + DY[s];
                    if (!(plan.at(x, y).open & side_bit(s)) || !plan.pipe(fx, fy))
                        continue;
                    std::vector<std::pair<int, int>> beside;
                    for (int t = 0; t < 4; ++t)
                        if (plan.free(fx + DX[t], fy + DY[t]))
                            beside.push_back({fx + DX[t], fy + DY[t]});
                    if (beside.empty())
                        return false;
                    const auto [rx, ry] = beside[static_cast<size_t>(roll(rng, 0, int(beside.size()) - 1))];
                    PLAN_CELL& c = plan.at(rx, ry);
                    c.role = ROLE_OBSTACLE;
                    c.obstacle = kinds[static_cast<size_t>(roll(rng, 0, static_cast<int>(kinds.size()) - 1))];
                    c.destructible = true;
                    return true;
                }
            }
        return false;
    }

    // False when the rock beside the first cell finds no room.
    bool obstacles()
    {
        std::vector<int> kinds = recipe.list("obstacle_types");
        if (kinds.empty())
            kinds = {1, 2, 7};
        int rocks = scaled("obstacles");
        if (rocks > 0 && !rock_at_the_start(kinds))
            return false;
        rocks = std::max(0, rocks - 1);
        const int wall_max = std::max(2, recipe.whole("wall_length", 4));
        for (int n = scaled("walls"); n > 0; --n) {
            int x = 0, y = 0;
            if (!pick_free(x, y))
                break;
            const int s = roll(rng, 0, 3);
            for (int k = roll(rng, 2, wall_max); k > 0 && plan.free(x, y); --k) {
                plan.at(x, y).role = ROLE_OBSTACLE;
                plan.at(x, y).obstacle = game::OBSTACLE_3;
                x += DX[s];
                y += DY[s];
            }
        }
        for (int n = rocks; n > 0; --n) {
            int x = 0, y = 0;
            if (!pick_free(x, y))
                break;
            PLAN_CELL& c = plan.at(x, y);
            c.role = ROLE_OBSTACLE;
            c.obstacle = kinds[static_cast<size_t>(roll(rng, 0, static_cast<int>(kinds.size()) - 1))];
            c.destructible = true;
        }
        for (int n = scaled("blocks"); n > 0; --n) {
            int x = 0, y = 0;
            if (!pick_free(x, y))
                break;
            // The block's part 0 is its lower-left cell at angle 0.
            if (!plan.free(x, y - 1) || !plan.free(x + 1, y - 1) || !plan.free(x + 1, y))
                continue;
            const int type = roll(rng, 0, 2) == 0 ? game::OBSTACLE_8 : game::OBSTACLE_4;
            const int parts[4][3] = {{x, y, 0}, {x, y - 1, 1}, {x + 1, y - 1, 2}, {x + 1, y, 3}};
            for (const auto& p : parts) {
                PLAN_CELL& c = plan.at(p[0], p[1]);
                c.role = ROLE_OBSTACLE;
                c.obstacle = type;
                c.part = p[2];
                c.destructible = true;
            }
        }
        return true;
    }

    void level(game::gLevel_Data& d)
    {
        d.make_grid(plan.width, plan.height);
        d.scrollingType = plan.scrolling;
        d.percentOfBonusPipesOnTape = recipe.whole("bonus", 0);
        d.stepOfWaterFlowingOut = 1.0f;
        std::vector<int> types = recipe.list("types");
        for (int k = 1; k <= 16; ++k)
            d.availablePipes[k] = std::find(types.begin(), types.end(), k) != types.end();
        for (const PIECE& p : pieces) {
            if (p.type == 0)
                continue;
            if (p.role == ROLE_PLAYER)
                d.availablePipes[p.type] = true;  // the tape must be able to bring it
            for (const PIECE_CELL& pc : p.cells) {
                game::gLevel_Cell& c = d.cells[static_cast<size_t>(pc.x)][static_cast<size_t>(pc.y)];
                if (p.blocked) {
                    c.contentType = game::CONTENT_OBSTACLE;
                    c.obstacleType = game::OBSTACLE_3;
                    c.isDestructible = true;
                    continue;
                }
                if (p.role == ROLE_PLAYER && p.money == 0)
                    continue;  // the player lays it on an empty cell
                c.contentType = game::CONTENT_PIPE;
                c.pipeType = p.type;
                c.pipeAngle = p.angle;
                c.pipePartNumber = pc.part;
                c.isStarting = p.role == ROLE_START;
                c.isFinal = p.role == ROLE_FINAL;
                c.isSpecial = p.money > 0;
                c.givesMoney = p.money;
                c.isDestructible = p.role == ROLE_PLAYER;
            }
        }
        // Pumps and bonus equipment: 2x2 blocks, part 0 the lower-left cell.
        std::vector<bool> done(plan.cells.size(), false);
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x) {
                const PLAN_CELL& c = plan.at(x, y);
                if (done[static_cast<size_t>(y * plan.width + x)])
                    continue;
                if (c.role == ROLE_PUMP || c.role == ROLE_BONUS) {
                    const int parts[4][3] = {{x, y + 1, 0}, {x, y, 1}, {x + 1, y, 2}, {x + 1, y + 1, 3}};
                    for (const auto& p : parts) {
                        if (!plan.inside(p[0], p[1]))
                            continue;
                        done[static_cast<size_t>(p[1] * plan.width + p[0])] = true;
                        game::gLevel_Cell& e = d.cells[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])];
                        e.contentType = game::CONTENT_PIPE;
                        e.pipeType = c.equipment;
                        e.pipePartNumber = p[2];
                        e.isDestructible = false;
                    }
                } else if (c.role == ROLE_OBSTACLE) {
                    game::gLevel_Cell& e = d.cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                    e.contentType = game::CONTENT_OBSTACLE;
                    e.obstacleType = c.obstacle;
                    e.obstaclePartNumber = c.part;
                    e.isDestructible = c.destructible;
                }
            }
    }

    void decorations(game::gLevel_Data& d)
    {
        const int count = plan.width * plan.height * recipe.whole("decor", 6) / 100;
        for (int n = 0, tries = 0; n < count && tries < count * 20; ++tries) {
            const int x = roll(rng, 0, plan.width - 1), y = roll(rng, 0, plan.height - 1);
            if (!plan.free(x, y) || d.cells[static_cast<size_t>(x)][static_cast<size_t>(y)].contentType != 0)
                continue;
            game::gLevel_Decor decor;
            decor.type = roll(rng, 1, 18);
            decor.x = x;
            decor.y = y;
            decor.offsetX = static_cast<float>(roll(rng, -10, 10));
            decor.offsetY = static_cast<float>(roll(rng, -10, 10));
            // Every third picture (1, 4, 7 ...) is a crate in the snowy
            // sets: square, it turns in quarter turns so that it never stands
            // askew; the round ones turn in eighth turns.
            decor.angle = decor.type % 3 == 1 ? static_cast<float>(roll(rng, 0, 3) * 90)
                                              : static_cast<float>(roll(rng, 0, 7) * 45);
            d.decor[++n] = decor;
        }
    }

    // Lays the player's pieces on the game's own field: first the moves the
    // plan asks to begin with, then, nearest to the start first, whichever
    // piece fits and is kept. Every piece must find its place.
    std::string order(MADE_LEVEL& made)
    {
        game::gLevel_Data live = made.data;
        prepare(live);
        game::gField field;
        field.init(live);
        std::vector<int> distance = route_distance();
        std::vector<size_t> pending;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].role == ROLE_PLAYER && pieces[i].type != 0)
                pending.push_back(i);
        std::stable_sort(pending.begin(), pending.end(), [&](size_t a, size_t b) {
            return piece_distance(pieces[a], distance) < piece_distance(pieces[b], distance);
        });
        auto done_with = [&](int x, int y) {
            const int index = plan.at(x, y).piece;
            pending.erase(std::remove(pending.begin(), pending.end(), static_cast<size_t>(index)), pending.end());
        };
        for (const std::string& token : plan.opening) {
            game::gSolution_Move move;
            const auto colon = token.find(':');
            const std::string verb = colon == std::string::npos ? "place" : token.substr(0, colon);
            const std::string at = colon == std::string::npos ? token : token.substr(colon + 1);
            if (std::sscanf(at.c_str(), "%d,%d", &move.x, &move.y) != 2 || !plan.inside(move.x, move.y))
                return "opening move '" + token + "' names no cell";
            const PLAN_CELL& c = plan.at(move.x, move.y);
            if (verb == "destroy") {
                move.kind = game::MOVE_DESTROY;
            } else if (c.role != ROLE_PLAYER || c.piece < 0) {
                return "opening move '" + token + "' is on no player pipe";
            } else {
                const PIECE& p = pieces[static_cast<size_t>(c.piece)];
                move.kind = verb == "complete" ? game::MOVE_COMPLETE : game::MOVE_PLACE;
                move.type = p.type;
                move.angle = p.angle;
                move.x = p.cells[0].x;
                move.y = p.cells[0].y;
            }
            if (std::string why = game::gLevel_Solution::play(field, move); !why.empty())
                return "opening move '" + token + "': " + why;
            if (move.kind != game::MOVE_DESTROY)
                done_with(move.x, move.y);
            made.solution.moves.push_back(move);
        }
        while (!pending.empty()) {
            bool laid = false;
            for (size_t k = 0; k < pending.size() && !laid; ++k) {
                const PIECE& p = pieces[pending[k]];
                game::gSolution_Move move;
                move.type = p.type;
                move.angle = p.angle;
                move.x = p.cells[0].x;
                move.y = p.cells[0].y;
                if (p.blocked && field.content_at(move.x, move.y) == game::CONTENT_OBSTACLE) {
                    game::gSolution_Move destroy{game::MOVE_DESTROY, 0, 0, move.x, move.y};
                    if (!game::gLevel_Solution::play(field, destroy).empty())
                        return "cannot clear the blocked cell";
                    made.solution.moves.push_back(destroy);
                }
                if (game::gLevel_Solution::play(field, move).empty()) {
                    made.solution.moves.push_back(move);
                    pending.erase(pending.begin() + static_cast<long>(k));
                    laid = true;
                }
            }
            if (!laid)
                return "no order lays every piece";
        }
        if (!field.is_complete())
            return "the laid plan does not complete the level";
        // The written solution must replay from the start on its own.
        game::gLevel_Data again = made.data;
        prepare(again);
        game::gField check;
        check.init(again);
        if (std::string why = made.solution.replay(check); !why.empty())
            return "replay: " + why;
        return "";
    }

    // What the level scene does to a level before play.
    static void prepare(game::gLevel_Data& d)
    {
        for (auto& column : d.cells)
            for (game::gLevel_Cell& c : column)
                if (c.contentType == game::CONTENT_PIPE && c.isSpecial) {
                    c.targetPipeType = c.pipeType;
                    c.targetPipeAngle = c.pipeAngle;
                    c.targetPipePartNumber = c.pipePartNumber;
                    c.contentType = game::CONTENT_EMPTY;
                    c.pipeType = c.pipeAngle = c.pipePartNumber = 0;
                }
    }

    // Steps along the plan's pipes from the starting pipe.
    std::vector<int> route_distance() const
    {
        return flood_steps(
            plan, [&](int x, int y) { return plan.at(x, y).role == ROLE_START; },
            [&](int x, int y, int s) { return (plan.at(x, y).open & side_bit(s)) && plan.pipe(x + DX[s], y + DY[s]); });
    }

    int piece_distance(const PIECE& p, const std::vector<int>& d) const
    {
        int best = 1 << 20;
        for (const PIECE_CELL& c : p.cells)
            best = std::min(best, d[static_cast<size_t>(c.y * plan.width + c.x)]);
        return best;
    }

    // The summary of the solution; the star times come later, from the
    // pacing model on the finished level (stars.h).
    std::string star_times(MADE_LEVEL& made)
    {
        std::map<int, int> needed;
        int laid = 0, destroyed = 0, completed = 0;
        for (const game::gSolution_Move& m : made.solution.moves) {
            if (m.kind == game::MOVE_PLACE) {
                ++needed[m.type];
                ++laid;
            } else if (m.kind == game::MOVE_DESTROY)
                ++destroyed;
            else
                ++completed;
        }
        // Generated levels trim their plans on the rule that no end pipe
        // can cap a side the level leaves open; an end pipe on their tape
        // would break it.
        if (!hand_drawn && needed.count(game::PIPE_END))
            return "a generated level lays an end pipe (give it no dead ends)";
        int two_cell = 0;
        std::string kinds;
        for (const auto& [type, count] : needed) {
            const auto w = tape.weights.find(type);
            if (w == tape.weights.end() || w->second <= 0.0)
                return "the tape never brings pipe " + std::to_string(type);
            two_cell += game::pipe_cell_count(type) == 2 ? count : 0;
            kinds += (kinds.empty() ? "" : "+") + std::to_string(type);
        }
        std::ostringstream s;
        s << "level " << recipe.number << ": " << plan.width << "x" << plan.height << " scrolling " << plan.scrolling
          << ", " << made.solution.moves.size() << " moves (" << laid << " laid, " << completed << " completed, "
          << destroyed << " destroyed, " << two_cell << " two-cell, types " << kinds << ")";
        made.summary = s.str();
        return "";
    }

    const RECIPE& recipe;
    std::mt19937& rng;
    PLAN& plan;
    const TAPE_FIGURES& tape;
    bool hand_drawn;
    double area_scale;  // the field's area against the recipe's
    std::vector<PIECE> pieces;
};

}  // namespace

std::string read_tape_figures(const std::string& config_path, TAPE_FIGURES& tape)
{
    pugi::xml_document doc;
    if (!doc.load_file(config_path.c_str()))
        return "cannot read " + config_path;
    const pugi::xml_node root = doc.first_child();
    auto value = [&](const std::string& key) { return root.child(key.c_str()).attribute("text").as_double(-1.0); };
    for (int k = 1; k <= 17; ++k)
        tape.weights[k] = std::max(0.0, value("probability_pipe" + std::to_string(k)));
    tape.min_delay_ms = value("minimumTimeDelayBeforeAddingNewPipeOnTape");
    tape.max_delay_ms = value("maximumTimeDelayBeforeAddingNewPipeOnTape");
    if (tape.min_delay_ms < 0.0 || tape.max_delay_ms < 0.0)
        return config_path + " gives no tape delays";
    return "";
}

namespace {

int cells_laid(const game::gLevel_Solution& solution)
{
    int cells = 0;
    for (const game::gSolution_Move& m : solution.moves)
        cells += m.kind == game::MOVE_PLACE ? game::pipe_cell_count(m.type) : m.kind == game::MOVE_COMPLETE ? 1 : 0;
    return cells;
}

// The made level's solution becomes the shortest route found on its field
// when that lays fewer cells than the designed route; the hand-drawn
// tutorial plans keep their own (their steps ask for its cells).
std::string lay_shortest(const RECIPE& recipe, std::mt19937& rng, const PLAN& plan, const TAPE_FIGURES& tape,
                         bool drawn, double area, MADE_LEVEL& made)
{
    made.designed = made.solution;
    made.designed_cells = made.route_cells = cells_laid(made.solution);
    if (!drawn) {
        SHORTCUT_RULES rules;
        for (int type = 1; type <= 5; ++type)
            if (made.data.availablePipes[type])
                rules.types.insert(type);
        rules.seed = static_cast<unsigned>(recipe.number) * 7717u + rng();
        PLAN shortest;
        if (shortest_route(plan, rules, shortest) && player_cells(shortest) < player_cells(plan)) {
            MADE_LEVEL again = made;
            const std::string why = BUILD(recipe, rng, shortest, tape, false, area).lay_again(again);
            if (why.empty() && cells_laid(again.solution) < made.designed_cells) {
                again.designed = made.designed;
                again.designed_cells = made.designed_cells;
                again.route_cells = cells_laid(again.solution);
                made = std::move(again);
            }
        }
    }
    made.summary += ", designed route " + std::to_string(made.designed_cells) + " cells, shortest found " +
                    std::to_string(made.route_cells);
    return "";
}

}  // namespace

std::string make_level(const RECIPE& recipe, const PLAN* drawn, unsigned seed, const TAPE_FIGURES& tape,
                       const HUD_LAYOUT& hud, MADE_LEVEL& made, const ACCEPT& accept)
{
    // A generated level aims at the recipe's piece count ("pieces"): of
    // the attempts that pass every check, the first within a tenth of it,
    // else the nearest of the first few, so that play time grows evenly
    // from level to level whatever the random route came out as. An
    // attempt that misses makes the next field longer or shorter.
    const int wanted = drawn ? 0 : recipe.whole("pieces", 0);
    RECIPE shaped = recipe;
    const int length = recipe.whole("length", 20);
    int stretch = 0;
    MADE_LEVEL nearest;
    int nearest_miss = -1, passed = 0;
    std::string last;
    for (unsigned attempt = 0; attempt < 300; ++attempt) {
        std::mt19937 rng(seed * 7919u + static_cast<unsigned>(recipe.number) * 104729u + attempt);
        shaped.values["length"] = std::to_string(std::max(10, length + stretch));
        PLAN plan;
        if (drawn) {
            plan = *drawn;
            mark_hud_cells(plan, hud);
            if (std::string why = nothing_under_the_hud(plan); !why.empty())
                return "level " + std::to_string(recipe.number) + ": " + why;
        } else if (last = build_route(shaped, rng, plan, hud); !last.empty())
            continue;
        else
            trim_plan(plan);
        made = MADE_LEVEL{};
        const double area = std::max(10, length + stretch) / double(length);
        last = BUILD(shaped, rng, plan, tape, drawn != nullptr, area).run(made);
        if (last.empty())
            last = lay_shortest(shaped, rng, plan, tape, drawn != nullptr, area, made);
        if (last.empty() && wanted <= 0)
            return "";
        if (last.empty()) {
            int laid = 0;
            for (const game::gSolution_Move& m : made.solution.moves)
                laid += m.kind == game::MOVE_PLACE ? 1 : 0;
            const int miss = std::abs(laid - wanted);
            // Only an attempt that would be taken is weighed by accept.
            const bool near = miss * 10 <= wanted;
            if ((near || nearest_miss < 0 || miss < nearest_miss) && accept)
                last = accept(made);
            if (near && last.empty())
                return "";
            if (last.empty() && !near && (nearest_miss < 0 || miss < nearest_miss)) {
                nearest_miss = miss;
                nearest = made;
            }
            // Far off, the field grows or shrinks by a quarter of the miss,
            // never past the recipe's "length_max" (a longer field costs the
            // game memory while it plays).
            stretch += laid < wanted ? std::max(2, (wanted - laid) / 4) : -std::max(2, (laid - wanted) / 4);
            if (const int most = recipe.whole("length_max", 0); most > 0)
                stretch = std::min(stretch, most - length);
            if (++passed >= PIECE_COUNT_TRIES && nearest_miss >= 0)
                break;
        }
        if (drawn)
            break;  // a drawn plan comes out the same every time
    }
    if (nearest_miss >= 0) {
        made = std::move(nearest);
        return "";
    }
    return "level " + std::to_string(recipe.number) + ": " + last;
}

}  // namespace levelgen

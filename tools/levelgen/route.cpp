#include "route.h"

#include "game/model/pipe_rules.h"
#include "hud_cells.h"

#include <algorithm>
#include <map>
#include <queue>
#include <utility>
#include <vector>

namespace levelgen {

namespace {

const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};

using CELL = std::pair<int, int>;

int links(const PLAN& plan, int x, int y)
{
    int n = 0;
    for (int s = 0; s < 4; ++s)
        n += (plan.at(x, y).open >> s) & 1;
    return n;
}

// A player pipe that runs straight across the way of a step in direction d:
// a branch may cross it, turning it into a cross.
bool crossable(const PLAN& plan, int x, int y, int d)
{
    if (!plan.inside(x, y) || plan.at(x, y).role != ROLE_PLAYER || plan.at(x, y).keep)
        return false;
    const int along = side_bit(d) | side_bit((d + 2) % 4);
    const int across = side_bit((d + 1) % 4) | side_bit((d + 3) % 4);
    return plan.at(x, y).open == across && (plan.at(x, y).open & along) == 0;
}

class ROUTE
{
public:
    ROUTE(const RECIPE& r, std::mt19937& g, PLAN& p, const HUD_LAYOUT& h) : recipe(r), rng(g), plan(p), hud(h) {}

    std::string run()
    {
        const int scrolling = recipe.whole("scroll", 0);
        across = recipe.whole("across", 12);
        length = recipe.whole("length", 20);
        plan.make(scrolling == 1 ? length : across, scrolling == 1 ? across : length);
        plan.scrolling = scrolling;
        if (across < 8 || length < 10)
            return "the field is too small for a route";
        mark_hud_cells(plan, hud);
        if (std::string why = main_route(); !why.empty())
            return why;
        if (std::string why = nothing_under_the_hud(plan); !why.empty())
            return why;
        for (int type : recipe.list("branching"))
            if (!try_times(80, [&] { return branching_pair(type); }))
                return "no room for a branching pipe";
        for (int i = recipe.whole("bonus_equipment", 0); i > 0; --i)
            if (!try_times(40, [&] { return spur(true); }))
                return "no room for bonus equipment";
        for (int i = recipe.whole("loops", 0); i > 0; --i)
            if (!try_times(60, [&] { return loop(); }))
                return "no room for a loop";
        for (int i = recipe.whole("dead_ends", 0); i > 0; --i)
            if (!try_times(40, [&] { return spur(false); }))
                return "no room for a dead end";
        return plan.check();
    }

private:
    // Lines across the field from one side (1: from a = 0 up, -1: from the
    // last down) that the HUD lies over somewhere along their length.
    int open_edge(int from) const
    {
        int n = 0;
        for (int a = from > 0 ? 0 : across - 1; a >= 0 && a < across; a += from, ++n) {
            bool covered = false;
            for (int l = 0; l < length && !covered; ++l)
                covered = plan.at(real(a, l).first, real(a, l).second).under_hud;
            if (!covered)
                break;
        }
        return n;
    }

    // Cell (a, l): a across the way the field scrolls, l along it from the
    // start's end.
    CELL real(int a, int l) const { return plan.scrolling == 1 ? CELL{l, a} : CELL{a, plan.height - 1 - l}; }

    template <class F>
    bool try_times(int n, F f)
    {
        for (int i = 0; i < n; ++i)
            if (f())
                return true;
        return false;
    }

    void set(CELL c, ROLE role) { plan.at(c.first, c.second).role = role; }

    std::string main_route()
    {
        // The HUD lies over whole lines along the way the field scrolls
        // (a sideways field's top row, an upward field's side columns): the
        // main route keeps between them.
        const int edge = open_edge(1), far_edge = across - 1 - open_edge(-1);
        if (far_edge - edge < 7)
            return "the HUD leaves the field too narrow";
        // The pump takes two cells beside the start and one further along.
        const int a0 = roll(rng, edge + 3, far_edge - 3);
        const int side = roll(rng, 0, 1) ? 1 : -1;
        for (int da : {1, 2})
            for (int l : {0, 1}) {
                const CELL c = real(a0 + side * da, l);
                set(c, ROLE_PUMP);
                plan.at(c.first, c.second).equipment = 14;
            }
        std::vector<CELL> way{real(a0, 0), real(a0, 1), real(a0, 2)};
        int a = a0, l = 2;
        const int last = length - 2;  // the final pipe's place along the way
        const int run_lo = std::max(1, recipe.whole("run_min", 1));
        const int run_hi = std::max(run_lo, recipe.whole("run_max", 3));
        const int shift = std::max(1, recipe.whole("shift", 5));
        auto step_across = [&](int target) {
            while (a != target) {
                a += target > a ? 1 : -1;
                way.push_back(real(a, l));
            }
        };
        const std::string shape = recipe.text("shape", "wind");
        int heading = roll(rng, 0, 1) ? 1 : -1;
        while (l < last - 1) {
            int target = 0;
            if (shape == "snake") {
                // Sweeps to and fro, "shift" cells or a little more each
                // way, turning back at the edges.
                if (a + heading * shift < edge || a + heading * shift > far_edge)
                    heading = -heading;
                target = std::clamp(a + heading * (shift + roll(rng, 0, 1)), edge, far_edge);
                heading = -heading;
            } else if (shape == "stairs") {
                // Steps aside one way, up to "shift" cells at a time, and
                // turns back at the edge.
                const int step = roll(rng, std::max(1, shift - 2), shift);
                if (a + heading * step < edge || a + heading * step > far_edge)
                    heading = -heading;
                target = std::clamp(a + heading * step, edge, far_edge);
            } else {
                target = std::clamp(a + roll(rng, -shift, shift), edge, far_edge);
            }
            step_across(target);
            const int run = std::min(roll(rng, run_lo, run_hi), last - 1 - l);
            for (int i = 0; i < run; ++i)
                way.push_back(real(a, ++l));
        }
        step_across(roll(rng, std::max(1, edge), std::min(across - 2, far_edge)));
        way.push_back(real(a, last));
        for (size_t i = 0; i < way.size(); ++i) {
            set(way[i], i == 0 ? ROLE_START : i + 1 == way.size() ? ROLE_FINAL : ROLE_PLAYER);
            if (i > 0)
                plan.link(way[i - 1].first, way[i - 1].second, way[i].first, way[i].second);
        }
        // The starting pipe opens toward the pump as well.
        const CELL pump = real(a0 + side, 0);
        plan.at(way[0].first, way[0].second).open |= side_bit(pump.first > way[0].first     ? 1
                                                              : pump.first < way[0].first   ? 3
                                                              : pump.second > way[0].second ? 2
                                                                                            : 0);
        route = way;
        return "";
    }

    // A player cell of the main route with two links, away from both ends.
    bool pick_route_cell(CELL& c)
    {
        if (route.size() < 8)
            return false;
        c = route[static_cast<size_t>(roll(rng, 3, static_cast<int>(route.size()) - 3))];
        return plan.at(c.first, c.second).role == ROLE_PLAYER && links(plan, c.first, c.second) == 2 &&
               !plan.at(c.first, c.second).blocked;
    }

    bool touches_start(int x, int y) const
    {
        const CELL s = route[0];
        return std::abs(x - s.first) + std::abs(y - s.second) <= 1;
    }

    // A spur from the route: a few cells straight out, then bonus
    // equipment (a 2x2 block the spur runs into) or a dead end.
    bool spur(bool bonus)
    {
        CELL c;
        if (!pick_route_cell(c))
            return false;
        const int s = roll(rng, 0, 3);
        if (plan.at(c.first, c.second).open & side_bit(s))
            return false;
        return lay_spur(c, s, roll(rng, bonus ? 0 : 1, 3), bonus, nullptr);
    }

    // The spur from c toward side s, k cells long; its cells go to laid
    // when given. False (the plan unchanged) when it finds no room.
    bool lay_spur(CELL c, int s, int k, bool bonus, std::vector<CELL>* laid)
    {
        std::vector<CELL> cells;
        int x = c.first, y = c.second;
        for (int i = 0; i < k; ++i) {
            x += DX[s];
            y += DY[s];
            if (!plan.free(x, y) || touches_start(x, y))
                return false;
            cells.push_back({x, y});
        }
        std::vector<CELL> block;
        if (bonus) {
            const int ex = x + DX[s], ey = y + DY[s];
            const int t = (s + (roll(rng, 0, 1) ? 1 : 3)) % 4;
            for (const CELL& b : {CELL{ex, ey}, CELL{ex + DX[t], ey + DY[t]}, CELL{ex + DX[s], ey + DY[s]},
                                  CELL{ex + DX[s] + DX[t], ey + DY[s] + DY[t]}}) {
                if (!plan.free(b.first, b.second) || touches_start(b.first, b.second))
                    return false;
                block.push_back(b);
            }
        }
        CELL prev = c;
        for (const CELL& b : cells) {
            set(b, ROLE_PLAYER);
            plan.link(prev.first, prev.second, b.first, b.second);
            prev = b;
            if (laid)
                laid->push_back(b);
        }
        if (bonus) {
            const int type = 15 + roll(rng, 0, std::clamp(recipe.whole("equipment_kinds", 1), 1, 3) - 1);
            for (const CELL& b : block) {
                set(b, ROLE_BONUS);
                plan.at(b.first, b.second).equipment = type;
            }
            plan.at(prev.first, prev.second).open |= side_bit(s);
        }
        return true;
    }

    // A branching two-cell pipe of the type (7 or 9: three openings in one
    // half) on the route: a route cell and a neighbour (the next route cell,
    // or a free cell beside it) laid as one piece, whose openings the
    // route does not take lead by short spurs to bonus equipment, so that
    // every way through the level lays that piece. The route keeps these
    // cells (PLAN_CELL::keep).
    bool branching_pair(int type)
    {
        if (route.size() < 10)
            return false;
        const CELL c1 = route[static_cast<size_t>(roll(rng, 3, static_cast<int>(route.size()) - 4))];
        const int j = roll(rng, 0, 3);
        const CELL c2{c1.first + DX[j], c1.second + DY[j]};
        const PLAN_CELL& a = plan.at(c1.first, c1.second);
        if (a.role != ROLE_PLAYER || links(plan, c1.first, c1.second) != 2 || a.blocked || a.keep ||
            !plan.inside(c2.first, c2.second))
            return false;
        const bool along = (a.open & side_bit(j)) != 0;
        const PLAN_CELL& b = plan.at(c2.first, c2.second);
        if (along ? b.role != ROLE_PLAYER || links(plan, c2.first, c2.second) != 2 || b.blocked || b.keep
                  : !plan.free(c2.first, c2.second) || touches_start(c2.first, c2.second))
            return false;
        const int o1 = a.open | side_bit(j), o2 = (along ? b.open : 0) | side_bit((j + 2) % 4);
        for (int part : {0, 1}) {
            // Part 1 lies on side (1 + angle/90) of part 0.
            const int angle = (part == 0 ? (j + 3) % 4 : ((j + 2) % 4 + 3) % 4) * 90;
            int r1 = 0, r2 = 0;
            for (int s = 0; s < 4; ++s) {
                r1 |= game::pipe_two_cell_opens(type, part, angle, s) ? side_bit(s) : 0;
                r2 |= game::pipe_two_cell_opens(type, 1 - part, angle, s) ? side_bit(s) : 0;
            }
            if ((o1 & ~r1) || (o2 & ~r2))
                continue;
            const PLAN saved = plan;
            set(c2, ROLE_PLAYER);
            plan.link(c1.first, c1.second, c2.first, c2.second);
            std::vector<CELL> kept{c1, c2};
            bool room = true;
            for (const auto& [c, extra] : {std::pair{c1, r1 & ~o1}, std::pair{c2, r2 & ~o2}})
                for (int s = 0; s < 4 && room; ++s)
                    if (extra & side_bit(s))
                        room = lay_spur(c, s, roll(rng, 0, 1), true, &kept);
            if (!room) {
                plan = saved;
                return false;
            }
            for (const CELL& k : kept)
                plan.at(k.first, k.second).keep = true;
            plan.at(c1.first, c1.second).pair = j;
            plan.at(c2.first, c2.second).pair = (j + 2) % 4;
            return true;
        }
        return false;
    }

    // A branch that leaves the route at one cell and joins it again further
    // on, found as a shortest way through free cells (and, when the recipe
    // allows, straight across a pipe of the route, which becomes a cross).
    bool loop()
    {
        CELL c0, c1;
        if (!pick_route_cell(c0) || !pick_route_cell(c1) || c0 == c1)
            return false;
        const int s0 = roll(rng, 0, 3), s1 = roll(rng, 0, 3);
        if ((plan.at(c0.first, c0.second).open & side_bit(s0)) || (plan.at(c1.first, c1.second).open & side_bit(s1)))
            return false;
        const CELL from{c0.first + DX[s0], c0.second + DY[s0]};
        const CELL to{c1.first + DX[s1], c1.second + DY[s1]};
        if (!plan.free(from.first, from.second) || !plan.free(to.first, to.second) ||
            touches_start(from.first, from.second) || touches_start(to.first, to.second))
            return false;
        const bool crosses = recipe.whole("crosses", 0) > 0;
        const int longest = recipe.whole("loop_max", 12);
        // Breadth-first search; a step over a crossable pipe lands beyond it.
        std::map<CELL, std::pair<CELL, CELL>> came;  // cell -> (previous cell, crossed cell or (-1,-1))
        std::queue<CELL> open;
        open.push(from);
        came[from] = {CELL{-1, -1}, CELL{-1, -1}};
        while (!open.empty() && !came.count(to)) {
            const CELL c = open.front();
            open.pop();
            std::vector<int> order{0, 1, 2, 3};
            for (int i = 3; i > 0; --i)
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(roll(rng, 0, i))]);
            for (int d : order) {
                CELL n{c.first + DX[d], c.second + DY[d]};
                CELL over{-1, -1};
                if (crosses && crossable(plan, n.first, n.second, d)) {
                    over = n;
                    n = {n.first + DX[d], n.second + DY[d]};
                }
                if (!plan.free(n.first, n.second) || came.count(n) || touches_start(n.first, n.second))
                    continue;
                came[n] = {c, over};
                open.push(n);
            }
        }
        if (!came.count(to))
            return false;
        std::vector<std::pair<CELL, CELL>> way;  // cell and the crossed cell before it
        for (CELL c = to; c.first >= 0; c = came[c].first)
            way.push_back({c, came[c].second});
        if (static_cast<int>(way.size()) > longest)
            return false;
        std::reverse(way.begin(), way.end());
        CELL prev = c0;
        for (const auto& [cell, over] : way) {
            if (over.first >= 0) {
                plan.link(prev.first, prev.second, over.first, over.second);
                prev = over;
            }
            set(cell, ROLE_PLAYER);
            plan.link(prev.first, prev.second, cell.first, cell.second);
            prev = cell;
        }
        plan.link(prev.first, prev.second, c1.first, c1.second);
        // The level lays one of the junctions itself, as a tee whose side
        // toward the loop must be joined: the loop cannot be skipped.
        const CELL fixed = roll(rng, 0, 1) ? c0 : c1;
        set(fixed, ROLE_FIXED);
        return true;
    }

    const RECIPE& recipe;
    std::mt19937& rng;
    PLAN& plan;
    const HUD_LAYOUT& hud;
    int across = 0;
    int length = 0;
    std::vector<CELL> route;
};

}  // namespace

int roll(std::mt19937& rng, int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
}

std::string build_route(const RECIPE& recipe, std::mt19937& rng, PLAN& plan, const HUD_LAYOUT& hud)
{
    return ROUTE(recipe, rng, plan, hud).run();
}

void mark_hud_cells(PLAN& plan, const HUD_LAYOUT& hud)
{
    const std::vector<bool> under = hud_cells(plan.width, plan.height, plan.scrolling, hud);
    for (size_t i = 0; i < under.size(); ++i)
        plan.cells[i].under_hud = under[i];
}

std::string nothing_under_the_hud(const PLAN& plan)
{
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            if (const PLAN_CELL& c = plan.at(x, y); c.under_hud && c.role != ROLE_FREE && c.role != ROLE_OBSTACLE)
                return "a cell a player needs lies under the HUD at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ")";
    return "";
}

}  // namespace levelgen

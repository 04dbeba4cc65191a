#include "shortcut.h"

#include "route.h"

#include "game/model/pipe_rules.h"

#include <algorithm>
#include <bit>
#include <queue>
#include <random>
#include <vector>

namespace levelgen {

namespace {

const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};

enum KIND
{
    KIND_BLOCKED,
    KIND_OPEN,   // the player may lay a pipe here
    KIND_FIXED,  // a pipe of the level (fixed, starting, final)
    KIND_SINK,   // bonus equipment: a pipe may open toward it
};

struct OPENING
{
    int pipe;  // cell index of the level's pipe
    int side;
    int port;  // the open cell it faces
};

class SEARCH
{
public:
    SEARCH(const PLAN& p, const SHORTCUT_RULES& r) : plan(p), rules(r)
    {
        const size_t n = plan.cells.size();
        kind.assign(n, KIND_BLOCKED);
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x) {
                const PLAN_CELL& c = plan.at(x, y);
                KIND& k = kind[index(x, y)];
                // The cells every route keeps count as the level's own.
                if ((c.role == ROLE_FREE && !c.under_hud) || (c.role == ROLE_PLAYER && !c.blocked && !c.keep))
                    k = KIND_OPEN;
                else if (c.role == ROLE_FIXED || c.role == ROLE_START || c.role == ROLE_FINAL || c.keep)
                    k = KIND_FIXED;
                else if (c.role == ROLE_BONUS)
                    k = KIND_SINK;
                if (c.role == ROLE_START)
                    start = index(x, y);
                if (c.role == ROLE_FINAL)
                    final_pipe = index(x, y);
            }
        // Every side the level's pipes open toward an open cell must be
        // joined by a pipe of the player's.
        ports.assign(n, {});
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x) {
                if (kind[index(x, y)] != KIND_FIXED)
                    continue;
                for (int s = 0; s < 4; ++s) {
                    const int nx = x + DX[s], ny = y + DY[s];
                    if (!(plan.at(x, y).open & side_bit(s)) || !plan.inside(nx, ny) || kind[index(nx, ny)] != KIND_OPEN)
                        continue;
                    const int o = static_cast<int>(openings.size());
                    openings.push_back({index(x, y), s, index(nx, ny)});
                    ports[index(nx, ny)].push_back(o);
                }
            }
        // Groups of the level's pipes that open toward each other.
        group.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            if (kind[i] != KIND_FIXED || group[i] >= 0)
                continue;
            const int g = static_cast<int>(group_has_start.size());
            group_has_start.push_back(false);
            group_has_final.push_back(false);
            std::queue<int> todo;
            todo.push(static_cast<int>(i));
            group[i] = g;
            while (!todo.empty()) {
                const int c = todo.front();
                todo.pop();
                const ROLE role = plan.at(cx(c), cy(c)).role;
                group_has_start[static_cast<size_t>(g)] = group_has_start[static_cast<size_t>(g)] || role == ROLE_START;
                group_has_final[static_cast<size_t>(g)] = group_has_final[static_cast<size_t>(g)] || role == ROLE_FINAL;
                for (int s = 0; s < 4; ++s) {
                    const int d = neighbour(c, s);
                    if (d < 0 || !(plan.at(cx(c), cy(c)).open & side_bit(s)))
                        continue;
                    std::vector<int> joined;
                    if (kind[static_cast<size_t>(d)] == KIND_FIXED)
                        joined.push_back(d);
                    else if (ports[static_cast<size_t>(d)].size() >= 2)
                        for (int q : ports[static_cast<size_t>(d)])
                            joined.push_back(openings[static_cast<size_t>(q)].pipe);
                    for (int e : joined)
                        if (group[static_cast<size_t>(e)] < 0) {
                            group[static_cast<size_t>(e)] = g;
                            todo.push(e);
                        }
                }
            }
        }
        // The groups (but the start's and the final's) in the order the
        // designed route meets them.
        {
            std::vector<int> d(n, 1 << 30);
            std::queue<int> todo;
            if (start >= 0) {
                d[static_cast<size_t>(start)] = 0;
                todo.push(start);
            }
            while (!todo.empty()) {
                const int c = todo.front();
                todo.pop();
                for (int s = 0; s < 4; ++s) {
                    const int e = neighbour(c, s);
                    if (e >= 0 && (plan.at(cx(c), cy(c)).open & side_bit(s)) && plan.pipe(cx(e), cy(e)) &&
                        d[static_cast<size_t>(e)] > d[static_cast<size_t>(c)] + 1) {
                        d[static_cast<size_t>(e)] = d[static_cast<size_t>(c)] + 1;
                        todo.push(e);
                    }
                }
            }
            std::vector<std::pair<int, int>> met;
            for (size_t g = 0; g < group_has_start.size(); ++g) {
                if (group_has_start[g] || group_has_final[g])
                    continue;
                int first = 1 << 30;
                for (size_t i = 0; i < n; ++i)
                    if (group[i] == static_cast<int>(g))
                        first = std::min(first, d[i]);
                met.push_back({first, static_cast<int>(g)});
            }
            std::sort(met.begin(), met.end());
            for (const auto& [distance, g] : met)
                design_order.push_back(g);
        }
        max_links = rules.types.count(game::PIPE_TEE) ? (rules.types.count(game::PIPE_CROSS) ? 4 : 3) : 2;
        caps = rules.types.count(game::PIPE_END) > 0;
    }

    // One randomised attempt; the cells laid, or -1.
    int attempt(std::mt19937& rng, int noise, const std::vector<int>& through, std::vector<int>& result)
    {
        links.assign(plan.cells.size(), 0);
        closed.assign(openings.size(), false);
        // A cell two of the level's pipes open toward can only hold a pipe
        // that joins them all.
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i].size() >= 2)
                for (int q : ports[i])
                    close_opening(q);
        this->rng = &rng;
        this->noise = noise;
        if (start < 0 || final_pipe < 0)
            return -1;
        const int from = opening_of(start, rng);
        if (from < 0 || !main_way(from, through))
            return -1;
        std::vector<int> order(openings.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), rng);
        for (bool again = true; again;) {
            again = false;
            // Sides facing a pipe already laid are joined first: they cost
            // nothing.
            for (int o : order)
                if (!closed[static_cast<size_t>(o)] && links[static_cast<size_t>(openings[o].port)] != 0) {
                    if (!join_laid(o))
                        return -1;
                    again = true;
                }
            // A side of a pipe the start already reaches first: the game
            // refuses a closed group of pipes the start does not reach.
            const std::vector<bool> reach = reached();
            int next = -1;
            for (int o : order)
                if (!closed[static_cast<size_t>(o)] && (next < 0 || (reach[static_cast<size_t>(openings[o].pipe)] &&
                                                                     !reach[static_cast<size_t>(openings[next].pipe)])))
                    next = o;
            if (next >= 0) {
                if (!close(next, reach))
                    return -1;
                again = true;
            }
        }
        if (!sound())
            return -1;
        result = links;
        int cells = 0;
        for (size_t i = 0; i < links.size(); ++i)
            cells += kind[i] == KIND_OPEN && links[i] != 0 ? 1 : 0;
        return cells;
    }

private:
    int index(int x, int y) const { return y * plan.width + x; }
    int cx(int i) const { return i % plan.width; }
    int cy(int i) const { return i / plan.width; }
    int neighbour(int i, int s) const
    {
        const int x = cx(i) + DX[s], y = cy(i) + DY[s];
        return plan.inside(x, y) ? index(x, y) : -1;
    }
    bool laid(int i) const { return kind[static_cast<size_t>(i)] == KIND_OPEN && links[static_cast<size_t>(i)] != 0; }
    int degree(int i) const { return std::popcount(static_cast<unsigned>(links[static_cast<size_t>(i)])); }
    bool can_grow(int i) const { return degree(i) + 1 <= max_links; }

    // An open side of the pipe's group (the level's pipes joined to it),
    // at random when it has several.
    int opening_of(int pipe, std::mt19937& rng) const
    {
        std::vector<int> sides;
        for (size_t o = 0; o < openings.size(); ++o)
            if (group[static_cast<size_t>(openings[o].pipe)] == group[static_cast<size_t>(pipe)] && !closed[o])
                sides.push_back(static_cast<int>(o));
        return sides.empty() ? -1 : sides[rng() % sides.size()];
    }

    void link(int a, int b)
    {
        for (int s = 0; s < 4; ++s)
            if (neighbour(a, s) == b) {
                if (kind[static_cast<size_t>(a)] == KIND_OPEN)
                    links[static_cast<size_t>(a)] |= side_bit(s);
                if (kind[static_cast<size_t>(b)] == KIND_OPEN)
                    links[static_cast<size_t>(b)] |= side_bit((s + 2) % 4);
            }
    }

    void close_opening(int o)
    {
        closed[static_cast<size_t>(o)] = true;
        link(openings[o].port, openings[o].pipe);
    }

    bool join_laid(int o)
    {
        if (!can_grow(openings[o].port))
            return false;
        close_opening(o);
        return true;
    }

    // A free cell a way may use: open, not laid, facing no level's pipe
    // (those cells are the ends of ways, or their pipes are passed through).
    bool usable(int i) const
    {
        return i >= 0 && kind[static_cast<size_t>(i)] == KIND_OPEN && !laid(i) && ports[static_cast<size_t>(i)].empty();
    }

    // Dijkstra over free cells from the port of opening o. The way ends
    // where goal(cell) gives a non-negative target code; through a level's
    // pipe only on the main way.
    struct STEP
    {
        int cost = 1 << 30;
        int prev = -1;
        int via = -1;  // the group of the level's pipes passed between prev and this cell
    };

    template <class GOAL>
    bool way(int o, bool through_pipes, GOAL goal, std::vector<int>& cells, std::vector<int>& passed, int& target)
    {
        const size_t n = plan.cells.size();
        std::vector<STEP> best(n);
        using ITEM = std::pair<int, int>;
        std::priority_queue<ITEM, std::vector<ITEM>, std::greater<ITEM>> open;
        const int first = openings[o].port;
        best[static_cast<size_t>(first)].cost = weight();
        open.push({best[static_cast<size_t>(first)].cost, first});
        std::vector<bool> done(n, false);
        while (!open.empty()) {
            const auto [cost, c] = open.top();
            open.pop();
            if (done[static_cast<size_t>(c)])
                continue;
            done[static_cast<size_t>(c)] = true;
            const int t = goal(c);
            if (t >= 0) {
                target = t;
                for (int i = c; i >= 0; i = best[static_cast<size_t>(i)].prev) {
                    cells.push_back(i);
                    if (best[static_cast<size_t>(i)].via >= 0)
                        passed.push_back(best[static_cast<size_t>(i)].via);
                }
                return true;
            }
            auto reach = [&](int next, int via) {
                const int c2 = cost + weight();
                if (c2 < best[static_cast<size_t>(next)].cost) {
                    best[static_cast<size_t>(next)] = {c2, c, via};
                    open.push({c2, next});
                }
            };
            for (int s = 0; s < 4; ++s) {
                const int d = neighbour(c, s);
                if (d < 0 || done[static_cast<size_t>(d)])
                    continue;
                if (usable(d)) {
                    reach(d, -1);
                    continue;
                }
                // A cell facing a level's pipe: the goal may want it as it
                // is; on the main way the pipe may be passed through.
                if (kind[static_cast<size_t>(d)] != KIND_OPEN || laid(d))
                    continue;
                if (goal(d) >= 0) {
                    reach(d, -1);
                    continue;
                }
                if (!through_pipes || ports[static_cast<size_t>(d)].size() != 1)
                    continue;
                const OPENING& in = openings[ports[static_cast<size_t>(d)][0]];
                if (closed[static_cast<size_t>(ports[static_cast<size_t>(d)][0])] ||
                    group_has_start[static_cast<size_t>(group[static_cast<size_t>(in.pipe)])])
                    continue;
                // d joins the pipe, the way leaves it (or the level's pipes
                // joined to it) by another opening.
                if (best[static_cast<size_t>(d)].cost > cost + weight()) {
                    best[static_cast<size_t>(d)] = {cost + weight(), c, -1};
                    done[static_cast<size_t>(d)] = true;
                    for (size_t q = 0; q < openings.size(); ++q) {
                        const OPENING& out = openings[q];
                        if (group[static_cast<size_t>(out.pipe)] != group[static_cast<size_t>(in.pipe)] ||
                            out.port == d || closed[q])
                            continue;
                        if (done[static_cast<size_t>(out.port)] || laid(out.port) ||
                            ports[static_cast<size_t>(out.port)].size() != 1)
                            continue;
                        const int c3 = best[static_cast<size_t>(d)].cost + weight();
                        if (c3 < best[static_cast<size_t>(out.port)].cost) {
                            best[static_cast<size_t>(out.port)] = {c3, d, group[static_cast<size_t>(in.pipe)]};
                            open.push({c3, out.port});
                        }
                    }
                }
            }
        }
        return false;
    }

    int weight() { return 100 + (noise > 0 ? static_cast<int>((*rng)() % static_cast<unsigned>(noise + 1)) : 0); }

    // Lays a way (cells from its end back to its start) and the joins at
    // the level's pipes it passed.
    void lay(const std::vector<int>& cells, const std::vector<int>& passed)
    {
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            const int a = cells[i], b = cells[i + 1];
            bool adjacent = false;
            for (int s = 0; s < 4; ++s)
                adjacent = adjacent || neighbour(a, s) == b;
            if (adjacent) {
                link(a, b);
                continue;
            }
            // a and b face the same group of the level's pipes.
            for (int p : passed)
                for (size_t q = 0; q < openings.size(); ++q)
                    if (group[static_cast<size_t>(openings[q].pipe)] == p &&
                        (openings[q].port == a || openings[q].port == b))
                        close_opening(static_cast<int>(q));
        }
    }

    // From the start through the given groups of the level's pipes, in
    // turn, to a side of the final pipe (or of a level's pipe joined to it):
    // where the tape brings no junctions, the level's own pipes can only be
    // joined on the way.
    bool main_way(int from, const std::vector<int>& through)
    {
        int cur = from;
        close_opening(from);
        for (size_t leg = 0; leg <= through.size(); ++leg) {
            const bool last = leg == through.size();
            const int target_group = last ? -1 : through[leg];
            auto goal = [&](int c) -> int {
                for (int q : ports[static_cast<size_t>(c)]) {
                    if (closed[static_cast<size_t>(q)])
                        continue;
                    const int g = group[static_cast<size_t>(openings[q].pipe)];
                    if (last ? group_has_final[static_cast<size_t>(g)] : g == target_group)
                        return q;
                }
                return -1;
            };
            std::vector<int> cells, passed;
            int target = -1;
            // The way starts on the port of cur, which the previous leg left.
            if (!way(cur, true, goal, cells, passed, target))
                return false;
            lay(cells, passed);
            close_opening(cur);
            close_opening(target);
            if (last)
                break;
            std::vector<int> exits;
            for (size_t q = 0; q < openings.size(); ++q)
                if (!closed[q] && group[static_cast<size_t>(openings[q].pipe)] == target_group &&
                    !laid(openings[q].port) && ports[static_cast<size_t>(openings[q].port)].size() == 1)
                    exits.push_back(static_cast<int>(q));
            if (exits.empty())
                return false;
            cur = exits[(*rng)() % exits.size()];
        }
        return true;
    }

    // Closes opening o: a way from its port to another open side, to a
    // laid pipe that can take one more side, or to bonus equipment; or an
    // end pipe where the tape brings them.
    bool close(int o, const std::vector<bool>& reach)
    {
        const bool from_start = reach[static_cast<size_t>(openings[o].pipe)];
        if (caps && from_start) {
            close_opening(o);
            return true;
        }
        // A way from a pipe the start does not reach yet must end where it
        // does: at a pipe laid, or at a side of a pipe it reaches.
        auto goal = [&](int c) -> int {
            for (int q : ports[static_cast<size_t>(c)])
                if (!closed[static_cast<size_t>(q)] && q != o &&
                    (from_start || reach[static_cast<size_t>(openings[q].pipe)]))
                    return 1000000 + q;
            for (int s = 0; s < 4; ++s) {
                const int d = neighbour(c, s);
                if (d < 0)
                    continue;
                if (kind[static_cast<size_t>(d)] == KIND_SINK && from_start)
                    return 2000000 + d;
                if (laid(d) && can_grow(d))
                    return d;
            }
            return -1;
        };
        std::vector<int> cells, passed;
        int target = -1;
        if (!way(o, false, goal, cells, passed, target))
            return false;
        lay(cells, passed);
        close_opening(o);
        const int end = cells.front();
        if (target >= 2000000)
            link(end, target - 2000000);
        else if (target >= 1000000)
            close_opening(target - 1000000);
        else
            link(end, target);
        return true;
    }

    // The pipes the start reaches through what is laid, by cell.
    std::vector<bool> reached() const
    {
        std::vector<bool> seen(links.size(), false);
        std::queue<int> todo;
        todo.push(start);
        seen[static_cast<size_t>(start)] = true;
        while (!todo.empty()) {
            const int c = todo.front();
            todo.pop();
            const int bits =
                kind[static_cast<size_t>(c)] == KIND_OPEN ? links[static_cast<size_t>(c)] : plan.at(cx(c), cy(c)).open;
            for (int s = 0; s < 4; ++s) {
                const int d = neighbour(c, s);
                if (!(bits & side_bit(s)) || d < 0 || seen[static_cast<size_t>(d)])
                    continue;
                const bool joined = kind[static_cast<size_t>(d)] == KIND_OPEN
                                        ? laid(d) && (links[static_cast<size_t>(d)] & side_bit((s + 2) % 4))
                                        : kind[static_cast<size_t>(d)] == KIND_FIXED;
                if (!joined)
                    continue;
                seen[static_cast<size_t>(d)] = true;
                todo.push(d);
            }
        }
        return seen;
    }

    // Every laid pipe is one the tape brings and every side is joined; the
    // start reaches every pipe (so the final one too).
    bool sound() const
    {
        for (size_t i = 0; i < links.size(); ++i) {
            if (!laid(static_cast<int>(i)))
                continue;
            const int d = degree(static_cast<int>(i));
            if ((d == 1 && !caps) || (d == 3 && !rules.types.count(game::PIPE_TEE)) ||
                (d == 4 && !rules.types.count(game::PIPE_CROSS)))
                return false;
        }
        for (size_t o = 0; o < openings.size(); ++o)
            if (!closed[o])
                return false;
        const std::vector<bool> seen = reached();
        for (size_t i = 0; i < links.size(); ++i)
            if ((kind[i] == KIND_FIXED || laid(static_cast<int>(i))) && !seen[i])
                return false;
        return true;
    }

    const PLAN& plan;
    const SHORTCUT_RULES& rules;
    std::vector<KIND> kind;
    std::vector<OPENING> openings;
    std::vector<std::vector<int>> ports;  // per cell: the openings it faces
    std::vector<int> group;               // per level's pipe: the group of pipes joined to it
    std::vector<bool> group_has_start, group_has_final;

public:
    std::vector<int> design_order;  // groups but the start's and the final's, as the designed route meets them

private:
    std::vector<int> links;
    std::vector<bool> closed;
    int start = -1, final_pipe = -1;
    int max_links = 2;
    bool caps = false;
    std::mt19937* rng = nullptr;
    int noise = 0;
};

}  // namespace

int player_cells(const PLAN& plan)
{
    int n = 0;
    for (const PLAN_CELL& c : plan.cells)
        n += c.role == ROLE_PLAYER && c.open != 0 ? 1 : 0;
    return n;
}

bool shortest_route(const PLAN& plan, const SHORTCUT_RULES& rules, PLAN& out)
{
    SEARCH search(plan, rules);
    std::mt19937 rng(rules.seed);
    std::vector<int> best, links;
    int best_cells = -1;
    for (int t = 0; t < rules.tries; ++t) {
        // Straight to the final pipe, through every group of the level's
        // pipes as the designed route goes, or through some of them.
        std::vector<int> through;
        for (int g : search.design_order)
            if (t % 3 == 1 || (t % 3 == 2 && rng() % 2 == 0))
                through.push_back(g);
        const int cells = search.attempt(rng, t < 3 ? 0 : 10 + 5 * (t % 8), through, links);
        if (cells >= 0 && (best_cells < 0 || cells < best_cells)) {
            best_cells = cells;
            best = links;
        }
    }
    if (best_cells < 0)
        return false;
    out = plan;
    for (size_t i = 0; i < out.cells.size(); ++i) {
        PLAN_CELL& c = out.cells[i];
        const bool open = c.role == ROLE_FREE || (c.role == ROLE_PLAYER && !c.blocked && !c.keep);
        if (!open)
            continue;
        if (best[i] != 0) {
            c.role = ROLE_PLAYER;
            c.open = best[i];
            c.piece = -1;
        } else if (c.role == ROLE_PLAYER) {
            c = PLAN_CELL{};
        }
    }
    return true;
}

}  // namespace levelgen

#include "trim.h"

#include <bit>
#include <queue>
#include <vector>

namespace levelgen {

namespace {

const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};

// The open sides of every cell, by cell index, while trimming.
using OPENINGS = std::vector<int>;

class TRIM
{
public:
    explicit TRIM(const PLAN& p) : plan(p) {}

    // Takes off every player cell left opening toward one side at most, and
    // the side of its neighbour toward it, until none is left. False when a
    // cell the level forces would be left open (a side toward a pipe the
    // level lays, or toward bonus equipment), or when a laid cell no longer
    // reaches the start, or the final pipe is cut off.
    bool settle(OPENINGS& open) const
    {
        for (bool again = true; again;) {
            again = false;
            for (int y = 0; y < plan.height; ++y)
                for (int x = 0; x < plan.width; ++x) {
                    const int i = index(x, y);
                    if (plan.at(x, y).role != ROLE_PLAYER || open[i] == 0 || std::popcount(unsigned(open[i])) > 1)
                        continue;
                    if (forced(x, y, open[i]))
                        return false;
                    for (int s = 0; s < 4; ++s)
                        if (open[i] & side_bit(s))
                            open[index(x + DX[s], y + DY[s])] &= ~side_bit((s + 2) % 4);
                    open[i] = 0;
                    again = true;
                }
        }
        return connected(open);
    }

    // Player cells still laid, and among them the junctions (tees and
    // crosses come rarer on the tape), as one figure: less is shorter.
    int cost(const OPENINGS& open) const
    {
        int c = 0;
        for (int y = 0; y < plan.height; ++y)
            for (int x = 0; x < plan.width; ++x)
                if (plan.at(x, y).role == ROLE_PLAYER && open[index(x, y)] != 0)
                    c += 100 + (std::popcount(unsigned(open[index(x, y)])) > 2 ? 1 : 0);
        return c;
    }

    // Greedy: the link between two player cells whose removal saves most,
    // until no removal saves anything.
    OPENINGS shortest() const
    {
        OPENINGS best(plan.cells.size(), 0);
        for (size_t i = 0; i < plan.cells.size(); ++i)
            best[i] =
                plan.pipe(static_cast<int>(i) % plan.width, static_cast<int>(i) / plan.width) ? plan.cells[i].open : 0;
        // Dead ends the plan may hold go first.
        if (!settle(best))
            return best;
        int best_cost = cost(best);
        for (bool better = true; better;) {
            better = false;
            OPENINGS round = best;
            for (int y = 0; y < plan.height; ++y)
                for (int x = 0; x < plan.width; ++x)
                    for (int s : {1, 2}) {  // each link once: to the right and down
                        const int nx = x + DX[s], ny = y + DY[s];
                        if (!(best[index(x, y)] & side_bit(s)) || !plan.inside(nx, ny) ||
                            plan.at(x, y).role != ROLE_PLAYER || plan.at(nx, ny).role != ROLE_PLAYER ||
                            plan.at(x, y).keep || plan.at(nx, ny).keep)
                            continue;
                        OPENINGS trial = best;
                        trial[index(x, y)] &= ~side_bit(s);
                        trial[index(nx, ny)] &= ~side_bit((s + 2) % 4);
                        if (!settle(trial))
                            continue;
                        const int c = cost(trial);
                        if (c < best_cost) {
                            best_cost = c;
                            round = trial;
                            better = true;
                        }
                    }
            best = round;
        }
        return best;
    }

private:
    int index(int x, int y) const { return y * plan.width + x; }

    // The cell opens toward something that needs the link: a pipe the
    // level lays, equipment, or a cell every route keeps.
    bool forced(int x, int y, int open) const
    {
        for (int s = 0; s < 4; ++s) {
            const int nx = x + DX[s], ny = y + DY[s];
            if (!(open & side_bit(s)) || !plan.inside(nx, ny))
                continue;
            const ROLE r = plan.at(nx, ny).role;
            if ((r != ROLE_PLAYER && r != ROLE_FREE) || plan.at(nx, ny).keep)
                return true;
        }
        return false;
    }

    bool connected(const OPENINGS& open) const
    {
        std::vector<bool> seen(open.size(), false);
        std::queue<int> todo;
        for (size_t i = 0; i < open.size(); ++i)
            if (plan.cells[i].role == ROLE_START) {
                seen[i] = true;
                todo.push(static_cast<int>(i));
            }
        while (!todo.empty()) {
            const int i = todo.front();
            todo.pop();
            const int x = i % plan.width, y = i / plan.width;
            for (int s = 0; s < 4; ++s) {
                const int nx = x + DX[s], ny = y + DY[s];
                if (!(open[static_cast<size_t>(i)] & side_bit(s)) || !plan.pipe(nx, ny) || seen[index(nx, ny)])
                    continue;
                seen[index(nx, ny)] = true;
                todo.push(index(nx, ny));
            }
        }
        for (size_t i = 0; i < open.size(); ++i) {
            const int x = static_cast<int>(i) % plan.width, y = static_cast<int>(i) / plan.width;
            if (plan.pipe(x, y) && (open[i] != 0 || plan.cells[i].role == ROLE_FINAL) && !seen[i])
                return false;
        }
        return true;
    }

    const PLAN& plan;
};

}  // namespace

int trim_plan(PLAN& plan)
{
    const OPENINGS open = TRIM(plan).shortest();
    int taken = 0;
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        PLAN_CELL& c = plan.cells[i];
        if (c.role != ROLE_PLAYER)
            continue;
        c.open = open[i];
        if (c.open == 0) {
            c = PLAN_CELL{};
            ++taken;
        }
    }
    return taken;
}

}  // namespace levelgen

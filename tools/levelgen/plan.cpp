#include "plan.h"

#include <cstdlib>
#include <sstream>

namespace levelgen {

namespace {

const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

bool PLAN::pipe(int x, int y) const
{
    if (!inside(x, y))
        return false;
    const ROLE r = at(x, y).role;
    return r == ROLE_PLAYER || r == ROLE_FIXED || r == ROLE_START || r == ROLE_FINAL;
}

void PLAN::link(int x0, int y0, int x1, int y1)
{
    for (int s = 0; s < 4; ++s)
        if (x0 + DX[s] == x1 && y0 + DY[s] == y1) {
            at(x0, y0).open |= side_bit(s);
            at(x1, y1).open |= side_bit((s + 2) % 4);
        }
}

std::string PLAN::check() const
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!pipe(x, y))
                continue;
            const PLAN_CELL& c = at(x, y);
            if (c.open == 0)
                return "pipe cell (" + std::to_string(x) + ", " + std::to_string(y) + ") opens nowhere";
            for (int s = 0; s < 4; ++s) {
                if (!(c.open & side_bit(s)))
                    continue;
                const int nx = x + DX[s], ny = y + DY[s];
                const bool back = pipe(nx, ny) && (at(nx, ny).open & side_bit((s + 2) % 4));
                const bool bonus = inside(nx, ny) && (at(nx, ny).role == ROLE_BONUS ||
                                                      (c.role == ROLE_START && at(nx, ny).role == ROLE_PUMP));
                if (!back && !bonus)
                    return "pipe cell (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") opens toward a cell that does not take it";
            }
        }
    return "";
}

// A map: "size W H", "scroll T", "opening MOVE ..." lines, then "grid" and
// one row of two-letter cells a line. The first letter says what the cell
// is, the second, a hex digit, which sides a pipe opens toward (1 up,
// 2 right, 4 down, 8 left) or which type an obstacle or equipment has:
//   ..  free            pM  player pipe       mM  player pipe on a money cell
//   fM  fixed pipe      SM  starting pipe     FM  final pipe
//   P.  pump cell (the four cells of a 2x2 pump, equipment 14)
//   E5  bonus equipment 15 (E6: 16, E7: 17), four cells each
//   #.  wall            oT  obstacle of type T (1, 2, 7), destructible
//   XM  a destructible wall on a player pipe that the solution destroys
std::string read_plan_map(const std::string& text, PLAN& plan)
{
    std::istringstream lines(text);
    std::string line;
    bool grid = false;
    int row = 0;
    while (std::getline(lines, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos && !grid)
            line.erase(hash);
        if (!grid) {
            std::istringstream words(line);
            std::string key;
            if (!(words >> key))
                continue;
            if (key == "size") {
                int w = 0, h = 0;
                if (!(words >> w >> h) || w < 1 || h < 1 || w > 200 || h > 200)
                    return "size needs a width and a height from 1 to 200";
                plan.make(w, h);
            } else if (key == "scroll") {
                words >> plan.scrolling;
            } else if (key == "opening") {
                std::string move;
                while (words >> move)
                    plan.opening.push_back(move);
            } else if (key == "grid") {
                if (plan.width == 0)
                    return "grid before size";
                grid = true;
            } else
                return "unknown line: " + line;
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        if (row >= plan.height)
            return "more grid rows than the size says";
        if (static_cast<int>(line.size()) < 2 * plan.width)
            return "grid row " + std::to_string(row) + " is too short";
        for (int x = 0; x < plan.width; ++x) {
            const char what = line[static_cast<size_t>(2 * x)];
            const char arg = line[static_cast<size_t>(2 * x + 1)];
            const int digit = hex_digit(arg);
            PLAN_CELL& c = plan.at(x, row);
            switch (what) {
            case '.':
                break;
            case 'p':
            case 'm':
            case 'f':
            case 'S':
            case 'F':
            case 'X':
                if (digit <= 0)
                    return "cell (" + std::to_string(x) + ", " + std::to_string(row) + ") needs its sides";
                c.open = digit;
                c.role = what == 'f' ? ROLE_FIXED : what == 'S' ? ROLE_START : what == 'F' ? ROLE_FINAL : ROLE_PLAYER;
                c.money = what == 'm' ? 25 : 0;
                c.blocked = what == 'X';
                break;
            case 'P':
                c.role = ROLE_PUMP;
                c.equipment = 14;
                break;
            case 'E':
                if (digit < 5 || digit > 7)
                    return "bonus equipment is E5, E6 or E7";
                c.role = ROLE_BONUS;
                c.equipment = 10 + digit;
                break;
            case '#':
                c.role = ROLE_OBSTACLE;
                c.obstacle = 3;
                break;
            case 'o':
                if (digit != 1 && digit != 2 && digit != 7)
                    return "a one-cell obstacle is o1, o2 or o7";
                c.role = ROLE_OBSTACLE;
                c.obstacle = digit;
                c.destructible = true;
                break;
            default:
                return std::string("unknown cell letter '") + what + "'";
            }
        }
        ++row;
    }
    if (row != plan.height)
        return "the grid has " + std::to_string(row) + " rows, the size says " + std::to_string(plan.height);
    return plan.check();
}

}  // namespace levelgen

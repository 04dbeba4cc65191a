// The plan of one level before it becomes a level file: which cells carry
// the pipe network of the solution and which way each of them opens, who
// lays each pipe (the player, or the level as a fixed pipe), the pump, the
// starting and final pipes, bonus equipment, money, obstacles and walls.
//
// The plan is the solution drawn on the grid: the generator builds it first,
// then turns it into pieces, a level and a script of moves. Depends on the
// pipe rules only.
#pragma once

#include <string>
#include <vector>

namespace levelgen {

// Bits of the sides a plan cell opens toward: up, right, down, left.
inline constexpr int OPEN_UP = 1;
inline constexpr int OPEN_RIGHT = 2;
inline constexpr int OPEN_DOWN = 4;
inline constexpr int OPEN_LEFT = 8;
inline int side_bit(int side) { return 1 << side; }

enum ROLE
{
    ROLE_FREE,      // nothing: obstacles and decorations may go here
    ROLE_PLAYER,    // a pipe the player lays
    ROLE_FIXED,     // a pipe the level lays
    ROLE_START,     // the starting pipe
    ROLE_FINAL,     // the final pipe
    ROLE_PUMP,      // the pump beside the start (equipment 14)
    ROLE_BONUS,     // connectable equipment 15 to 17
    ROLE_OBSTACLE,  // an obstacle or wall
};

struct PLAN_CELL
{
    ROLE role = ROLE_FREE;
    int open = 0;       // side bits of a pipe cell
    int money = 0;      // a special (money) cell pays this
    int equipment = 0;  // 14 for the pump, 15 to 17 for bonus equipment
    int obstacle = 0;   // obstacle type
    bool destructible = false;
    bool blocked = false;  // a player cell under an obstacle the solution destroys first
    // A player cell every route keeps as it is: a branching two-cell pipe
    // (pair is the side toward its other cell) and the spurs it feeds. The
    // level is built to show that piece; no shorter route may lay it out.
    bool keep = false;
    int pair = -1;
    // The HUD covers the cell on the level's first or last screen: nothing
    // a player must see or lay goes here (hud_cells.h).
    bool under_hud = false;
    // The piece laid here, filled when the plan becomes pieces.
    int piece = -1;
    int type = 0;
    int angle = 0;
    int part = 0;
};

struct PLAN
{
    int width = 0;
    int height = 0;
    int scrolling = 0;
    std::vector<PLAN_CELL> cells;
    // Moves the solution must begin with, in order ("place" cells by their
    // coordinates, "complete" and "destroy" as the solution's own verbs).
    std::vector<std::string> opening;

    void make(int w, int h)
    {
        width = w;
        height = h;
        cells.assign(static_cast<size_t>(w * h), PLAN_CELL{});
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    PLAN_CELL& at(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
    const PLAN_CELL& at(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
    bool free(int x, int y) const { return inside(x, y) && at(x, y).role == ROLE_FREE && !at(x, y).under_hud; }
    bool pipe(int x, int y) const;
    // Joins two neighbouring cells: each opens toward the other.
    void link(int x0, int y0, int x1, int y1);
    // Every open side of a pipe cell faces a pipe cell that opens back, or
    // bonus equipment; empty when so, else the first fault.
    std::string check() const;
};

// Reads a hand-drawn plan (the tutorial levels). Empty on success, else why
// the text is not a plan.
std::string read_plan_map(const std::string& text, PLAN& plan);

}  // namespace levelgen

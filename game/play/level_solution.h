// game::gLevel_Solution: a script of moves that solves one level, written
// beside each level by the level generator and replayed by the tests: place
// a pipe (its type, angle and the cell of its part 0), complete an open
// connection with the one-cell pipe that fits it (the completion bonus), or
// destroy what a cell holds (the destruction bonus).
//
// The text form is one move a line ("place TYPE ANGLE X Y", "complete X Y",
// "destroy X Y"); '#' starts a comment. Field-sim's scripts use the same
// lines. Replaying drives a gField the way
// the level scene does, with the pointer on the cell's centre, and reports
// the first move the field refuses. Depends on the field and the pipe rules;
// knows nothing of the tape, the scene or the screen.
#pragma once

#include "game/play/field.h"

#include <string>
#include <vector>

namespace game {

inline constexpr int MOVE_PLACE = 1;
inline constexpr int MOVE_COMPLETE = 2;
inline constexpr int MOVE_DESTROY = 3;

struct gSolution_Move
{
    int kind = MOVE_PLACE;
    int type = 0;  // pipe type (place only)
    int angle = 0;
    int x = 0;  // the cell (of part 0 for a two-cell pipe)
    int y = 0;
};

class gLevel_Solution
{
public:
    // Reads the text form. False, with the line and what is wrong in error,
    // on the first line that is not a move; the moves read so far stay.
    bool parse(const std::string& text, std::string* error = nullptr);
    std::string text() const;

    // One move in the text form, from a line without its comment: the verb
    // and its whole numbers and nothing after them. The one reader of moves
    // (the level solutions, field-sim's scripts and the level player).
    static bool parse_move(const std::string& line, gSolution_Move& move);
    // One move in the text form, without a line end.
    static std::string move_text(const gSolution_Move& move);

    // Plays one move on the field. Empty on success, else why it failed.
    static std::string play(gField& field, const gSolution_Move& move);
    // Plays every move in order and checks that the level is complete after
    // the last one and not before. Empty on success, else the first failure.
    std::string replay(gField& field) const;

    std::vector<gSolution_Move> moves;
};

}  // namespace game

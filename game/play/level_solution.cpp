/*
 * Reads, writes and replays a level's solution, held as a list of moves. The text has one move per
 * line ("place type angle x y", "complete x y" or "destroy x y"), and # starts a comment. Replay
 * plays each move on a live gField as a player would, with the global pointer parked on the move's
 * cell centre. It reports the first failure as a sentence, or an empty string when the last move,
 * and no earlier one, completes the level.
 */
#include "game/play/level_solution.h"

#include "engine/platform/input.h"
#include "game/model/pipe_rules.h"

#include <sstream>

namespace game {

namespace {

std::string cell_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The pointer stands on a cell's centre while a move is played, as a player's
// would; the previous pointer comes back afterwards.
class POINTER_AT
{
public:
    // Saves the global pointer and points it at this object's own vector. The destructor puts the
    // saved pointer back, so the global never outlives the object.
    POINTER_AT(const gField& field, int x, int y) : saved(KIX::g_mouse_pos)
    {
        const auto centre = field.cell_centre(x, y);
        here.x = static_cast<int>(centre.first);
        here.y = static_cast<int>(centre.second);
        KIX::g_mouse_pos = &here;
    }
    ~POINTER_AT() { KIX::g_mouse_pos = saved; }
    float x() const { return static_cast<float>(here.x); }
    float y() const { return static_cast<float>(here.y); }

private:
    KIX::KS_VECTOR2I here{};
    KIX::KS_VECTOR2I* saved;
};

}  // namespace

// A line counts as a move only if its verb is known, every number reads and nothing follows.
// "place 3 90 4 5 6" fails on the extra word, and an unknown verb leaves read false.
bool gLevel_Solution::parse_move(const std::string& line, gSolution_Move& move)
{
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb))
        return false;
    bool read = false;
    if (verb == "place") {
        move.kind = MOVE_PLACE;
        read = static_cast<bool>(words >> move.type >> move.angle >> move.x >> move.y);
    } else if (verb == "complete" || verb == "destroy") {
        move.kind = verb == "complete" ? MOVE_COMPLETE : MOVE_DESTROY;
        read = static_cast<bool>(words >> move.x >> move.y);
    }
    std::string rest;
    return read && !(words >> rest);
}

std::string gLevel_Solution::move_text(const gSolution_Move& m)
{
    std::ostringstream out;
    if (m.kind == MOVE_PLACE)
        out << "place " << m.type << ' ' << m.angle << ' ' << m.x << ' ' << m.y;
    else
        out << (m.kind == MOVE_COMPLETE ? "complete " : "destroy ") << m.x << ' ' << m.y;
    return out.str();
}

// Moves are appended to those already held. At the first bad line, parsing stops and names its
// 1-based number; moves read before it stay in the list.
bool gLevel_Solution::parse(const std::string& text, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::string verb;
        if (!(std::istringstream(line) >> verb))
            continue;  // blank or comment only
        gSolution_Move move;
        if (!parse_move(line, move)) {
            if (error)
                *error = "line " + std::to_string(number) + ": not a move: " + line;
            return false;
        }
        moves.push_back(move);
    }
    return true;
}

std::string gLevel_Solution::text() const
{
    std::string out;
    for (const gSolution_Move& m : moves)
        out += move_text(m) + '\n';
    return out;
}

// A complete move first refreshes the open connections so the key lookup sees the current field.
// It then replaces the move's type and angle with the pipe completion_pipe picks. Placing goes
// through can_place and place at the pointer's pixel position, like a drop, so the two-cell anchor
// follows the cursor's offset in the cell. A placement taken back for closing a group too early is
// reported apart from one that does not fit.
std::string gLevel_Solution::play(gField& field, const gSolution_Move& move)
{
    const std::string where = cell_text(move.x, move.y);
    if (!field.is_inside(move.x, move.y))
        return "the cell " + where + " lies outside the field";
    POINTER_AT pointer(field, move.x, move.y);
    if (move.kind == MOVE_DESTROY) {
        if (!field.is_destructible_at(move.x, move.y))
            return "nothing destructible at " + where;
        field.destroy_cell(move.x, move.y, false);
        // destroy_cell leaves equipment, starting and final pipes in place, so such a cell reports
        // "left it full".
        return field.content_at(move.x, move.y) == CONTENT_EMPTY ? "" : "destroying " + where + " left it full";
    }
    gPiece_Shape piece{move.type, move.angle};
    if (move.kind == MOVE_COMPLETE) {
        field.update_open_connections();
        if (field.connection_key_at(move.x, move.y) == 0)
            return where + " is no open connection to complete";
        float angle = 0.0f;
        if (!field.completion_pipe(move.x, move.y, piece.type, angle))
            return "no one-cell pipe completes " + where;
        piece.angle = static_cast<int>(angle);
    }
    const std::string what =
        "pipe " + std::to_string(piece.type) + " at " + std::to_string(piece.angle) + " on " + where;
    if (!field.can_place(piece, pointer.x(), pointer.y()))
        return what + " does not fit";
    if (!field.place(piece, pointer.x(), pointer.y()))
        return what + " was taken back";
    field.check_equipment();
    return "";
}

// Completeness is checked after every move, and finishing early or not at all both fail. With
// three moves, a level complete after move 2 gives "move 2 already completes the level".
std::string gLevel_Solution::replay(gField& field) const
{
    if (moves.empty())
        return "the solution has no moves";
    for (size_t i = 0; i < moves.size(); ++i) {
        const std::string failure = play(field, moves[i]);
        if (!failure.empty())
            return "move " + std::to_string(i + 1) + ": " + failure;
        const bool complete = field.is_complete();
        if (complete && i + 1 < moves.size())
            return "move " + std::to_string(i + 1) + " already completes the level";
        if (!complete && i + 1 == moves.size())
            return "the level is not complete after the last move";
    }
    return "";
}

}  // namespace game

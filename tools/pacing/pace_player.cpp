/*
 * Simulates one level played by a scripted player on the game's own field, tape and press, stepped
 * at a fixed frame length with no window. RUN copies and prepares the stored level, seeds the tape
 * and counts how many place moves of each piece type the solution needs. play() then advances the
 * clock, tape, press and water timer each frame, and calls act() for at most one action whenever
 * the player is not busy. The seconds an action returns block further actions until the clock
 * passes them. The run stops when the field is complete or the give-up time is reached.
 */
#include "pace_player.h"

#include "engine/core/frame_time.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_results.h"
#include "game/model/pipe_rules.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/press.h"
#include "game/play/tape.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pacing {

namespace {

using game::gSolution_Move;

// Pieces the belt holds before the spawn end stays blocked: parked 60
// pixels apart from its left end up to the last one inside the spawn zone.
constexpr int BELT_CAPACITY =
    static_cast<int>((game::gTape::SPAWN_OFFSET - game::gTape::SPAWN_ZONE - game::gTape::LEFT_END_OFFSET) /
                     game::gTape::SPACING) +
    2;

// What the level scene does to a stored level before play: money cells
// become empty cells that remember the pipe they want.
void prepare(game::gLevel_Data& d)
{
    for (auto& column : d.cells)
        for (game::gLevel_Cell& c : column)
            if (c.contentType == game::CONTENT_PIPE && c.isSpecial) {
                // The targets are copied before the pipe fields are zeroed, so the cell keeps the
                // pipe it wants while reading as empty.
                c.targetPipeType = c.pipeType;
                c.targetPipeAngle = c.pipeAngle;
                c.targetPipePartNumber = c.pipePartNumber;
                c.contentType = game::CONTENT_EMPTY;
                c.pipeType = c.pipeAngle = c.pipePartNumber = 0;
            }
}

class RUN
{
public:
    RUN(const game::gLevel_Data& stored, const game::gLevel_Solution& s, unsigned seed, const PLAYER_PACE& p)
        : level(stored), moves(s.moves), pace(p), played(s.moves.size(), false)
    {
        // Both field.init and tape.init receive the prepared copy.
        prepare(level);
        field.init(level);
        tape.seed(seed);
        tape.init(level);
        press.init();
        // wanted holds the place moves still open per piece type; lay_a_piece lowers it and
        // press_a_piece weighs belt counts against it.
        for (size_t i = 0; i < moves.size(); ++i)
            if (moves[i].kind == game::MOVE_PLACE)
                ++wanted[moves[i].type];
    }

    PACE_RUN play()
    {
        const float dt = static_cast<float>(pace.frame);
        KIX::g_frame_time = dt;
        tape.start();
        double busy_until = 0.0;
        int last_count = -1, last_taken = -1;
        bool changed = true;
        // Frames count from 1, so with a 0.05 s frame, frame 20 sets clock_ms to 1000; the default
        // 3600 s give-up allows 72000 frames.
        for (int frame = 1; now() < pace.give_up; ++frame) {
            clock_ms = static_cast<int>(frame * pace.frame * 1000.0);
            // The water timer runs apart from the frame clock, because connect_equipment takes
            // seconds off it and the finish time is read from it.
            water_ms += game::water_timer_step(dt, level.stepOfWaterFlowingOut, 0);
            KIX::g_frame_time = dt;
            tape.update(clock_ms);
            press.update();
            // A new belt count or taken count marks the belt as changed, so the player searches
            // again for pieces to lay.
            if (tape.piece_count() != last_count || tape.get_taken() != last_taken) {
                last_count = tape.piece_count();
                last_taken = tape.get_taken();
                changed = true;
            }
            // While an action's time runs, the tape and press still advance but the player does
            // nothing.
            if (now() < busy_until)
                continue;
            double spent = 0.0;
            // With nothing changed and the press busy, act is skipped entirely, so no call is made
            // on that frame either.
            if (changed || press.state() == game::PRESS_IDLE)
                spent = act(changed);
            if (spent > 0.0) {
                busy_until = now() + spent;
                changed = true;
            }
            if (result.solved)
                break;
        }
        result.spawned = tape.get_taken() + tape.piece_count();
        return result;
    }

private:
    double now() const { return clock_ms / 1000.0; }

    // One action of the player, or none; the seconds it takes.
    double act(bool& changed)
    {
        // Bonus moves and placements are searched only after a change; when neither applies,
        // changed is cleared and later frames skip that search until the belt moves again.
        if (changed) {
            if (bonus_move())
                return pace.bonus;
            if (lay_a_piece())
                return pace.place;
            changed = false;
        }
        if (press.state() == game::PRESS_IDLE && press_a_piece())
            return pace.press;
        // A call needs calls enabled, room below BELT_CAPACITY, and a next spawn still in the
        // future.
        if (pace.calls && tape.piece_count() < BELT_CAPACITY && tape.get_next_spawn_time() > clock_ms) {
            // A piece waits out its delay and the belt has room: call it.
            tape.call_next(clock_ms);
            ++result.calls;
            return pace.call;
        }
        return 0.0;
    }

    // Returns true for index 0 because the prefix is empty.
    bool before_all_played(size_t index) const
    {
        for (size_t i = 0; i < index; ++i)
            if (!played[i])
                return false;
        return true;
    }

    // Only the first unplayed non-place move is tried, so bonus moves run in solution order; a
    // non-empty result from play leaves it unplayed, to be retried after a later change.
    bool bonus_move()
    {
        for (size_t i = 0; i < moves.size(); ++i) {
            if (played[i] || moves[i].kind == game::MOVE_PLACE)
                continue;
            if (!before_all_played(i))
                return false;
            if (!game::gLevel_Solution::play(field, moves[i]).empty())
                return false;
            played[i] = true;
            after_change();
            return true;
        }
        return false;
    }

    bool lay_a_piece()
    {
        // Belt pieces are tried in the tape's order against any unplayed place move of their type,
        // so placements need not follow the solution's order.
        for (const auto& [key, piece] : tape.pieces()) {
            const int type = piece->type();
            for (size_t i = 0; i < moves.size(); ++i) {
                const gSolution_Move& m = moves[i];
                if (played[i] || m.kind != game::MOVE_PLACE || m.type != type)
                    continue;
                const game::gPiece_Shape shape{m.type, m.angle};
                if (!field.can_place_at(shape, m.x, m.y) || !field.place_at(shape, m.x, m.y))
                    continue;
                // The taken piece lives only in this local unique_ptr and is destroyed when the
                // scope ends.
                std::unique_ptr<game::gPipe_Piece> taken = tape.take(key, true);
                played[i] = true;
                --wanted[type];
                ++result.placed;
                connect_equipment();
                after_change();
                return true;
            }
        }
        return false;
    }

    // A piece the route has no use for (more of its type on the belt than
    // cells still want it); on a full belt with nothing to lay, the piece
    // whose type is wanted least for its count on the belt.
    bool press_a_piece()
    {
        std::map<int, int> on_belt;
        for (const auto& [key, piece] : tape.pieces())
            ++on_belt[piece->type()];
        int pick = -1;
        double worst = 0.0;
        const bool full = tape.piece_count() >= BELT_CAPACITY;
        for (const auto& [key, piece] : tape.pieces()) {
            const int type = piece->type();
            const int want = wanted.count(type) ? wanted.at(type) : 0;
            const double surplus = on_belt[type] - want;
            // A surplus scores 1000 plus its size, so it beats any ratio score: 3 on the belt
            // against 1 wanted scores 1002. On a full belt with no surplus, 2 on the belt against
            // 3 wanted scores 2/4 = 0.5. Otherwise a piece scores 0 and is never picked.
            const double score = surplus > 0 ? 1000.0 + surplus : (full ? on_belt[type] / (want + 1.0) : 0.0);
            // The strict comparison keeps the first piece among equal scores.
            if (score > worst) {
                worst = score;
                pick = key;
            }
        }
        if (pick < 0)
            return false;
        std::unique_ptr<game::gPipe_Piece> held = tape.take(pick);
        if (!press.take_pipe(held))
            return false;
        ++result.pressed;
        return true;
    }

    void connect_equipment()
    {
        const int e = field.check_equipment();
        // The bonus applies only when some equipment is connected and it is the first connection.
        if (e == 0 || !field.equipment_first_connection())
            return;
        // The bonus seconds are read from the config key "equipment_type" followed by the returned
        // number.
        const int seconds = game::fGetConfig()->get_int("equipment_type" + std::to_string(e));
        // The timer is floored at zero: 40000 ms less a 15 s bonus gives 25000 ms.
        water_ms = std::max(0, water_ms - seconds * 1000);
    }

    void after_change()
    {
        if (field.is_complete()) {
            result.solved = true;
            // The finish time is the water timer in seconds, not the frame clock.
            result.finish = water_ms / 1000.0;
        }
    }

    game::gLevel_Data level;
    std::vector<gSolution_Move> moves;
    PLAYER_PACE pace;
    // Parallel to moves: one flag per solution move.
    std::vector<bool> played;
    std::map<int, int> wanted;  // cells of each type still to lay
    game::gField field;
    game::gTape tape;
    game::gPress press;
    int clock_ms = 0;
    int water_ms = 0;
    PACE_RUN result;
};

}  // namespace

PACE_RUN play_level(const game::gLevel_Data& level, const game::gLevel_Solution& solution, unsigned seed,
                    const PLAYER_PACE& pace)
{
    // Each call builds its own RUN, so no state carries over between runs.
    RUN run(level, solution, seed, pace);
    return run.play();
}

}  // namespace pacing

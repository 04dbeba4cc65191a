/*
 * Checks a loaded level and sorts what it finds into refusals, which keep the level from being
 * played, and warnings, which play accepts as read. check_level starts from the description's own
 * problems and warnings, stops early on a grid without cells, and otherwise runs one CHECK over
 * the level data. CHECK only appends to the two lists, in a fixed order: the header numbers and
 * star times, then every cell column by column, then the starting and final pipes gathered from
 * those cells, then the decorations. level_breaches keeps only the refusals, and
 * load_checked_level loads level n before checking it.
 */
#include "game/model/level_check.h"

#include "game/model/level_results.h"
#include "game/model/pipe_rules.h"

#include <cmath>
#include <set>
#include <utility>

namespace game {

namespace {

using CELL = std::pair<int, int>;

// Formats a cell for the messages: at(3, 7) gives "(3, 7)".
std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Only the four right angles in 0 to 270 pass; 360 or -90 fail even though they point the same way
// as 0 and 270.
bool quarter_angle(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

// Each coordinate of a part position is cast to int, so a fractional one is cut toward zero before
// the grid look-up.
CELL whole(CELL_POSITION p) { return {static_cast<int>(p.first), static_cast<int>(p.second)}; }

// Holds references to the level and to both output lists, so it must not outlive them; starts and
// finals build up while it runs, so one object serves one run.
class CHECK
{
public:
    CHECK(const gLevel_Data& level, std::vector<std::string>& refused, std::vector<std::string>& doubted)
        : d(level), breaches(refused), doubts(doubted)
    {}

    void run()
    {
        // The order matters: starts and finals are filled only while the cells are visited, and
        // start_and_final reads them afterwards.
        sizes_and_numbers();
        for (int x = 0; x < d.fieldWidth; ++x)
            for (int y = 0; y < d.fieldHeight; ++y)
                cell(x, y, d.cells[x][y]);
        start_and_final();
        decorations();
    }

private:
    // Play cannot take it: the level is refused.
    void breach(const std::string& text) { breaches.push_back(text); }
    // Play takes it as read; the level's author should know.
    void warn(const std::string& text) { doubts.push_back(text); }

    void sizes_and_numbers()
    {
        if (d.scrollingType < 0 || d.scrollingType > 3)
            breach("scrollingType " + std::to_string(d.scrollingType) + " is not 0 to 3");
        // Types 0 and 2 scroll up or down, 1 and 3 sideways; the side across the scroll must fit
        // the screen, the side along it must stay within LEVEL_MAX_LENGTH. A refused type still
        // counts as sideways here.
        bool vertical = d.scrollingType == 0 || d.scrollingType == 2;
        if (vertical && d.fieldWidth > LEVEL_MAX_SCREEN_COLUMNS)
            warn("fieldWidth " + std::to_string(d.fieldWidth) + " is wider than the screen (" +
                 std::to_string(LEVEL_MAX_SCREEN_COLUMNS) + " columns) for a field that scrolls up or down");
        if (!vertical && d.fieldHeight > LEVEL_MAX_SCREEN_ROWS)
            warn("fieldHeight " + std::to_string(d.fieldHeight) + " is higher than the playing area (" +
                 std::to_string(LEVEL_MAX_SCREEN_ROWS) + " rows) for a field that scrolls sideways");
        if (d.fieldWidth < LEVEL_MIN_SIDE || d.fieldHeight < LEVEL_MIN_SIDE)
            warn("field " + std::to_string(d.fieldWidth) + " x " + std::to_string(d.fieldHeight) + " is smaller than " +
                 std::to_string(LEVEL_MIN_SIDE) + " cells on a side");
        const int length = vertical ? d.fieldHeight : d.fieldWidth;
        if (length > LEVEL_MAX_LENGTH)
            warn("the field is " + std::to_string(length) + " cells long, more than " +
                 std::to_string(LEVEL_MAX_LENGTH) + " along the way it scrolls");
        // Three stars must take less time than two: 30 and 45 pass, 45 and 45 warn, and so does 0
        // for three stars.
        if (d.timeFor3Stars <= 0 || d.timeFor3Stars >= d.timeFor2Stars)
            warn("star times: timeFor3Stars " + std::to_string(d.timeFor3Stars) +
                 " must be above 0 and below timeFor2Stars " + std::to_string(d.timeFor2Stars));
        if (d.timeFor2Stars > LEVEL_MAX_STAR_SECONDS)
            warn("star times: timeFor2Stars " + std::to_string(d.timeFor2Stars) + " is above " +
                 std::to_string(LEVEL_MAX_STAR_SECONDS) + " seconds");
        // A step that adds nothing leaves the level without a clock: the
        // water starts once the level is solved. A negative one would run
        // the timer back and the score up while the player waits.
        const float step = d.stepOfWaterFlowingOut;
        // The finite test comes first because a NaN fails every comparison and would slip past the
        // tests below. The timer is then tried over one frame, 1 / LEVEL_FRAMES_PER_SECOND
        // seconds; a step too small to register there only warns. The range test is written
        // negated, so only a step inside both ends passes it.
        if (!std::isfinite(step))
            breach("stepOfWaterFlowingOut " + std::to_string(step) + " overflows a number");
        else if (step < 0)
            breach("stepOfWaterFlowingOut " + std::to_string(step) + " runs the water timer backwards");
        else if (water_timer_step(1.0f / LEVEL_FRAMES_PER_SECOND, step, 0) <= 0)
            warn("stepOfWaterFlowingOut " + std::to_string(step) +
                 " never moves the water timer: the water starts only when the level is solved");
        else if (!(step >= LEVEL_MIN_WATER_STEP && step <= LEVEL_MAX_WATER_STEP))
            warn("stepOfWaterFlowingOut " + std::to_string(step) + " is outside " +
                 std::to_string(LEVEL_MIN_WATER_STEP) + " to " + std::to_string(LEVEL_MAX_WATER_STEP));
        if (d.percentOfBonusPipesOnTape < 0 || d.percentOfBonusPipesOnTape > 100)
            warn("percentOfBonusPipesOnTape " + std::to_string(d.percentOfBonusPipesOnTape) + " is not 0 to 100");
        // Only a type that is both offered and in 1 to 12 sets this; an empty table or one
        // offering nothing placeable warns.
        bool any = false;
        for (const auto& [type, available] : d.availablePipes) {
            if (!available)
                continue;
            if (type < 1 || type > 12)
                warn("availablePipes offers pipe " + std::to_string(type) + ", which cannot be placed");
            else
                any = true;
        }
        if (!any)
            warn("availablePipes offers no pipe type that can be placed");
    }

    void cell(int x, int y, const gLevel_Cell& c)
    {
        // The coin range is checked for every cell, whatever it holds, empty cells included.
        if (c.givesMoney < 0 || c.givesMoney > LEVEL_MAX_CELL_MONEY)
            warn("cell " + at(x, y) + " gives " + std::to_string(c.givesMoney) + " coins, not 0 to " +
                 std::to_string(LEVEL_MAX_CELL_MONEY));
        if (c.contentType == CONTENT_PIPE)
            pipe(x, y, c);
        else if (c.contentType == CONTENT_OBSTACLE)
            obstacle(x, y, c);
    }

    void pipe(int x, int y, const gLevel_Cell& c)
    {
        int type = c.pipeType;
        // Each of these checks returns early, because the part count and the part positions below
        // need a known type, a right angle and a valid part, so a pipe cell reports only its first
        // such fault.
        if (type < 1 || type > PIPE_TYPE_COUNT) {
            breach("pipe at " + at(x, y) + " has the unknown type " + std::to_string(type));
            return;
        }
        if (!quarter_angle(c.pipeAngle)) {
            breach("pipe at " + at(x, y) + " has the angle " + std::to_string(c.pipeAngle));
            return;
        }
        int cells = pipe_cell_count(type);
        if (c.pipePartNumber < 0 || c.pipePartNumber >= cells) {
            breach("pipe at " + at(x, y) + " has the part " + std::to_string(c.pipePartNumber));
            return;
        }
        // Play never blasts equipment, a starting or a final pipe, whatever
        // the flag says.
        if (pipe_is_equipment(type) && c.isDestructible)
            warn("equipment at " + at(x, y) + " is destructible");
        // role is read only for a starting or final pipe; a pipe flagged as both is named
        // "starting".
        const char* role = c.isStarting ? "starting" : "final";
        if ((c.isStarting || c.isFinal) && c.isDestructible)
            warn(std::string(role) + " pipe at " + at(x, y) + " is destructible");
        // A special pipe becomes an empty target cell before play: the
        // water would have nowhere to start or end.
        if ((c.isStarting || c.isFinal) && c.isSpecial)
            breach(std::string(role) + " pipe at " + at(x, y) + " is special");
        if ((c.isStarting || c.isFinal) && pipe_is_equipment(type))
            breach("equipment at " + at(x, y) + " is marked as a starting or final pipe");
        // Every other part must lie where the rules place it, with the same type, angle and start
        // and final flags and its own part number. Each part cell repeats this, so a broken
        // two-cell pipe is reported once from every part of it that lies in the grid.
        for (int k = 0; k < cells; ++k) {
            if (k == c.pipePartNumber)
                continue;
            CELL_POSITION p = cells == 2 ? pipe_two_cell_part_position(type, c.pipeAngle, c.pipePartNumber, x, y, k)
                                         : pipe_block_part_position(type, c.pipeAngle, c.pipePartNumber, x, y, k);
            auto [px, py] = whole(p);
            const gLevel_Cell* other = d.cell(px, py);
            bool matches = other && other->contentType == CONTENT_PIPE && other->pipeType == type &&
                           other->pipeAngle == c.pipeAngle && other->pipePartNumber == k &&
                           other->isStarting == c.isStarting && other->isFinal == c.isFinal;
            if (!matches)
                breach("pipe " + std::to_string(type) + " at " + at(x, y) + " is not whole: part " + std::to_string(k) +
                       " should lie at " + at(px, py) + " with the same type, angle and flags");
        }
        // The sets hold anchors, so a starting pipe spanning several cells, seen once from each of
        // them, counts as one start.
        if (c.isStarting)
            starts.insert(anchor(x, y, c));
        if (c.isFinal)
            finals.insert(anchor(x, y, c));
    }

    void obstacle(int x, int y, const gLevel_Cell& c)
    {
        int type = c.obstacleType;
        // Only obstacle types 1, 2, 3, 4, 7 and 8 are accepted here.
        if (type != 1 && type != 2 && type != 3 && type != 4 && type != 7 && type != 8) {
            breach("obstacle at " + at(x, y) + " has the unknown type " + std::to_string(type));
            return;
        }
        if (!quarter_angle(c.obstacleAngle)) {
            breach("obstacle at " + at(x, y) + " has the angle " + std::to_string(c.obstacleAngle));
            return;
        }
        // Only four-cell obstacles have other parts to match; any other count ends the check of
        // that cell.
        if (obstacle_cell_count(type) != 4)
            return;
        for (int k = 0; k < 4; ++k) {
            if (k == c.obstaclePartNumber)
                continue;
            auto [px, py] = whole(obstacle_block_part_position(type, c.obstacleAngle, c.obstaclePartNumber, x, y, k));
            const gLevel_Cell* other = d.cell(px, py);
            bool matches = other && other->contentType == CONTENT_OBSTACLE && other->obstacleType == type &&
                           other->obstacleAngle == c.obstacleAngle && other->obstaclePartNumber == k;
            if (!matches)
                breach("obstacle block " + std::to_string(type) + " at " + at(x, y) + " is not whole: part " +
                       std::to_string(k) + " should lie at " + at(px, py) + " with the same type and angle");
        }
    }

    // The cell of part 0 of the pipe covering (x, y).
    CELL anchor(int x, int y, const gLevel_Cell& c) const
    {
        // Part 0 is its own anchor; any other part asks the same position rule as the wholeness
        // check for where part 0 lies.
        if (c.pipePartNumber == 0)
            return {x, y};
        if (pipe_cell_count(c.pipeType) == 2)
            return whole(pipe_two_cell_part_position(c.pipeType, c.pipeAngle, c.pipePartNumber, x, y, 0));
        return whole(pipe_block_part_position(c.pipeType, c.pipeAngle, c.pipePartNumber, x, y, 0));
    }

    bool equipment_beside(int x, int y) const
    {
        // Up, right, down, left, the same side order as side_dx and side_dy.
        static const int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const auto& s : STEPS) {
            const gLevel_Cell* n = d.cell(x + s[0], y + s[1]);
            if (n && n->contentType == CONTENT_PIPE && pipe_is_equipment(n->pipeType))
                return true;
        }
        return false;
    }

    void start_and_final()
    {
        // Both counts are reported even when both are wrong. A pipe flagged as both starting and
        // final puts the same anchor into both sets, which the equality test below catches.
        if (starts.size() != 1)
            breach("the level has " + std::to_string(starts.size()) + " starting pipes, not exactly one");
        if (finals.size() != 1)
            breach("the level has " + std::to_string(finals.size()) + " final pipes, not exactly one");
        if (starts.size() == 1 && finals.size() == 1 && *starts.begin() == *finals.begin())
            breach("the starting pipe is also the final pipe");
        // The pump test runs only with exactly one start; it looks at every cell of that pipe, so
        // equipment beside any of its parts counts.
        if (starts.size() != 1)
            return;
        bool pumped = false;
        for (int x = 0; x < d.fieldWidth; ++x)
            for (int y = 0; y < d.fieldHeight; ++y) {
                const gLevel_Cell& c = d.cells[x][y];
                if (c.contentType == CONTENT_PIPE && c.isStarting && equipment_beside(x, y))
                    pumped = true;
            }
        if (!pumped)
            warn("no pump equipment lies next to the starting pipe");
    }

    // Drawn every frame: a decoration outside the grid, or placed or turned
    // by a number past the float range, is a damaged file; one far off its
    // cell or turned past a whole turn only looks odd.
    void decorations()
    {
        // within(v, limit) is true for -limit <= v <= limit.
        const auto within = [](float value, float limit) { return std::fabs(value) <= limit; };
        for (const auto& [key, decor] : d.decor) {
            const std::string name = "decoration " + std::to_string(key);
            // A decoration outside the grid is refused but still range-checked below, so one
            // decoration can add several messages.
            if (!d.inside(decor.x, decor.y))
                breach(name + " lies outside the grid at " + at(decor.x, decor.y));
            // The continue skips the range warnings: a NaN would fail within and be reported
            // twice.
            if (!std::isfinite(decor.offsetX) || !std::isfinite(decor.offsetY) || !std::isfinite(decor.angle)) {
                breach(name + " has an offset or angle that overflows a number");
                continue;
            }
            if (!within(decor.offsetX, LEVEL_MAX_DECOR_OFFSET) || !within(decor.offsetY, LEVEL_MAX_DECOR_OFFSET))
                warn(name + " is offset by more than " + std::to_string(static_cast<int>(LEVEL_MAX_DECOR_OFFSET)) +
                     " pixels");
            if (!within(decor.angle, LEVEL_MAX_DECOR_ANGLE))
                warn(name + " has the angle " + std::to_string(decor.angle));
        }
    }

    const gLevel_Data& d;
    std::vector<std::string>& breaches;
    std::vector<std::string>& doubts;
    std::set<CELL> starts;
    std::set<CELL> finals;
};

}  // namespace

LEVEL_CHECK check_level(const gLevel_Description& description)
{
    LEVEL_CHECK out;
    out.refusals = description.problems();
    out.warnings = description.warnings();
    // A grid with a side of zero or less is not walked at all; the generic refusal is added only
    // when the description reported nothing of its own.
    if (description.data().fieldWidth <= 0 || description.data().fieldHeight <= 0) {
        if (out.refusals.empty())
            out.refusals.push_back("the level has no cells");
        return out;
    }
    // The temporary checker appends after the description's own messages, so those stay first in
    // each list.
    CHECK(description.data(), out.refusals, out.warnings).run();
    return out;
}

// The warnings are dropped; an empty result means the level can be played.
std::vector<std::string> level_breaches(const gLevel_Description& description)
{
    return check_level(description).refusals;
}

// Whatever load returns is not looked at; the refusals of the loaded data are the only answer.
std::vector<std::string> load_checked_level(gLevel_Description& description, int n)
{
    description.load(n);
    return level_breaches(description);
}

}  // namespace game

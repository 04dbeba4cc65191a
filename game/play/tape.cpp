// The conveyor tape: geometry, the frame's motion and spawning, taking a
// piece, renumbering and the width switch. Putting back lives in
// tape_put_back.cpp, the random choice and the panel's picture and button
// in tape_choice.cpp.
#include "game/play/tape.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/frame_time.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/model/shop_level.h"
#include "game/model/shop_rules.h"
#include "game/play/pipe_piece.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

gTape::gTape() = default;

// Empties the slots, drops any piece in flight and forgets the weights.
gTape::~gTape()
{
    clear();
    flying.reset();
    weights.clear();
}

void gTape::seed(std::uint32_t value) { generator.seed(value); }

// A random callback, when set, wins over the generator. The mask keeps the value non-negative, so
// "% n" on it always falls in 0..n-1.
int gTape::draw_raw()
{
    const int value = random ? random() : static_cast<int>(generator() >> 1);
    return value & 0x7FFFFFFF;
}

// 1024 gives 512 - 374 = 138; any other width, such as 1366, gives 683 - 380 = 303.
int gTape::belt_x_for(int screen_width)
{
    return screen_width == 1024 ? screen_width / 2 - 374 : screen_width / 2 - 380;
}

void gTape::place_geometry()
{
    x0 = belt_x_for(g_screen_width);
    spawn_x = static_cast<float>(x0) + SPAWN_OFFSET;
    belt_y = BELT_Y;
    left_end = static_cast<float>(x0) + LEFT_END_OFFSET;
}

// Each call clears every restriction and piece and reloads each type's weight from the config. The
// tape stays frozen until start.
void gTape::init(const gLevel_Data& level_data)
{
    force_straight_once = force_tee_twice = force_two_cell_once = force_straight_thrice = hold_belt = false;
    level = &level_data;
    next_spawn_time = 0;
    belt_phase = 0.0;
    place_geometry();
    spawned = 0;
    taken = 0;
    clear();
    flying.reset();
    flying_slot = 0;
    belt_moving = true;
    const gConfig& config = *fGetConfig();
    for (int p = 1; p <= PIPE_TYPE_COUNT; ++p)
        weights[p] = config.get_float("probability_pipe" + std::to_string(p));
    weight_step = config.get_float("probability_pipe_step");
    running = false;
}

// The first piece is spawned before running is set, so it appears before the first update.
void gTape::start()
{
    spawn_pipe();
    running = true;
}

bool gTape::any_force() const
{
    return force_straight_once || force_tee_twice || force_two_cell_once || force_straight_thrice;
}

int gTape::forced_type() const
{
    if (force_straight_thrice)
        return PIPE_STRAIGHT;
    if (force_two_cell_once)
        return PIPE_TWO_CELL_7;
    if (force_tee_twice)
        return PIPE_TEE;
    return PIPE_STRAIGHT;
}

// The belt stands while a forced piece lies on it, while it is held, or before start.
bool gTape::frozen() const { return (any_force() && !slots.empty()) || hold_belt || !running; }

// taken is cleared because spawn_pipe compares it against each force's count.
void gTape::reset_restrictions(bool force_two_cell)
{
    taken = 0;
    force_two_cell_once = force_two_cell;
    force_straight_once = force_tee_twice = force_straight_thrice = hold_belt = false;
}

gPipe_Piece* gTape::piece(int key) const
{
    const auto found = slots.find(key);
    return found == slots.end() ? nullptr : found->second.get();
}

double gTape::weight(int type) const
{
    const auto found = weights.find(type);
    return found == weights.end() ? 0.0 : found->second;
}

KIX::KS_VECTOR2 gTape::first_slot_position() const
{
    const gPipe_Piece* first = piece(1);
    return first ? first->position() : KIX::KS_VECTOR2(0.0f, 0.0f);
}

// The step is SPACING / speedOfTape * frame time. For example, with a speed of 0.5 s and a 0.016 s
// frame, the pieces move SPACING * 0.032 pixels.
void gTape::update(int now_ms)
{
    if (frozen())
        return;
    const float seconds_per_step = fGetConfig()->get_float("speedOfTape");
    // A missing or broken speed stands the belt still rather than sending
    // the pieces off at an infinite speed.
    float d = seconds_per_step > 0.0f ? SPACING / seconds_per_step * KIX::g_frame_time : 0.0f;
    if (belt_moving) {
        belt_phase += d / BELT_CYCLE;
        // The phase restarts at 0 rather than keeping the overshoot.
        if (belt_phase >= 1.0)
            belt_phase = 0.0;
    }

    bool moved = false;
    bool zone_free = true;
    for (auto& [key, current] : slots) {
        const KIX::KS_VECTOR2 at = current->position();
        // A piece that reaches park_x within this step snaps onto it, and park_x moves one spacing
        // right, so the next piece parks behind it.
        if (at.x - d <= park_x) {
            if (park_x <= at.x) {
                current->set_position(park_x, at.y);
                park_x += SPACING;
            }
        } else {
            // A piece may not close up to less than the spacing behind the
            // piece ahead. A long frame may carry it past the 10 pixels in
            // which that shows (50 < gap <= 60), so the step is held back
            // whenever it would end there or nearer; one already nearer
            // than 50 does not stop it for good.
            bool blocked = false;
            for (const auto& [other_key, other] : slots) {
                const float ox = other->position().x;
                if (other_key != key && ox + 50.0f < at.x && at.x - d <= ox + SPACING) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked && d > 0.0f) {
                current->move_by(-d, 0.0f);
                moved = true;
            }
        }
        // Any piece still near the spawn point keeps the zone taken. The first three pieces follow
        // each other at once; after that, one delay is scheduled and then kept until it is used.
        if (current->position().x > spawn_x - SPAWN_ZONE) {
            zone_free = false;
            if (spawned < 3)
                next_spawn_time = now_ms;
            else if (next_spawn_time == 0)
                schedule_next(now_ms);
        }
    }

    if (zone_free && now_ms >= next_spawn_time) {
        spawn_pipe();
        next_spawn_time = 0;
        belt_moving = true;
    } else {
        // The belt's picture keeps running while any piece moved or the zone is free.
        belt_moving = moved || zone_free;
    }
    update_fly_back();
}

// The delay is low + r % (high - low), so low 1000 and high 3000 give 1000..2999. Equal bounds
// give low, and reversed bounds give high.
void gTape::schedule_next(int now_ms)
{
    const gConfig& config = *fGetConfig();
    // A damaged delay (infinite, NaN, huge) must not make the sums below
    // overflow: the delays are worked out in 64 bits and the spawn time is
    // held inside the int range.
    const long long low = KIX_GF::float_to_int(config.get_float("minimumTimeDelayBeforeAddingNewPipeOnTape"));
    const long long high = KIX_GF::float_to_int(config.get_float("maximumTimeDelayBeforeAddingNewPipeOnTape"));
    long long delay = low;
    if (low > high)
        delay = high;
    else if (low < high)
        delay = low + draw_raw() % (high - low);
    next_spawn_time = static_cast<int>(
        std::clamp<long long>(now_ms + delay, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const int level_bought = current_shop_level(SHOP_ITEM_TAPE_SPEED);
    // The bought percentage stretches the remaining wait. For example, now 5000, a spawn at 7000
    // and 20 percent give 0.2 * 2000 + 7000 = 7400.
    if (level_bought > 0) {
        const int percent = config.get_int("shop_7_upgrade" + std::to_string(level_bought) + "_value");
        const float grown = static_cast<float>(percent) / 100.0f *
                                static_cast<float>(static_cast<long long>(next_spawn_time) - now_ms) +
                            static_cast<float>(next_spawn_time);
        next_spawn_time = KIX_GF::float_to_int(grown, next_spawn_time);
    }
}

void gTape::spawn_pipe()
{
    // A force spawns no more once its count of pieces has been taken.
    if ((force_straight_once && taken == 1) || (force_tee_twice && taken == 2) ||
        (force_straight_thrice && taken == 3) || (force_two_cell_once && taken == 1))
        return;
    if (spawned < 3)
        ++spawned;

    std::vector<std::pair<int, double>> candidates;
    // Only the types the level makes available take part, each with its current weight; without a
    // level the list is empty.
    if (level) {
        for (int p = 1; p <= PIPE_TYPE_COUNT; ++p) {
            const auto found = level->availablePipes.find(p);
            if (found != level->availablePipes.end() && found->second)
                candidates.emplace_back(p, weight(p));
        }
    }
    int type = choose_type(candidates, draw_choice_number());
    if (any_force())
        type = forced_type();

    auto fresh = std::make_unique<gPipe_Piece>();
    fresh->build(type);
    if (pipe_two_cell_size(type) == 2)
        fresh->rotate();  // two-cell pieces lie across the belt
    fresh->set_position(spawn_x - NEW_PIECE_BACK, belt_y);

    // The roll is 0..99, so a percent of 30 marks about three pieces in ten as bonus pieces.
    const int roll = draw_raw() % 100;
    int percent = level ? level->percentOfBonusPipesOnTape : 0;
    if (current_shop_level(SHOP_ITEM_BONUS_PIPES) == 1)
        percent += fGetConfig()->get_int("shop_10_upgrade1_value");
    if (roll < percent)
        fresh->set_bonus(true);

    // The keys are packed to 1..n first, so the new piece, placed at the right end, gets the
    // highest key and key 1 stays the leftmost piece.
    int key = 1;
    if (!slots.empty()) {
        renumber(0);
        key = static_cast<int>(slots.size()) + 1;
    }
    slots[key] = std::move(fresh);
    // Each spawn of a type lowers its weight by one step, but never to the step or below; take
    // gives the step back.
    if (weights[type] > weight_step)
        weights[type] -= weight_step;
}

// Answers null for an unknown key. Without destroy, the remaining keys keep their gap.
std::unique_ptr<gPipe_Piece> gTape::take(int key, bool destroy)
{
    const auto found = slots.find(key);
    if (found == slots.end())
        return nullptr;
    ++taken;
    std::unique_ptr<gPipe_Piece> out = std::move(found->second);
    slots.erase(found);
    const float x = out->position().x;
    // park_x moves back to the gap's x, so the pieces right of the gap slide on and close it.
    if (park_x > x)
        park_x = x;  // the pieces right of the gap slide on and close it
    weights[out->type()] += weight_step;
    if (flying && key == flying_slot) {
        // A piece still hidden under its fly-back would sit invisible in
        // the player's hand: the flight ends here.
        flying.reset();
        flying_slot = 0;
        out->show();
    }
    if (destroy) {
        out.reset();
        renumber(0);
    }
    return out;
}

// With spawned at zero, the next pieces come at once again.
void gTape::clear()
{
    slots.clear();
    park_x = left_end;
    spawned = 0;
}

void gTape::reset()
{
    next_spawn_time = 0;
    belt_phase = 0.0;
    clear();
    flying.reset();
    flying_slot = 0;
    renumber(0);
    taken = 0;
    running = false;
}

// The keys are packed in order, skipping gap_key when it is 1 or more. Keys {1,3,4} give 1,2,3
// with gap 0, and 1,3,4 with gap 2. flying_slot follows its piece, and becomes 0 when that piece
// is gone.
void gTape::renumber(int gap_key)
{
    std::map<int, std::unique_ptr<gPipe_Piece>> fresh;
    int next = 1;
    int moved_flying = 0;
    for (auto& [key, current] : slots) {
        if (gap_key >= 1 && next == gap_key)
            ++next;
        if (key == flying_slot)
            moved_flying = next;
        fresh[next++] = std::move(current);
    }
    slots = std::move(fresh);
    flying_slot = moved_flying;
    if (slots.empty() && spawned == 3)
        spawned = 0;
}

void gTape::on_screen_width_changed(int old_width)
{
    place_geometry();
    // Leaving 1366 shifts everything left by WIDE_SHIFT; any other old width shifts it right. The
    // parking point moves with the pieces.
    const float shift = old_width == 1366 ? -WIDE_SHIFT : WIDE_SHIFT;
    park_x += shift;
    for (auto& [key, current] : slots)
        current->move_by(shift, 0.0f);
    renumber(0);
}

// The flight is drawn anew each frame from its start toward the target's current position, so it
// follows a target that is still moving. It ends at fraction 1 or when the target slot is empty.
void gTape::update_fly_back()
{
    if (!flying)
        return;
    flying->set_flight_elapsed(flying->flight_elapsed() + KIX::g_frame_time);
    const float t = flying->flight_fraction();
    const gPipe_Piece* target = piece(flying_slot);
    if (t >= 1.0f || !target) {
        end_fly_back();
        return;
    }
    const KIX::KS_VECTOR2 from = flying->flight_start();
    const KIX::KS_VECTOR2 to = target->position();
    flying->set_position(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
}

// The target piece, hidden during the flight, is shown again.
void gTape::end_fly_back()
{
    flying.reset();
    if (gPipe_Piece* target = piece(flying_slot))
        target->show();
    flying_slot = 0;
}

}  // namespace game

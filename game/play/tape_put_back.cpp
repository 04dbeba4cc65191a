// Putting a held piece back on the tape: the search for a free stretch near
// the drop point and the copy that flies the piece into it.
#include "game/play/tape.h"

#include "engine/PRIMITIVES/mesh.h"
#include "game/model/pipe_rules.h"
#include "game/play/pipe_piece.h"

#include <optional>

namespace game {

namespace {

// A usable stretch of belt: where the piece would go and under which key.
struct Stretch
{
    float centre;
    int key;
};

}  // namespace

bool gTape::put_back(std::unique_ptr<gPipe_Piece>& held)
{
    if (!held || any_force())
        return false;
    const int type = held->type();
    if (weights[type] > weight_step)
        weights[type] -= weight_step;
    renumber(0);

    std::vector<float> xs;  // xs[k - 1]: x of the piece with key k
    for (const auto& [key, current] : slots)
        xs.push_back(current->position().x);
    const int n = static_cast<int>(xs.size());
    const KIX::KS_VECTOR2 drop = held->position();
    const float sx = drop.x;
    const float right_end = spawn_x;
    auto x_of = [&](int key) { return xs[static_cast<size_t>(key - 1)]; };

    if (n == 0) {
        put_at(held, left_end + (right_end - left_end) / 2, 1, n, drop.x, drop.y);
        return true;
    }

    auto left_stretch = [&]() -> std::optional<Stretch> {
        if (x_of(1) - left_end > MIN_STRETCH)
            return Stretch{left_end + (x_of(1) - left_end) / 2, 1};
        return std::nullopt;
    };
    auto between = [&](int j) -> std::optional<Stretch> {  // keys j - 1 and j
        if (x_of(j) - x_of(j - 1) > MIN_STRETCH)
            return Stretch{x_of(j - 1) + (x_of(j) - x_of(j - 1)) / 2, j};
        return std::nullopt;
    };
    auto right_stretch = [&]() -> std::optional<Stretch> {
        if (right_end - x_of(n) > MIN_STRETCH)
            return Stretch{x_of(n) + (right_end - x_of(n)) / 2, n + 1};
        return std::nullopt;
    };

    std::optional<Stretch> chosen;
    if (sx > x_of(n)) {
        chosen = right_stretch();
        for (int j = n; !chosen && j >= 2; --j)
            chosen = between(j);
        if (!chosen)
            chosen = left_stretch();
    } else if (sx < x_of(1) && sx < static_cast<float>(x0) + AREA_WIDTH) {
        chosen = left_stretch();
        for (int j = 2; !chosen && j <= n; ++j)
            chosen = between(j);
        if (!chosen)
            chosen = right_stretch();
    } else {
        for (int k = 1; k < n; ++k) {
            if (!(x_of(k) < sx && sx < x_of(k + 1)))
                continue;
            chosen = between(k + 1);
            if (chosen)
                break;
            std::optional<Stretch> left;
            for (int j = 2; !left && j <= k; ++j)
                left = between(j);
            if (!left)
                left = left_stretch();
            std::optional<Stretch> right;
            for (int j = n; !right && j >= k + 2; --j)
                right = between(j);
            if (!right)
                right = right_stretch();
            if (left && right)
                chosen = (right->centre - sx) < (sx - left->centre) ? right : left;  // a tie goes left
            else
                chosen = left ? left : right;
            break;
        }
    }

    if (!chosen) {
        // Refused: the weight gets its step back, also when none was taken.
        weights[type] += weight_step;
        return false;
    }
    put_at(held, chosen->centre, chosen->key, n, drop.x, drop.y);
    return true;
}

void gTape::put_at(std::unique_ptr<gPipe_Piece>& held, float x, int key, int count, float sx, float sy)
{
    held->set_position(x, belt_y);
    if (key <= count)
        renumber(key);
    slots[key] = std::move(held);
    start_fly_back(sx, sy, key);
}

void gTape::start_fly_back(float x, float y, int key)
{
    if (flying)
        end_fly_back();
    gPipe_Piece* target = piece(key);
    if (!target)
        return;
    target->hide();  // it rides the belt unseen until the copy arrives

    flying = std::make_unique<gPipe_Piece>();
    flying->build(target->type());
    flying->set_position(x, y);
    const KIX::KS_VECTOR2 to = target->position();
    flying->set_flight_end(to.x, to.y);
    flying->set_flight_start(x, y);
    flying->set_flight_elapsed(0.0f);
    flying->set_flight_duration(FLY_BACK_SECONDS);
    flying->set_bonus(target->is_bonus());
    flying->tint_normal();
    const int angle = target->angle();
    if (pipe_cell_count(target->type()) == 2 && (angle == 0 || angle == 180))
        target->set_angle(90.0f);  // two-cell pieces always lie across the belt
    flying->set_angle(static_cast<float>(target->angle()));
    flying_slot = key;
}

}  // namespace game

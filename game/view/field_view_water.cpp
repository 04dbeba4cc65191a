// The water layer of the field view: every pipe cell the flow has reached
// shows water in its channels, cut from seven kinds of water pictures whose
// texture window, size and place follow the cell's shape, its inflow side
// and its fill. One shared sprite per kind and frame serves every cell.
// Reads the cells' water state and changes nothing in the level.
#include "engine/PRIMITIVES/mesh.h"
#include "game/model/level_cell.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

namespace game {

namespace {

// The share of a channel's length where a tee's stem stops and its branches
// begin (the far wall of the crossing channel), and the raw fill from which
// branches show: branches start a little before the stem stops, so for
// fills from 64 to 74 they are drawn with a negative length.
constexpr float STEM_SHARE = 0.74f;
// branches() compares this with the cell's raw fill, not with the fill share.
constexpr float BRANCH_GATE = 64.0f;
constexpr float TURN_BAND = 0.61f;  // width share of a corner's entry band
// TURN_BAND plus TURN_REST is 1, so a corner's band grows from 0.61 to the full width as f goes
// from 0.66 to 1.
constexpr float TURN_REST = 0.39f;

// Truncates toward zero, so pixel sizes drop their fraction; trunc(21 * 0.5) gives 10.
int trunc(double v) { return static_cast<int>(v); }

// Draws the quads of one cell; the fill share f is kept in double precision
// so the thresholds 0.66 and 0.8 fall where they are meant to.
class Water_Cell
{
public:
    // d1 is 1 until the cell is full, and d2 is 1 up to f = 0.66. Each adds one pixel to the
    // position of quads that grow back from a far edge. At f = 0.5 both are 1; at f = 1 both are
    // 0.
    Water_Cell(gField_View& view, float cx, float cy, double f, float raw)
        : view(view), cx(cx), cy(cy), f(f), raw(raw), d1(f < 1.0 ? 1 : 0), d2(f <= 0.66 ? 1 : 0)
    {}

    // The water of a type-1 end cell: a kind-3 quad cut from the bottom of the texture (v from 1-f
    // to 1), f of the full height tall, turned to face the inflow side.
    void end_piece(int s)
    {
        const auto [w, h] = size(3);
        const float front = static_cast<float>(trunc(21.0 * f));
        // These tables are indexed by the side value itself, so they depend on the four sides
        // being numbered 0 to 3.
        static const float angles[4] = {3.1415927f, 4.712389f, 0.0f, 1.5707964f};
        // front = trunc(21f) moves the quad in from the inflow edge as the fill grows; f = 0.5
        // gives front 10.
        const float xs[4] = {cx + 12.0f, cx + 25.0f - front + d1, cx - 12.0f, cx - 25.0f + front};
        const float ys[4] = {cy - 25.0f + front, cy + 12.0f, cy + 25.0f - front + d1, cy - 12.0f};
        quad(3, 0.0, 1.0 - f, 1.0, 1.0, w, trunc(f * h), xs[s], ys[s], angles[s]);
    }

    // A straight run from the inflow side: kind 1 for vertical and kind 2 for horizontal. From up
    // or left, the texture starts at 0 and the quad is anchored at the inflow edge. From down or
    // right, the quad shows the texture's far end, moved back from the edge by 50f. For example, f
    // = 0.5 from below gives y = cy + 1.
    void full_leg(int s)
    {
        const double along = 50.0 * f;
        switch (s) {
        case SIDE_UP:
            quad(1, 0.0, 0.0, 1.0, f, size(1).first, trunc(f * size(1).second), cx - 12.0f, cy - 25.0f);
            break;
        case SIDE_DOWN:
            quad(1, 0.0, 1.0 - f, 1.0, 1.0, size(1).first, trunc(f * size(1).second), cx - 12.0f,
                 static_cast<float>(cy + 25.0 - along + d1));
            break;
        case SIDE_LEFT:
            quad(2, 0.0, 0.0, f, 1.0, trunc(f * size(2).first), size(2).second, cx - 25.0f, cy - 12.0f);
            break;
        case SIDE_RIGHT:
            quad(2, 1.0 - f, 0.0, 1.0, 1.0, trunc(f * size(2).first), size(2).second,
                 static_cast<float>(cx + 25.0 - along + d1), cy - 12.0f);
            break;
        }
    }

    // The stem of a tee stops at STEM_SHARE. Below that share it is an ordinary full leg; past it,
    // down and right stems are pinned at the centre offset -12.
    void stem_leg(int s)
    {
        if (f < STEM_SHARE) {
            full_leg(s);
            return;
        }
        const double k = STEM_SHARE;
        switch (s) {
        case SIDE_UP:
            quad(1, 0.0, 0.0, 1.0, k, size(1).first, trunc(k * size(1).second), cx - 12.0f, cy - 25.0f);
            break;
        case SIDE_DOWN:
            quad(1, 0.0, 1.0 - k, 1.0, 1.0, size(1).first, trunc(k * size(1).second), cx - 12.0f, cy - 12.0f);
            break;
        case SIDE_LEFT:
            quad(2, 0.0, 0.0, k, 1.0, trunc(k * size(2).first), size(2).second, cx - 25.0f, cy - 12.0f);
            break;
        case SIDE_RIGHT:
            quad(2, 1.0 - k, 0.0, 1.0, 1.0, trunc(k * size(2).first), size(2).second, cx - 12.0f, cy - 12.0f);
            break;
        }
    }

    // A branch grows from the crossing by g = f - STEM_SHARE. Up and left branches move outwards
    // by 50g as they lengthen, while down and right ones start at +12 and show the texture from
    // STEM_SHARE to f. For example, f = 0.9 gives g = 0.16, and the up branch sits at cy - 19.
    void branch_leg(int t)
    {
        const double g = f - STEM_SHARE;
        const double back = 50.0 * g;
        switch (t) {
        case SIDE_UP:
            quad(1, 0.0, 0.0, 1.0, g, size(1).first, trunc(g * size(1).second), cx - 12.0f,
                 static_cast<float>(cy - 12.0 - back + d1));
            break;
        case SIDE_DOWN:
            quad(1, 0.0, STEM_SHARE, 1.0, f, size(1).first, trunc(g * size(1).second), cx - 12.0f, cy + 12.0f);
            break;
        case SIDE_LEFT:
            quad(2, 0.0, 0.0, g, 1.0, trunc(g * size(2).first), size(2).second,
                 static_cast<float>(cx - 12.0 - back + d1), cy - 12.0f);
            break;
        case SIDE_RIGHT:
            quad(2, STEM_SHARE, 0.0, f, 1.0, trunc(g * size(2).first), size(2).second, cx + 12.0f, cy - 12.0f);
            break;
        }
    }

    // Uses the raw fill against 64, whatever the pipe's capacity.
    bool branches() const { return raw >= BRANCH_GATE; }

    // The corner open toward `a` and `b` (neighbouring sides), fed from s.
    void corner(const bool open[4], int s)
    {
        // e, the length share, is f/0.8 up to f = 0.66 (0.825 there) and 1 above. x, the band
        // width, stays at 0.61 until 0.66 and then rises linearly to 1 at f = 1; f = 0.83 gives x
        // = 0.805.
        const double e = f <= 0.66 ? f / 0.8 : 1.0;
        const double x = f < 0.66 ? static_cast<double>(TURN_BAND) : TURN_BAND + (f - 0.66) * TURN_REST / 0.34;
        // Kinds 4 to 7 are the four corner shapes, and only the first matching pair is drawn.
        // Inflow from a side the corner does not open draws nothing.
        if (open[SIDE_LEFT] && open[SIDE_UP]) {
            const auto [w, h] = size(4);
            if (s == SIDE_UP)
                quad(4, 1.0 - x, 0.0, 1.0, e, trunc(x * w), trunc(e * h), static_cast<float>(cx - 25.0 + (1.0 - x) * w),
                     cy - 25.0f);
            else if (s == SIDE_LEFT)
                quad(4, 0.0, 1.0 - x, e, 1.0, trunc(e * w), trunc(x * h), cx - 25.0f,
                     static_cast<float>(cy - 25.0 + (1.0 - x) * h));
        } else if (open[SIDE_UP] && open[SIDE_RIGHT]) {
            const auto [w, h] = size(5);
            if (s == SIDE_UP)
                quad(5, 0.0, 0.0, x, e, trunc(x * w), trunc(e * h), cx - 11.0f, cy - 25.0f);
            else if (s == SIDE_RIGHT)
                quad(5, 1.0 - e, 1.0 - x, 1.0, 1.0, trunc(e * w), trunc(x * h),
                     static_cast<float>(cx + 25.0 - e * w + d2), static_cast<float>(cy - 25.0 + (1.0 - x) * h));
        } else if (open[SIDE_RIGHT] && open[SIDE_DOWN]) {
            const auto [w, h] = size(6);
            if (s == SIDE_RIGHT)
                quad(6, 1.0 - e, 0.0, 1.0, x, trunc(e * w), trunc(x * h), static_cast<float>(cx + 25.0 - e * w + d2),
                     cy - 11.0f);
            else if (s == SIDE_DOWN)
                quad(6, 0.0, 1.0 - e, x, 1.0, trunc(x * w), trunc(e * h), cx - 11.0f,
                     static_cast<float>(cy + 25.0 - e * h + d2));
        } else if (open[SIDE_DOWN] && open[SIDE_LEFT]) {
            const auto [w, h] = size(7);
            if (s == SIDE_DOWN)
                quad(7, 1.0 - x, 1.0 - e, 1.0, 1.0, trunc(x * w), trunc(e * h), static_cast<float>(cx + 11.0 - x * w),
                     static_cast<float>(cy + 25.0 - e * h + d2));
            else if (s == SIDE_LEFT)
                quad(7, 0.0, 0.0, e, x, trunc(e * w), trunc(x * h), cx - 25.0f, cy - 11.0f);
        }
    }

private:
    // A kind with no recorded size gives 0 by 0.
    std::pair<int, int> size(int kind) const
    {
        const auto it = view.water_sizes.find(kind);
        return it == view.water_sizes.end() ? std::pair{0, 0} : it->second;
    }

    // Every call reshapes the one shared sprite of this kind and frame: it narrows its texture
    // window to the share rectangle (a, b) to (c, d), sets its size and position, and turns it
    // only for kind 3, just before emitting it. A missing sprite or mesh skips the quad.
    void quad(int kind, double a, double b, double c, double d, int w, int h, float x, float y, float angle = -1.0f)
    {
        // All cells use the view's current water frame, so they animate together.
        const int frame = view.water_frame;
        const auto k = view.water_sprites.find(kind);
        if (k == view.water_sprites.end())
            return;
        const auto s = k->second.find(frame);
        if (s == k->second.end() || !s->second || !s->second->mesh)
            return;
        KIX::KC_MESH* mesh = s->second->mesh;
        view.set_water_window(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                              static_cast<float>(d), kind, frame);
        mesh->set_size(w, h);
        mesh->set_position(x, y, 0.0f);
        if (kind == 3)
            mesh->set_angle(angle);
        view.emit(s->second->id, mesh);
    }

    gField_View& view;
    float cx, cy;
    double f;
    float raw;
    int d1, d2;
};

// Opposite sides lie two apart in the numbering 0 to 3.
int opposite(int side) { return (side + 2) % 4; }

}  // namespace

void gField_View::draw_water()
{
    if (!level)
        return;
    // Reads the grid directly through cells[x][y]. Only pipe cells with pipeType of 1 or more that
    // are not equipment, and whose centre is inside WATER_WINDOW, are drawn.
    for (int x = 0; x < level->fieldWidth; ++x)
        for (int y = 0; y < level->fieldHeight; ++y) {
            const auto [cx, cy] = cell_centre(x, y);
            if (!in_window(WATER_WINDOW, cx, cy))
                continue;
            const gLevel_Cell& cell = level->cells[x][y];
            if (cell.contentType == CONTENT_PIPE && cell.pipeType >= 1 && !pipe_is_equipment(cell.pipeType))
                draw_cell_water(x, y);
        }
}

void gField_View::draw_cell_water(int x, int y)
{
    const gLevel_Cell* cell = level ? level->cell(x, y) : nullptr;
    if (!cell)
        return;
    const int type = cell->pipeType;
    const int s = cell->inflowSide;
    // Only the water-carrying pipes have channels; an inflow side outside
    // the four sides is never given by the flow and draws nothing.
    if (s < SIDE_UP || s > SIDE_LEFT || type < 1 || type > 12)
        return;
    // A capacity of zero or less, or a fill above capacity, draws nothing, so f stays between 0
    // and 1 for a non-negative fill.
    const int capacity = pipe_fill_limit(type);
    if (capacity <= 0 || cell->fill > static_cast<float>(capacity))
        return;
    const double f = static_cast<double>(cell->fill) / capacity;
    const auto [cx, cy] = cell_centre(x, y);
    Water_Cell water(*this, cx, cy, f, cell->fill);
    if (type == 1) {
        water.end_piece(s);
        return;
    }

    bool open[4];
    int count = 0;
    // Open sides come from the one-cell rules for types up to 5 and the two-cell rules, with the
    // part number, for types 6 to 12.
    for (int side = 0; side < 4; ++side) {
        open[side] = type <= 5 ? pipe_one_cell_opens(type, cell->pipeAngle, side)
                               : pipe_two_cell_opens(type, cell->pipePartNumber, cell->pipeAngle, side);
        count += open[side] ? 1 : 0;
    }

    // A crossing: the straight leg along the inflow, plus once branching starts the two legs
    // across it; inflow from above branches right and left.
    if (count == 4) {
        if (water.branches()) {
            const bool vertical = s == SIDE_UP || s == SIDE_DOWN;
            water.branch_leg(vertical ? SIDE_RIGHT : SIDE_UP);
            water.branch_leg(vertical ? SIDE_LEFT : SIDE_DOWN);
        }
        water.full_leg(s);
    } else if (count == 3) {
        // With three sides open the loop stops at the single closed side.
        int closed = 0;
        while (open[closed])
            ++closed;
        const int stem = opposite(closed);
        // Inflow at the stem gives the shortened stem and both arms. Inflow from an arm gives a
        // full leg and a branch into the stem. Inflow from the closed side draws nothing.
        if (s == stem) {
            water.stem_leg(s);
            if (water.branches()) {
                const bool sideways = stem == SIDE_LEFT || stem == SIDE_RIGHT;
                water.branch_leg(sideways ? SIDE_DOWN : SIDE_RIGHT);
                water.branch_leg(sideways ? SIDE_UP : SIDE_LEFT);
            }
        } else if (s != closed) {
            water.full_leg(s);
            if (water.branches())
                water.branch_leg(stem);
        }
    } else if (count == 2) {
        // With two sides open, equal states for sides 0 and 2 mean either both are open or sides 1
        // and 3 are; either way the pipe is straight.
        if (open[opposite(0)] == open[0] && open[1] == open[3])  // two opposite sides
            water.full_leg(s);
        else
            water.corner(open, s);
    }
}

void gField_View::set_water_window(float a, float b, float c, float d, int kind, int frame)
{
    const auto k = water_windows.find(kind);
    const auto k_sprites = water_sprites.find(kind);
    if (k == water_windows.end() || k_sprites == water_sprites.end())
        return;
    const auto w = k->second.find(frame);
    const auto s = k_sprites->second.find(frame);
    if (w == k->second.end() || s == k_sprites->second.end() || !s->second || !s->second->mesh)
        return;
    const auto& [left, top, du, dv] = w->second;
    // Maps the share rectangle into the frame's atlas window; with left 0.5, du 0.1 and a = 0.25,
    // the left u becomes 0.525.
    s->second->mesh->set_uv_rect(left + du * a, top + dv * b, left + du * c, top + dv * d);
}

}  // namespace game

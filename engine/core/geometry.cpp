#include "engine/core/geometry.h"

#include <cmath>
#include <cstdint>

namespace KIX {

namespace {

// Crossing test shared by the float and integer polygons: counts the edges
// crossed to the left of the point, so right and top edges are inside.
template <typename Point, typename Scalar, typename EdgeX>
bool crossing_test(const std::vector<Point>& polygon, Scalar x, Scalar y, EdgeX edge_x)
{
    if (polygon.empty())
        return false;
    bool inside = false;
    const Point* p = &polygon.back();
    for (const Point& c : polygon) {
        if ((c.y < y && y <= p->y) || (p->y < y && y <= c.y)) {
            if (x > edge_x(c, *p, y))
                inside = !inside;
        }
        p = &c;
    }
    return inside;
}

template <typename Point>
bool weighted_vertex_average(const std::vector<Point>& polygon, float& rx, float& ry)
{
    KC_RANDOM* random = KC_RANDOM::current;
    if (polygon.empty() || !random)
        return false;
    float sx = 0.0f, sy = 0.0f, sw = 0.0f;
    for (const Point& v : polygon) {
        float r = random->next_float(0.0f, 1.0f);
        float w = r * r * r;
        sx += w * static_cast<float>(v.x);
        sy += w * static_cast<float>(v.y);
        sw += w;
    }
    if (sw == 0.0f) {  // every weight drew 0: the first vertex is still in the hull
        rx = static_cast<float>(polygon.front().x);
        ry = static_cast<float>(polygon.front().y);
    } else {
        rx = sx / sw;
        ry = sy / sw;
    }
    return true;
}

}  // namespace

KS_VECTOR2I random_point_in_rect(KC_RANDOM* random, int x0, int y0, int x1, int y1)
{
    int x = random->next_int(x0, x1);
    int y = random->next_int(y0, y1);
    return {x, y};
}

KS_VECTOR2 random_point_in_polygon(const std::vector<KS_VECTOR2>& polygon)
{
    float x = 0.0f, y = 0.0f;
    weighted_vertex_average(polygon, x, y);
    return {x, y};
}

KS_VECTOR2I random_point_in_polygon_int(const std::vector<KS_VECTOR2I>& polygon)
{
    float x = 0.0f, y = 0.0f;
    weighted_vertex_average(polygon, x, y);
    return {static_cast<int>(x), static_cast<int>(y)};
}

bool point_in_rect(const KS_VECTOR2I& p, int left, int top, int right, int bottom)
{
    return left < p.x && p.x < right && top < p.y && p.y < bottom;
}

bool point_in_polygon(const std::vector<KS_VECTOR2>& polygon, float x, float y)
{
    return crossing_test(polygon, x, y, [](const KS_VECTOR2& c, const KS_VECTOR2& p, float at) {
        return c.x + (p.x - c.x) * (at - c.y) / (p.y - c.y);
    });
}

bool point_in_polygon_int(const std::vector<KS_VECTOR2I>& polygon, int x, int y)
{
    return crossing_test(polygon, x, y, [](const KS_VECTOR2I& c, const KS_VECTOR2I& p, int at) {
        // Product first, then a truncating division; every difference is taken
        // in 64 bits so that coordinates far apart cannot overflow.
        const std::int64_t cx = c.x, cy = c.y;
        const std::int64_t num = (p.x - cx) * (at - cy);
        return cx + num / (p.y - cy);
    });
}

bool point_in_polygon_at(const std::vector<KS_VECTOR2>& polygon, float x, float y, const KS_TRANSFORM3* t)
{
    KS_VECTOR3 at = t->world(false, false, false).pos;
    return point_in_polygon(polygon, x - at.x, y - at.y);
}

bool point_in_polygon_int_at(const std::vector<KS_VECTOR2I>& polygon, int x, int y, const KS_TRANSFORM3* t)
{
    KS_VECTOR3 at = t->world(false, false, false).pos;
    return point_in_polygon_int(polygon, x - static_cast<int>(at.x), y - static_cast<int>(at.y));
}

float int_distance(int x1, int y1, int x2, int y2)
{
    // Not in int: the squares overflow an int long before the distance leaves
    // the float range. Doubles hold every sum of small squares exactly.
    const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

float point_distance(float x1, float y1, float x2, float y2)
{
    float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace KIX

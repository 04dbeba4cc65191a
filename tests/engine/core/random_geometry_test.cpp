/*
 * Checks KC_RANDOM, a linear congruential generator that registers itself as KC_RANDOM::current
 * while it is alive, and the geometry helpers that draw from it or test points. It covers
 * rectangle and polygon containment, which polygon edges count as inside, placement through a
 * transform's parent chain, random points in rectangles and polygons, and distances and edge
 * differences too large for int.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/random.h"

namespace KIX {
namespace {

TEST(Random, FirstNumbersFromSeedZero)
{
    KC_RANDOM r(0);
    // Constructing a generator makes it the current one; random_point_in_polygon draws from
    // current and takes no generator argument.
    EXPECT_EQ(KC_RANDOM::current, &r);
    EXPECT_EQ(r.next(), 1013904223);
    EXPECT_EQ(r.get_state(), 1013904223);
    // The state steps as state * 1664525 + 1013904223 modulo 2^32, so from seed 0 the first result
    // is the increment itself.
    std::uint32_t expected = 1013904223u * 1664525u + 1013904223u;
    r.next();
    EXPECT_EQ(static_cast<std::uint32_t>(r.get_state()), expected);
    // next() clears the top bit of a state that has it set.
    r.set_state(-1);
    EXPECT_EQ(r.next(), static_cast<int>((0xFFFFFFFFu * 1664525u + 1013904223u) & 0x7FFFFFFFu));
}

TEST(Random, Ranges)
{
    KC_RANDOM r(0);
    r.set_state(123);
    // An empty range returns lo without advancing the state, whereas the one-value range [0, 1)
    // below still draws.
    EXPECT_EQ(r.next_int(5, 5), 5);
    EXPECT_EQ(r.get_state(), 123);  // not advanced
    EXPECT_EQ(r.next_int(0, 1), 0);
    EXPECT_NE(r.get_state(), 123);
    EXPECT_EQ(r.next_float(2, 2), 2.0f);
    for (int i = 0; i < 500; ++i) {
        int v = r.next_int(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        int w = r.next_int(10, 7);  // hi below lo: lo .. lo + (lo - hi) - 1
        EXPECT_GE(w, 10);
        EXPECT_LE(w, 12);
        float f = r.next_float_wide();
        EXPECT_GE(f, -10000.0f);
        EXPECT_LE(f, 10000.0f);
    }
    // The extreme span wraps instead of overflowing.
    int big = r.next_int(INT32_MIN, INT32_MAX);
    EXPECT_GE(big, INT32_MIN);
    // h = 0 gives a, h = 65535 gives b.
    r.set_state(0x25d60fe5);  // next state 0
    EXPECT_EQ(r.next_float(3, 5), 3.0f);
    r.set_state(static_cast<int>(0xcd110fe5u));  // next state 0xFFFF0000
    EXPECT_EQ(r.next_float(3, 5), 5.0f);
}

TEST(Random, CurrentNeverDangles)
{
    {
        KC_RANDOM scoped(1);
        EXPECT_EQ(KC_RANDOM::current, &scoped);
    }
    // Destroying the current generator clears current, and the sampler then returns (0, 0) instead
    // of drawing.
    EXPECT_EQ(KC_RANDOM::current, nullptr);
    EXPECT_EQ(random_point_in_polygon({{1, 1}, {2, 2}}).x, 0.0f);  // no generator: (0, 0)
}

TEST(Geometry, Rectangles)
{
    // With these arguments x = 10 is outside and x = 11 inside, and y = 20 is outside.
    EXPECT_FALSE(point_in_rect({10, 10}, 10, 0, 20, 20));
    EXPECT_TRUE(point_in_rect({11, 10}, 10, 0, 20, 20));
    EXPECT_FALSE(point_in_rect({11, 20}, 10, 0, 20, 20));
    KC_RANDOM r(0);
    for (int i = 0; i < 100; ++i) {
        // The last two arguments act as exclusive upper bounds: results stay in [5, 8) by [6, 9).
        KS_VECTOR2I p = random_point_in_rect(&r, 5, 6, 8, 9);
        EXPECT_TRUE(p.x >= 5 && p.x < 8 && p.y >= 6 && p.y < 9);
    }
}

TEST(Geometry, PolygonEdgeOwnership)
{
    const std::vector<KS_VECTOR2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<KS_VECTOR2I> square_int;
    for (const auto& p : square)
        square_int.push_back({int(p.x), int(p.y)});
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {5, 5, true},   {10, 5, true},  {5, 10, true},  // right and top edges belong
        {0, 5, false},  {5, 0, false},                  // left and bottom do not
        {11, 5, false}, {-1, 5, false}, {5, 11, false},
    };
    // The float and integer tests must agree on every case, edge points included.
    for (const Case& c : cases) {
        EXPECT_EQ(point_in_polygon(square, float(c.x), float(c.y)), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(point_in_polygon_int(square_int, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(point_in_polygon({}, 0, 0));
    EXPECT_FALSE(point_in_polygon_int({}, 0, 0));

    const std::vector<KS_VECTOR2I> triangle{{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(point_in_polygon_int(triangle, 2, 2));
    // (8, 8) lies past the hypotenuse x + y = 10.
    EXPECT_FALSE(point_in_polygon_int(triangle, 8, 8));
}

TEST(Geometry, PolygonsAtAWorldPosition)
{
    const std::vector<KS_VECTOR2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    KS_TRANSFORM3 parent, t;
    parent.set_position(100, 0, 0);
    t.set_position(0.7f, 200, 0);
    t.set_rotation(0, 0, 1.0f);  // rotation plays no part
    t.parent = &parent;
    // The polygon is offset by the transform's position plus its parent's, (100.7, 200), so (105,
    // 205) is inside and the unoffset (5, 5) is not.
    EXPECT_TRUE(point_in_polygon_at(square, 105, 205, &t));
    EXPECT_FALSE(point_in_polygon_at(square, 5, 5, &t));
    std::vector<KS_VECTOR2I> square_int{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(point_in_polygon_int_at(square_int, 110, 205, &t));  // 100.7 truncated to 100
}

TEST(Geometry, RandomPointsStayInTheHull)
{
    KC_RANDOM r(42);
    const std::vector<KS_VECTOR2> triangle{{0, 0}, {100, 0}, {0, 100}};
    const std::vector<KS_VECTOR2I> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 200; ++i) {
        KS_VECTOR2 p = random_point_in_polygon(triangle);
        // The small allowance on x + y covers float rounding for points on the hypotenuse.
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.y <= 100.001f) << p.x << "," << p.y;
        KS_VECTOR2I q = random_point_in_polygon_int(square);
        EXPECT_TRUE(q.x >= 0 && q.x <= 10 && q.y >= 0 && q.y <= 10);
    }
    EXPECT_EQ(random_point_in_polygon({}).x, 0.0f);
}

TEST(Geometry, Distances)
{
    EXPECT_FLOAT_EQ(int_distance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(point_distance(1, 1, 4, 5), 5.0f);
    // Squares past the int range still give the distance.
    EXPECT_FLOAT_EQ(int_distance(0, 0, 100000, 0), 100000.0f);
    // Here the difference 4e9 itself does not fit an int, not only its square.
    EXPECT_FLOAT_EQ(int_distance(-2000000000, 0, 2000000000, 0), 4e9f);
    EXPECT_FLOAT_EQ(KS_VECTOR2I(0, 60000).distance_to(80000, 0), 100000.0f);
}

TEST(Geometry, IntegerPolygonFarApartCoordinates)
{
    // Edge differences of about 4e9 do not fit an int.
    const std::vector<KS_VECTOR2I> triangle{{-2000000000, -2000000000}, {2000000000, 0}, {-2000000000, 2000000000}};
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},
        {1000000000, 0, true},
        {-1000000000, 1000000000, true},
        {1000000000, 1000000000, false},
        {1000000000, -1000000000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(point_in_polygon_int(triangle, c.x, c.y), c.inside) << c.x << "," << c.y;
}

}  // namespace
}  // namespace KIX

/*
 * Checks KS_TRANSFORM3 and the free point helpers against worked numbers. It covers default values
 * and how the flag is copied, composing a world transform through raw parent pointers, the
 * twelve-number text form, rotating points, and mapping screen points back into a transform's
 * local space. Parents are stack objects pointed at by address, so each parent here outlives its
 * child.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

namespace KIX {
namespace {

// A float quarter turn; its sine and cosine are not exact, so rotated results are compared within
// a tolerance.
constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);

// The 1e-3 tolerance absorbs the rounding of a quarter turn on coordinates near 100.
void expect_vec(const KS_VECTOR3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-3f);
    EXPECT_NEAR(v.y, y, 1e-3f);
    EXPECT_NEAR(v.z, z, 1e-3f);
}

TEST(Transform, IdentityAndFlagCopyRules)
{
    KS_TRANSFORM3 t;
    EXPECT_EQ(t.flag, 0);
    EXPECT_EQ(t.scale, KS_VECTOR3(1, 1, 1));
    EXPECT_EQ(t.parent, nullptr);
    t.flag = 7;
    KS_TRANSFORM3 copied(t);
    EXPECT_EQ(copied.flag, 0);  // the copy constructor does not carry it
    KS_TRANSFORM3 assigned;
    assigned = t;
    // Assignment carries the flag even though the copy constructor does not, and world() of a root
    // keeps it as well.
    EXPECT_EQ(assigned.flag, 7);
    EXPECT_EQ(t.world().flag, 7);
}

TEST(Transform, RootWorldIsItself)
{
    // The twelve numbers are, in order, position, pivot, rotation and scale. With no parent,
    // world() returns all four unchanged.
    KS_TRANSFORM3 t("5 6 7 1 2 3 0.1 0.2 0.3 2 3 4");
    KS_TRANSFORM3 w = t.world();
    EXPECT_EQ(w.pos, t.pos);
    EXPECT_EQ(w.pivot, t.pivot);
    EXPECT_EQ(w.rotation, t.rotation);
    EXPECT_EQ(w.scale, t.scale);
}

TEST(Transform, ParentChain)
{
    KS_TRANSFORM3 parent;
    parent.set_position(100, 50, 9);
    parent.set_rotation(0, 0, kHalfPi);
    parent.set_scale(2, 2, 1);
    KS_TRANSFORM3 child;
    child.set_position(10, 0, 3);
    child.set_scale(1, 0.5f, 3);
    child.set_pivot(4, 4, 0);
    child.parent = &parent;
    KS_TRANSFORM3 w = child.world();
    // The child's position is scaled by the parent's (2, 2) to (20, 0) and offset by the parent's
    // (100, 50) to (120, 50). It is then turned a quarter turn about the parent's position, giving
    // (100, 70).
    expect_vec(w.pos, 100, 70, 3);  // z neither scaled nor offset
    // The scales multiply per component: (2·1, 2·0.5, 1·3) = (2, 1, 3).
    expect_vec(w.scale, 2, 1, 3);
    expect_vec(w.rotation, 0, 0, kHalfPi);
    EXPECT_EQ(w.pivot, child.pivot);
    // The world copy keeps the child's parent pointer.
    EXPECT_EQ(w.parent, &parent);

    // Composed from the root down: a grandchild sees both steps.
    KS_TRANSFORM3 grandchild;
    grandchild.set_position(0, 5, 0);
    grandchild.parent = &child;
    // Through the child's world (100, 70), scale y 1 and a quarter turn, (0, 5) becomes (0, 5) +
    // (100, 70) = (100, 75), which turns about (100, 70) to (95, 70).
    expect_vec(grandchild.world().pos, 100 - 5, 70, 0);

    // A parent without rotation leaves the turning step out.
    parent.set_rotation(0, 0, 0);
    expect_vec(child.world().pos, 120, 50, 3);
    // Flags drop single steps; with no_translate the turn still happens.
    parent.set_rotation(0, 0, kHalfPi);
    // With the offset skipped, the scaled (20, 0) turns about (100, 50): the offset (−80, −50)
    // becomes (50, −80), giving (150, −30).
    expect_vec(child.world(true, false, false).pos, 150, -30, 3);
    // The third flag skips scaling: (10, 0) + (100, 50) = (110, 50), which turns about (100, 50)
    // to (100, 60).
    expect_vec(child.world(false, false, true).pos, 100, 60, 3);
    // The second flag skips the turn, leaving the scaled and offset (120, 50).
    expect_vec(child.world(false, true, false).pos, 120, 50, 3);
}

TEST(Transform, Text)
{
    EXPECT_STREQ(KS_TRANSFORM3().to_str(), "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 1.000 1.000 1.000");
    KS_TRANSFORM3 t;
    // by_str reads the numbers in the same order that to_str writes them.
    t.by_str("1 2 3 0 0 0 0 0 0 1 1 1");
    expect_vec(t.pos, 1, 2, 3);
    expect_vec(t.scale, 1, 1, 1);
    // A thirteenth number is ignored.
    t.by_str("4 5 6 7 8 9 10 11 12 13 14 15 99");
    expect_vec(t.pos, 4, 5, 6);
    expect_vec(t.pivot, 7, 8, 9);
    expect_vec(t.rotation, 10, 11, 12);
    expect_vec(t.scale, 13, 14, 15);
    EXPECT_STREQ(t.to_str(), "4.000 5.000 6.000 7.000 8.000 9.000 10.000 11.000 12.000 13.000 14.000 15.000");
    KS_TRANSFORM3 huge;
    huge.set_position(3e38f, -3e38f, 3e38f);
    huge.set_scale(3e38f, 3e38f, 3e38f);
    EXPECT_LT(std::strlen(huge.to_str()), 256u);  // cut to the buffer, not written past it
    KS_TRANSFORM3 other;
    t.flag = 3;
    t.parent = &other;
    t.by_str("1 2 3 4 5 6 7 8 9 10 11");  // eleven numbers: the identity
    EXPECT_EQ(t.pos, KS_VECTOR3());
    EXPECT_EQ(t.scale, KS_VECTOR3(1, 1, 1));
    // The reset on bad input also clears the flag and the parent pointer, not only the numbers.
    EXPECT_EQ(t.flag, 0);
    EXPECT_EQ(t.parent, nullptr);
}

TEST(Transform, PointRotation)
{
    float x = 1, y = 0;
    // The centre comes first. A positive angle turns counterclockwise, so (1, 0) goes to (0, 1).
    point_rotate(0, 0, &x, &y, kHalfPi);
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(y, 1, 1e-6f);
    x = 3.3f;
    y = 4.4f;
    // EXPECT_EQ rather than NEAR, because a zero angle leaves the values bit for bit.
    point_rotate(1, 1, &x, &y, 0.0f);
    EXPECT_EQ(x, 3.3f);  // exactly 0: untouched
    int p[2] = {12, 10};
    // The offset (2, 0) from (10, 10) turns to (0, 2), giving (10, 12) as whole ints.
    point_rotate_int(10, 10, p, kHalfPi);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 12);
    // Centre (0, 0), point (0, 2): the quarter turn gives (−2, 0).
    KS_VECTOR2 r = point_rotated(0, 0, 0, 2, kHalfPi);
    EXPECT_NEAR(r.x, -2, 1e-6f);
    EXPECT_NEAR(r.y, 0, 1e-6f);
}

TEST(Transform, ScreenPointsToLocal)
{
    KS_TRANSFORM3 t;
    t.set_position(100, 100, 0);
    t.set_pivot(10, 20, 0);
    t.set_rotation(0, 0, kHalfPi);
    float x = 100, y = 130;  // 30 below the position: turned back it lies 30 to the right
    world_to_local_offset(&x, &y, &t);
    EXPECT_NEAR(x, 30, 1e-3f);
    EXPECT_NEAR(y, 0, 1e-3f);
    x = 100;
    y = 130;
    // Unlike the offset form, this adds the pivot: (30, 0) + (10, 20) = (40, 20).
    world_to_local(&t, &x, &y);
    EXPECT_NEAR(x, 40, 1e-3f);
    EXPECT_NEAR(y, 20, 1e-3f);

    KS_TRANSFORM3 w;
    w.set_position(50, 50, 0);
    w.set_scale(2, 2, 1);
    float hx = 40, hy = 45;
    transform_point_to_local(hx, hy, w);
    EXPECT_FLOAT_EQ(hx, 20);
    EXPECT_FLOAT_EQ(hy, 10);

    KS_TRANSFORM3 i;
    i.set_position(10, 10, 0);
    i.set_pivot(1, 2, 0);
    // (15, 17) − (10, 10) + pivot (1, 2) = (6, 9).
    EXPECT_EQ(int_point_to_local(KS_VECTOR2I(15, 17), &i), KS_VECTOR2I(6, 9));
}

}  // namespace
}  // namespace KIX

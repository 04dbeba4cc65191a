// Plane geometry: points against rectangles and polygons (crossing test:
// right and top edges belong to the polygon, left and bottom do not), random
// points in rectangles and polygons from KC_RANDOM::current, and distances.
// Depends on the vector, transform and random types. A polygon's last point
// joins its first.
#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace KIX {

KS_VECTOR2I random_point_in_rect(KC_RANDOM* random, int x0, int y0, int x1, int y1);
// A weighted average of the vertices with cubed random weights, so inside
// the convex hull. An empty list (or no current generator) gives (0, 0).
KS_VECTOR2 random_point_in_polygon(const std::vector<KS_VECTOR2>& polygon);
KS_VECTOR2I random_point_in_polygon_int(const std::vector<KS_VECTOR2I>& polygon);

// left < x < right and top < y < bottom.
bool point_in_rect(const KS_VECTOR2I& p, int left, int top, int right, int bottom);
bool point_in_polygon(const std::vector<KS_VECTOR2>& polygon, float x, float y);
bool point_in_polygon_int(const std::vector<KS_VECTOR2I>& polygon, int x, int y);
// The polygon placed at the world position of t (rotation and scale ignored).
bool point_in_polygon_at(const std::vector<KS_VECTOR2>& polygon, float x, float y, const KS_TRANSFORM3* t);
bool point_in_polygon_int_at(const std::vector<KS_VECTOR2I>& polygon, int x, int y, const KS_TRANSFORM3* t);

float int_distance(int x1, int y1, int x2, int y2);
float point_distance(float x1, float y1, float x2, float y2);

}  // namespace KIX

// Rendering a sound recipe into floating-point samples.
//
// Depends on recipe.h and the C maths library. Does not encode (see
// ogg_encoder.h); the output is interleaved, one float per channel per frame,
// clamped to [-1, 1].
#pragma once

#include "tools/soundgen/recipe.h"

#include <vector>

namespace soundgen {

std::vector<float> render(const RECIPE& recipe);

}  // namespace soundgen

// PNG file bytes made in memory for tests that load pictures through the
// renderer or the repository. Depends on libpng's simplified writer; writes
// no file.
#pragma once

#include <vector>

#include "engine/core/types.h"

namespace KIX {

// A width x height picture of 0xAARRGGBB words, rows top to bottom.
std::vector<unsigned char> make_png(int width, int height, const std::vector<u32>& pixels);

}  // namespace KIX

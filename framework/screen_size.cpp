// The process-wide current and design screen sizes.
#include "framework/screen_size.h"

namespace KIX_GF {

namespace {

struct SCREEN_SIZES
{
    // The start size holds until the first screen_set_size; a design width of 0 marks the design
    // size as not yet fixed.
    int width = 1024, height = 768;
    int design_width = 0, design_height = 0;
};

SCREEN_SIZES& sizes()
{
    static SCREEN_SIZES s;
    return s;
}

}  // namespace

void screen_set_size(int width, int height)
{
    SCREEN_SIZES& s = sizes();
    s.width = width;
    s.height = height;
    // Only while unfixed: screen_set_size(1280, 720) then (1920, 1080) leaves the design size 1280
    // x 720.
    if (s.design_width == 0) {
        s.design_width = width;
        s.design_height = height;
    }
}

int screen_width() { return sizes().width; }
int screen_height() { return sizes().height; }
int screen_design_width() { return sizes().design_width; }
int screen_design_height() { return sizes().design_height; }

void screen_reset() { sizes() = SCREEN_SIZES(); }

}  // namespace KIX_GF

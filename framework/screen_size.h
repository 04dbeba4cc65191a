// The screen size that relative positions are measured against: the current
// logical size (1024 x 768 at start) and the design size, which the first
// call of screen_set_size fixes for the rest of the run so that window
// placement can tell a switched width from the one it was laid out for.
// Depends on nothing. It does not change the display mode; the display
// settings call screen_set_size when they apply one.
#pragma once

namespace KIX_GF {

// Sets the current size; the first call also fixes the design size.
void screen_set_size(int width, int height);
int screen_width();
int screen_height();
// 0 x 0 until the first screen_set_size.
int screen_design_width();
int screen_design_height();
// Back to the start state (1024 x 768, no design size) for a fresh run.
void screen_reset();

}  // namespace KIX_GF

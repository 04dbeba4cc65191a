// Pieces both strip sliders share: the angle that turns their pictures along
// the track, the quads cut from a strip of equal cells, the part frames that
// follow the slider's part states, and the box around the turned strip.
// Depends on: base_slider, mesh. Owns nothing.
#pragma once

namespace KIX {

class KC_BASESLIDER;
class KC_MESH;
struct KS_TEXTURE;
struct KS_TRANSFORM3;
struct KS_VECTOR2;

namespace gui {

// Width of one cell of a strip of `cells` (integer division, 0 without a texture).
float strip_cell_width(const KS_TEXTURE* texture, int cells);
// Polar angle of the minus-to-plus direction in screen coordinates (0 to 2 pi).
float strip_angle(const KC_BASESLIDER& slider);
// A cw x ch quad showing cell `cell` of `cells`, centred on `on`, or on a
// transform of its own hanging from `parent` when `on` is null.
KC_MESH* strip_cell(KS_TEXTURE* texture, KS_TRANSFORM3* on, KS_TRANSFORM3* parent, int cells, int cell, int cw, int ch);
// The quads both sliders cut alike: the buttons and the knob on the
// slider's part transforms, showing the cells of their states, and the
// start and end caps (cells 9 and 11) hanging from the slider's transform at
// the given places.
void strip_parts(const KC_BASESLIDER& slider, KS_TEXTURE* texture, int cells, int cw, int ch, KS_VECTOR2 start_cap_at,
                 KS_VECTOR2 end_cap_at, KC_MESH*& minus, KC_MESH*& plus, KC_MESH*& knob, KC_MESH*& start_cap,
                 KC_MESH*& end_cap);
// A quad on a transform of its own hanging from `parent`, sized w x h and
// showing cell `cell` repeated along its length.
KC_MESH* strip_repeat(KS_TEXTURE* texture, KS_TRANSFORM3* parent, int cells, int cell, int w, int h);
// Resizes a repeating quad and cuts its picture from the cell again.
void strip_recut(KC_MESH* mesh, int cells, int cell, int w, int h);
// Buttons and knob show the cell of their state: 0-2, 3-5, 6-8.
void strip_part_frames(const KC_BASESLIDER& slider, KC_MESH* minus, KC_MESH* plus, KC_MESH* knob, int cells);
// The box around the turned strip; `minus` gives the strip's height.
float strip_width(const KC_BASESLIDER& slider, const KC_MESH* minus);
float strip_height(const KC_BASESLIDER& slider, const KC_MESH* minus);

}  // namespace gui
}  // namespace KIX

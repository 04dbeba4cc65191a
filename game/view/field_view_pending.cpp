// The layers of the field view that the walls-and-water work fills in: the
// obstacles' wall blocks and shadows, the side bands, the water inside the
// pipes, the wall offsets of objects.xml and the view reset. Until then they
// draw and read nothing, so the other layers can be built and tested.
#include "game/view/field_view.h"

namespace game {

void gField_View::draw_shadows() {}
void gField_View::draw_side_bands() {}
void gField_View::draw_walls() {}
void gField_View::draw_water() {}
bool gField_View::is_wall_cell(int, int) const { return false; }

}  // namespace game

// The window layer comparison.
#include "game/app/window_layers.h"

#include "framework/window.h"

namespace game {

bool window_layer_above(const KIX_GF::G_WINDOW& a, const KIX_GF::G_WINDOW& b) { return a.get_layer() > b.get_layer(); }

}  // namespace game

// Whether one window lies above another by layer: the order the window
// manager keeps its open windows in (highest layer first).
// Depends on G_WINDOW. Nothing in the game needs it beyond that order.
#pragma once

namespace KIX_GF {
class G_WINDOW;
}

namespace game {

// True when a's layer is greater than b's (compared unsigned).
bool window_layer_above(const KIX_GF::G_WINDOW& a, const KIX_GF::G_WINDOW& b);

}  // namespace game

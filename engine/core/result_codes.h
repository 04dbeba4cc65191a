// Message numbers understood by every KC_BASE object and the result codes
// that the object lists react to. Plain constants; no behaviour here.
#pragma once

namespace KIX {

// Messages.
inline constexpr int MSG_TICK = 1;
inline constexpr int MSG_DRAW = 2;
inline constexpr int MSG_SET_FINISH_CALLBACK = 38;
inline constexpr int MSG_FINISH_NOW = 45;

// Results. Anything else lets a list walk go on.
inline constexpr int RC_FINISHED = -113;     // the walking list deletes and erases the object
inline constexpr int RC_STOP = -109;         // the walking list ends the pass at once
inline constexpr int RC_NO_CALLBACK = -108;  // callback_invoke on a missing callback

}  // namespace KIX

// The developer switch that opens every world and level (key O when the
// developer marker file is present). It lives for the process and is never
// saved. The application object toggles it; the player profile's progress
// questions read it.
//
// Depends on nothing. One flag of the process, set on the main thread only.
#pragma once

namespace game {

bool unlock_all_levels();
void set_unlock_all_levels(bool on);

}  // namespace game

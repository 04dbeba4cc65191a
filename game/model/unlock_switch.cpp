// The unlock-all developer switch.
#include "game/model/unlock_switch.h"

namespace game {

namespace {

bool& unlock_all_flag()
{
    static bool on = false;
    return on;
}

}  // namespace

bool unlock_all_levels() { return unlock_all_flag(); }

void set_unlock_all_levels(bool on) { unlock_all_flag() = on; }

}  // namespace game

/*
 * Returns the game service's resolution while one exists, otherwise the framework's screen width
 * and height.
 */
#include "framework/game_resolution.h"

#include "engine/SERVICE/game.h"
#include "framework/screen_size.h"

namespace KIX_GF {

KIX::KS_VECTOR2I game_resolution()
{
    if (KIX::g_game)
        return KIX::g_game->resolution;
    return {screen_width(), screen_height()};
}

}  // namespace KIX_GF

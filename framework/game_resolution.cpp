#include "framework/game_resolution.h"

#include "engine/SERVICE/game.h"

namespace KIX_GF {

KIX::KS_VECTOR2I game_resolution()
{
    if (KIX::g_game)
        return KIX::g_game->resolution;
    return {1024, 768};
}

}  // namespace KIX_GF

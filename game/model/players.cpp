// The players registry singleton and new profiles.
#include "game/model/players.h"

namespace game {

gPlayers* fGetPlayers()
{
    static gPlayers players;
    return &players;
}

gPlayer_Flumo* create_player(const std::wstring& name)
{
    if (!KIX_GF::gPlayer::is_acceptable_name(name))
        return nullptr;
    auto* profile = new gPlayer_Flumo(name);
    if (!fGetPlayers()->add(profile)) {
        delete profile;
        return nullptr;
    }
    return profile;
}

}  // namespace game

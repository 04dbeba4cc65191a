// gLevel_Progress: what a player profile keeps of one level: whether it is
// locked, the best result recorded (score and stars), whether every recorded
// result used bonuses or the press, and the field cells whose money was
// collected. Read from and written to the `level` element of players.xml.
//
// Depends on pugixml and the framework's XML value readers. Knows nothing of
// the rules that fill it (the profile and the level scene do that).
#pragma once

#include <map>

#include <pugixml.hpp>

namespace game {

struct gCoin_Cell
{
    int x = 0;
    int y = 0;
};

class gLevel_Progress
{
public:
    gLevel_Progress() = default;
    explicit gLevel_Progress(int id_) : id(id_) {}

    // A finished level always earns at least one star, so stars tell a level
    // with a recorded result from one that was only unlocked.
    bool has_result() const { return stars > 0; }

    // Reads the attributes and the `coin` children (in document order under
    // the indexes 1, 2, 3 ...). A missing attribute reads 0 or false.
    void load(const pugi::xml_node& element);
    // Appends the attributes id, lock, score, stars, bonusesUsed, pressUsed
    // and one `coin` child per collected cell; give it a fresh element.
    void save(pugi::xml_node element) const;

    int id = 0;  // stored and read back; no rule depends on it
    bool lock = true;
    int score = 0;
    int stars = 0;
    bool bonusesUsed = true;
    bool pressUsed = true;
    std::map<int, gCoin_Cell> coins;  // index from 1, in order of collection
};

}  // namespace game

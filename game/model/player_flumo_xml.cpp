// The `player` element of players.xml: the profile's progress after the
// framework's attributes, then the children trophies, shop and levels.
//
// Besides the flag isHadNewAchivements (any trophy unseen), which older
// readers understand, the element carries newTrophies: one "0" or "1" per
// trophy, so that every unseen trophy survives a save and a load.
#include "game/model/player_flumo.h"

#include <algorithm>

#include "framework/xml_values.h"
#include "game/model/shop_rules.h"
#include "game/model/text_functions.h"

namespace game {

using KIX_GF::xml_bool;
using KIX_GF::xml_bool_text;
using KIX_GF::xml_int;

namespace {

template <size_t N>
void read_numbered(const pugi::xml_node& element, const char* prefix, std::array<int, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        values[i] = xml_int(element.attribute((prefix + int_to_string(static_cast<int>(i) + 1)).c_str()));
}

template <size_t N>
void write_numbered(pugi::xml_node element, const char* prefix, const std::array<int, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        element.append_attribute((prefix + int_to_string(static_cast<int>(i) + 1)).c_str()) = values[i];
}

}  // namespace

void gPlayer_Flumo::load(const pugi::xml_node& element)
{
    gPlayer::load(element);
    money = xml_int(element.attribute("money"));
    score = xml_int(element.attribute("score"));
    completion_bonuses = xml_int(element.attribute("completionBonuses"));
    destruction_bonuses = xml_int(element.attribute("destructionBonuses"));
    last_comics_showed = xml_int(element.attribute("lastComicsShowed"));
    tutorial_completed = xml_bool(element.attribute("tutorialCompleted"));

    new_trophies.fill(0);
    const char* flags = element.attribute("newTrophies").value();
    if (flags[0] != '\0') {
        for (int t = 0; t < TROPHY_COUNT && flags[t] != '\0'; ++t)
            new_trophies[t] = flags[t] == '1' ? 1 : 0;
    } else if (xml_bool(element.attribute("isHadNewAchivements"))) {
        // A file from before the full flags: only that some trophy is unseen.
        new_trophies[0] = 1;
    }

    read_numbered(element.child("trophies"), "trophy", trophy_stats);
    read_numbered(element.child("shop"), "item", shop_levels);
    // A level is a count of purchases: the shop's pages show one pip per
    // level and step to the next, which no edited number may take past
    // what the shop can sell.
    for (int& level : shop_levels)
        level = std::clamp(level, 0, SHOP_LEVELS_MAX);

    // Records are keyed by their position, whatever their id says.
    levels.clear();
    int key = 1;
    for (pugi::xml_node level = element.child("levels").child("level"); level; level = level.next_sibling("level")) {
        auto record = std::make_unique<gLevel_Progress>();
        record->load(level);
        levels[key++] = std::move(record);
    }
}

void gPlayer_Flumo::save_profile(pugi::xml_node element) const
{
    save(element);
    element.append_attribute("money") = money;
    element.append_attribute("score") = score;
    element.append_attribute("completionBonuses") = completion_bonuses;
    element.append_attribute("destructionBonuses") = destruction_bonuses;
    element.append_attribute("lastComicsShowed") = last_comics_showed;
    element.append_attribute("tutorialCompleted") = xml_bool_text(tutorial_completed);
    element.append_attribute("isHadNewAchivements") = xml_bool_text(has_new_trophies());
    std::string flags;
    for (int flag : new_trophies)
        flags += flag ? '1' : '0';
    element.append_attribute("newTrophies") = flags.c_str();

    write_numbered(element.append_child("trophies"), "trophy", trophy_stats);
    write_numbered(element.append_child("shop"), "item", shop_levels);
    pugi::xml_node list = element.append_child("levels");
    for (int n = 1; n <= level_record_count(); ++n)
        if (const gLevel_Progress* record = level_record(n))
            record->save(list.append_child("level"));
}

}  // namespace game

// players.xml with the game's profiles: a round trip of three full profiles
// through the registry and the disk, the element as written, and elements
// written by older or other programs.
#include "game/model/players.h"

#include "game/model/game_globals.h"
#include "player_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using kix_test::TempFolder;

class PlayersXmlTest : public kix_test::ProfileConfigTest
{};

// A profile with every field away from its default, different per seed.
gPlayer_Flumo* filled_profile(const std::wstring& name, int seed)
{
    auto* p = new gPlayer_Flumo(name);
    p->set_sound_volume(10.0f + seed);
    p->set_music_volume(70.5f - seed);
    p->set_game_cursor(seed % 2 == 0);
    p->full_screen = seed % 2 == 1;
    p->money = 1000 * seed + 1;
    p->completion_bonuses = seed + 2;
    p->destruction_bonuses = seed + 3;
    p->last_comics_showed = seed % 4;
    p->tutorial_completed = true;
    for (int t = 1; t <= TROPHY_COUNT; ++t) {
        p->trophy_stats[t - 1] = t * 10 + seed;
        // With seed 1 this flags trophies 2, 5, 8, 11, 14 and 17, which is why Ann has 2 and 17
        // new but not 1.
        if ((t + seed) % 3 == 0)
            p->flag_new_trophy(t);
    }
    for (int i = 1; i <= SHOP_ITEM_COUNT; ++i)
        p->shop_levels[i - 1] = (i + seed) % 4;
    // Each record is made with g_current_level set to its number. Profiles get 5+seed records, and
    // only odd levels get a coin.
    for (int n = 1; n <= 5 + seed; ++n) {
        g_current_level = n;
        p->record_level_result(n * 37 + seed, 1 + (n + seed) % 3, n % 2 == 0, n % 3 == 0);
        if (n % 2 == 1)
            p->add_collected_coin(n, seed);
    }
    // This coin is added after the loop, while g_current_level is still the last level recorded.
    p->add_collected_coin(9, 9);
    p->score = -5 * seed;  // stored as it stands, even when it is no sum
    return p;
}

// Volumes are compared exactly, since a round trip must return the very value saved. Level records
// are matched by position, 1 to the count.
void expect_same(const gPlayer_Flumo& a, const gPlayer_Flumo& b)
{
    EXPECT_EQ(a.get_name(), b.get_name());
    EXPECT_EQ(a.get_sound_volume(), b.get_sound_volume());
    EXPECT_EQ(a.get_music_volume(), b.get_music_volume());
    EXPECT_EQ(a.get_game_cursor(), b.get_game_cursor());
    EXPECT_EQ(a.full_screen, b.full_screen);
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.completion_bonuses, b.completion_bonuses);
    EXPECT_EQ(a.destruction_bonuses, b.destruction_bonuses);
    EXPECT_EQ(a.last_comics_showed, b.last_comics_showed);
    EXPECT_EQ(a.tutorial_completed, b.tutorial_completed);
    EXPECT_EQ(a.trophy_stats, b.trophy_stats);
    EXPECT_EQ(a.shop_levels, b.shop_levels);
    for (int t = 1; t <= TROPHY_COUNT; ++t)
        EXPECT_EQ(a.is_new_trophy(t), b.is_new_trophy(t)) << t;
    ASSERT_EQ(a.level_record_count(), b.level_record_count());
    for (int n = 1; n <= a.level_record_count(); ++n) {
        const gLevel_Progress& x = *a.level_record(n);
        const gLevel_Progress& y = *b.level_record(n);
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.lock, y.lock) << n;
        EXPECT_EQ(x.score, y.score) << n;
        EXPECT_EQ(x.stars, y.stars) << n;
        EXPECT_EQ(x.bonusesUsed, y.bonusesUsed) << n;
        EXPECT_EQ(x.pressUsed, y.pressUsed) << n;
        ASSERT_EQ(x.coins.size(), y.coins.size()) << n;
        // Every coin index in the saved record must exist in the loaded one; at() throws
        // otherwise, and the test fails.
        for (const auto& [index, cell] : x.coins) {
            EXPECT_EQ(cell.x, y.coins.at(index).x);
            EXPECT_EQ(cell.y, y.coins.at(index).y);
        }
    }
}

TEST_F(PlayersXmlTest, ThreeProfilesRoundTripEveryField)
{
    TempFolder temp;
    gPlayers saved;
    saved.add(filled_profile(L"Ann", 1));
    saved.add(filled_profile(L"Bj\u00f6rn", 2));
    saved.add(filled_profile(L"\u6c34\u7ba1", 3));
    // The current profile is the third, non-ASCII one, so the load must restore the current
    // profile by its name.
    saved.current = saved.find(L"\u6c34\u7ba1");
    ASSERT_TRUE(saved.save(temp.slash())) << saved.last_report();

    gPlayers loaded;
    ASSERT_TRUE(loaded.load(temp.slash())) << loaded.last_report();
    ASSERT_EQ(loaded.names(), saved.names());
    ASSERT_NE(loaded.current, nullptr);
    EXPECT_EQ(loaded.current->get_name(), L"\u6c34\u7ba1");
    for (const std::wstring& name : saved.names()) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        expect_same(*saved.find(name), *loaded.find(name));
    }
    // Each profile had several unseen trophies, not only the first.
    EXPECT_TRUE(loaded.find(L"Ann")->is_new_trophy(2));
    EXPECT_TRUE(loaded.find(L"Ann")->is_new_trophy(17));
    EXPECT_FALSE(loaded.find(L"Ann")->is_new_trophy(1));
    EXPECT_TRUE(loaded.find(L"Ann")->tutorial_completed);
}

TEST_F(PlayersXmlTest, ElementAsWritten)
{
    gPlayer_Flumo p(L"Ann");
    p.tutorial_completed = true;
    p.flag_new_trophy(3);
    // trophy_stats is indexed from 0, so index 17 is written as the last attribute, trophy18.
    p.trophy_stats[17] = -4;
    g_current_level = 1;
    p.add_collected_coin(2, 6);
    pugi::xml_document doc;
    p.save_profile(doc.append_child("player"));
    pugi::xml_node e = doc.document_element();

    std::vector<std::string> names;
    for (pugi::xml_attribute a : e.attributes())
        names.push_back(a.name());
    // The attributes must appear in exactly this order, spellings included.
    EXPECT_EQ(names,
              (std::vector<std::string>{"name", "sound_volume", "music_volume", "game_cursor", "full_screen", "money",
                                        "score", "completionBonuses", "destructionBonuses", "lastComicsShowed",
                                        "tutorialCompleted", "isHadNewAchivements", "newTrophies"}));
    EXPECT_STREQ(e.attribute("tutorialCompleted").value(), "true");
    EXPECT_STREQ(e.attribute("isHadNewAchivements").value(), "true");
    // newTrophies holds one character per trophy. Only trophy 3 is flagged, so only the third
    // character is 1.
    EXPECT_STREQ(e.attribute("newTrophies").value(), "001000000000000000");
    // A fresh profile's completion bonuses equal the fixture's configured maximum.
    EXPECT_STREQ(e.attribute("completionBonuses").value(), std::to_string(kix_test::CONFIG_COMPLETION_MAX).c_str());

    std::vector<std::string> children;
    for (pugi::xml_node c : e.children())
        children.push_back(c.name());
    EXPECT_EQ(children, (std::vector<std::string>{"trophies", "shop", "levels"}));
    EXPECT_STREQ(e.child("trophies").first_attribute().name(), "trophy1");
    EXPECT_STREQ(e.child("trophies").last_attribute().name(), "trophy18");
    EXPECT_STREQ(e.child("trophies").last_attribute().value(), "-4");
    EXPECT_STREQ(e.child("shop").last_attribute().name(), "item16");
    // The levels element holds 45 children, although only one level has been touched.
    EXPECT_EQ(std::distance(e.child("levels").children().begin(), e.child("levels").children().end()), 45);
    pugi::xml_node first = e.child("levels").first_child();
    std::vector<std::string> level_attributes;
    for (pugi::xml_attribute a : first.attributes())
        level_attributes.push_back(std::string(a.name()) + "=" + a.value());
    // The first level was only given a coin, so its score and stars are 0.
    EXPECT_EQ(level_attributes, (std::vector<std::string>{"id=1", "lock=false", "score=0", "stars=0",
                                                          "bonusesUsed=true", "pressUsed=true"}));
    EXPECT_STREQ(first.child("coin").attribute("x").value(), "2");
    EXPECT_STREQ(first.child("coin").attribute("y").value(), "6");
}

// Files written before the full trophy flags, or by hand.
TEST_F(PlayersXmlTest, OlderAndHandWrittenElements)
{
    pugi::xml_document doc;
    // '12abc' reads its leading number 12, and 'yes' for the old flag counts as set. <other/>
    // inside levels is skipped. The second coin has no y attribute.
    ASSERT_TRUE(doc.load_string("<player name='Old' money='12abc' tutorialCompleted='true' isHadNewAchivements='yes'>"
                                "<trophies trophy2='5'/>"
                                "<levels><level id='9' lock='0' stars='2'/><other/><level id='3' lock='true'>"
                                "<coin x='1' y='2'/><coin x='3'/></level></levels></player>"));
    gPlayer_Flumo p;
    p.load(doc.document_element());
    EXPECT_EQ(p.money, 12);
    EXPECT_TRUE(p.tutorial_completed);
    EXPECT_TRUE(p.has_new_trophies());
    // With no newTrophies list, the old flag marks only trophy 1.
    EXPECT_TRUE(p.is_new_trophy(1));  // the old flag can only say "some trophy"
    for (int t = 2; t <= TROPHY_COUNT; ++t)
        EXPECT_FALSE(p.is_new_trophy(t));
    EXPECT_EQ(p.trophy_stats[1], 5);
    EXPECT_EQ(p.trophy_stats[0], 0);
    EXPECT_EQ(p.shop_levels[15], 0);  // no shop element
    // Records by position, not by id.
    ASSERT_EQ(p.level_record_count(), 2);
    // level_record(1) is the first level element in the file, id 9, not the record for level 1.
    EXPECT_EQ(p.level_record(1)->id, 9);
    EXPECT_EQ(p.level_stars(1), 2);
    // The second record is the one with lock='true'; lock='0' on the first reads as unlocked.
    EXPECT_TRUE(p.is_level_locked(2));
    EXPECT_EQ(p.level_record(2)->coins.size(), 2u);
    // The second coin is stored at index 2, and its missing y reads as 0.
    EXPECT_EQ(p.level_record(2)->coins.at(2).y, 0);
    EXPECT_EQ(p.reached_levels(), 1);

    // Loading into the same object with no levels element leaves no records. A newTrophies list
    // shorter than the trophy count sets only the positions it holds, even with the old flag
    // false.
    ASSERT_TRUE(doc.load_string("<player name='Old' isHadNewAchivements='false' newTrophies='0000000001'/>"));
    p.load(doc.document_element());
    EXPECT_TRUE(p.is_new_trophy(10));  // a short list sets what it holds
    EXPECT_FALSE(p.is_new_trophy(11));
    EXPECT_EQ(p.level_record_count(), 0);
}

TEST_F(PlayersXmlTest, CreatePlayerRefusesTakenAndBadNames)
{
    // create_player adds the new profile to the registry from fGetPlayers without making it
    // current. It refuses a taken name, an empty name, a control character and a name over
    // NAME_MAX_LENGTH, each refusal leaving the registry untouched.
    gPlayer_Flumo* ann = create_player(L"Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(fGetPlayers()->find(L"Ann"), ann);
    EXPECT_EQ(fGetPlayers()->current, nullptr);
    EXPECT_EQ(create_player(L"Ann"), nullptr);
    EXPECT_EQ(create_player(L""), nullptr);
    EXPECT_EQ(create_player(L"Bell\a"), nullptr);
    EXPECT_EQ(create_player(std::wstring(KIX_GF::gPlayer::NAME_MAX_LENGTH + 1, L'z')), nullptr);
    EXPECT_EQ(fGetPlayers()->names(), (std::vector<std::wstring>{L"Ann"}));
}

}  // namespace

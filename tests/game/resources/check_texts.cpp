// The string table: every key the code spells out, the texts it builds keys
// for (shop items, trophies, tutorial steps) with the placeholders it fills
// in, and every shop price a whole number, read as the shop reads it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/SERVICE/string_table.h"
#include "framework/strings.h"
#include "game/model/player_flumo.h"
#include "game/model/shop_rules.h"
#include "game/play/tutorial.h"
#include "resource_checks.h"
#include "source_scan.h"

namespace rescheck {

bool has_string(const KIX::KC_STRING_TABLE& table, const std::string& key)
{
    for (const auto& row : table.rows)
        if (row->key == key)
            return true;
    return false;
}

int number_placeholders(const std::wstring& text)
{
    int count = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == L'%' && (text[i + 1] == L'i' || text[i + 1] == L'd'))
            ++count;
    return count;
}

void check_strings_and_prices()
{
    const KIX::KC_STRING_TABLE& table = *KIX_GF::fGetStrings();
    ASSERT_GT(table.rows.size(), 0u);
    const auto expect_text = [&](const std::string& key, int numbers) {
        ASSERT_TRUE(has_string(table, key)) << "string " << key;
        EXPECT_EQ(number_placeholders(table.get_w(key.c_str())), numbers) << "placeholders of " << key;
    };

    // Keys spelled out in the code (a front built on at run time is one of
    // the families below).
    for (const gCalled_Name& key : literal_arguments({"get_w"})) {
        if (key.front)
            continue;
        EXPECT_TRUE(has_string(table, key.name)) << "string " << key.name << " asked for in " << key.where;
    }
    expect_text("equipment_connect", 1);

    // The trophy pop-up: a title, a description with the target, a progress
    // line with two numbers and the reward.
    for (int t = 1; t <= game::TROPHY_COUNT; ++t) {
        const std::string front = "trophy_item" + std::to_string(t);
        expect_text(front + "_title", 0);
        expect_text(front + "_description", 1);
        expect_text(front + "_progress", 2);
        expect_text(front + "_reward", 1);
    }
    // The tutorial's steps.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(has_string(table, game::gTutorial::text_key(n))) << game::gTutorial::text_key(n);
    // The last pipe is refused while any other end is open: the first
    // level's hint that shows the final pipe, and the help's line on joining,
    // tell the player to close every open end.
    for (const char* key : {"tutorial_text_task_7", "help_join"})
        EXPECT_NE(table.get_w(key).find(L"open end"), std::wstring::npos) << key << " says nothing of open ends";
    // What a newcomer must be told: the call button (the star times count
    // on it) where the help and the tutorial's belt step point at it, what
    // the coins on empty cells are, and that level 2's blast target is a
    // wall.
    const std::pair<const char*, const wchar_t*> taught[] = {
        {"help_call", L"call button"},
        {"tutorial_text_task_10", L"call button"},
        {"help_coins", L"coin"},
        {"tutorial_text_task_5", L"marked wall"},
    };
    for (const auto& [key, words] : taught)
        EXPECT_NE(table.get_w(key).find(words), std::wstring::npos) << key << " does not say \"" << words << "\"";
    // The blast is no bonus to pick first: a click on the wall brings its
    // button, and the button blasts. The card says it in that order.
    const std::wstring blast = table.get_w("tutorial_text_task_5");
    EXPECT_LT(blast.find(L"marked wall"), blast.find(L"blast")) << "the blast card tells the blast before the wall";

    // Every upgrade level a shop item sells has a price
    // the shop can read as a whole number, and a description where it has
    // more than one level.
    for (int item = 1; item <= game::SHOP_ITEMS; ++item) {
        const int levels = game::shop_item_levels(item);
        EXPECT_GE(levels, 1) << "shop item " << item;
        for (int level = 1; level <= levels; ++level) {
            const std::string front = game::shop_item_key(std::to_string(item));
            EXPECT_TRUE(game::shop_base_price(item, level).has_value())
                << front << "_price" << level << " = \""
                << table.get((front + "_price" + std::to_string(level)).c_str()) << "\"";
            if (levels > 1) {  // the shop tells what the next level brings
                EXPECT_TRUE(has_string(table, front + "_description" + std::to_string(level)))
                    << front << "_description" << level;
            }
        }
    }
}

}  // namespace rescheck

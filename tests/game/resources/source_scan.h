// The names the game's code can ask for, read from its sources at test time
// so that the resource check follows the code without a list to keep: the
// string literals of the game and framework sources, the literal first
// arguments of given calls (a configuration getter, a string table look-up)
// and the named whole-number constants of a source.
//
// Depends on the source tree next to the tests (KIX_TEST_SOURCE_DIR). Reads
// text only; it is no C++ parser, so a name built at run time is found only
// by its literal front (the caller lists such families itself).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rescheck {

// The repository's root folder.
std::string source_root();

struct gSource_File
{
    std::string path;  // relative to the root, e.g. "game/screens/window_shop.cpp"
    std::string text;  // with comments blanked out
};

// Every .h and .cpp file under game/ and framework/, read once.
const std::vector<gSource_File>& game_sources();

// Every string literal of those sources that matches the whole pattern.
std::set<std::string> literals_matching(const std::string& pattern);

// A literal first argument of a call to one of the functions, with whether
// it is only the front of a name (followed by "+") and the class a template
// call names (`hud_window<HUD_PANEL_MONEY>("HUD_MONEY")`).
struct gCalled_Name
{
    std::string name;
    bool front = false;
    std::string where;
    std::string cast;
};
// A function may be given as a pattern (a receiver in front of the name).
std::vector<gCalled_Name> literal_arguments(const std::vector<std::string>& functions);

// "NAME = 12" definitions (constexpr ints and enumerators) of a text.
std::map<std::string, int> int_constants(const std::string& text);

}  // namespace rescheck

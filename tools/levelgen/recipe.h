// The readable recipe of the game's levels (data/levels/levels.txt): the
// seed, the hand-drawn plans and, one line a pack, the numbers that shape
// each generated level. A value "a..b" rises (or falls) evenly across the
// levels of its line, a list "a,b,c" gives its items in turn, a single value
// holds for every level.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace levelgen {

// What one level is made from.
struct RECIPE
{
    int number = 0;
    std::string map;  // a hand-drawn plan file, or empty for a generated level
    std::map<std::string, std::string> values;

    double number_of(const std::string& key, double fallback) const;
    int whole(const std::string& key, int fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    std::vector<int> list(const std::string& key) const;
};

struct RECIPE_BOOK
{
    unsigned seed = 1;
    std::vector<RECIPE> levels;  // by level number, in order
};

// Reads the recipe text. Empty on success, else the line and what is wrong.
std::string read_recipes(const std::string& text, RECIPE_BOOK& book);

}  // namespace levelgen

/*
 * Turns the recipe text into one recipe per level. Each "map" or "pack" line names a span of level
 * numbers and key=value pairs, and resolve gives each level its value for its place in that span.
 * Recipes are gathered in a map keyed by level number, so they come out sorted and are then
 * checked to run from 1 with no gap. RECIPE's accessors read the stored strings back as numbers,
 * text or '+' lists, and use the fallback only when the key is absent.
 */
#include "recipe.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace levelgen {

namespace {

// The value of "a..b", "a,b,c" or "a" for item i of n.
std::string resolve(const std::string& text, int i, int n)
{
    // A range interpolates evenly: "2..8" over n = 4 levels gives item i = 1 the value 2 + 6 * 1 /
    // 3 = 4. A single-level line takes a.
    if (const auto dots = text.find(".."); dots != std::string::npos) {
        const double a = std::atof(text.substr(0, dots).c_str());
        const double b = std::atof(text.substr(dots + 2).c_str());
        const double v = n > 1 ? a + (b - a) * i / (n - 1) : a;
        std::ostringstream out;
        out << v;
        return out.str();
    }
    // It is a comma list only when the value has no '='. Item i takes items[i % count], so "1,2"
    // over five levels gives 1, 2, 1, 2, 1.
    if (text.find(',') != std::string::npos && text.find('=') == std::string::npos) {
        std::vector<std::string> items;
        std::istringstream parts(text);
        std::string item;
        while (std::getline(parts, item, ','))
            items.push_back(item);
        return items[static_cast<size_t>(i) % items.size()];
    }
    return text;
}

// Every key a recipe may give; a misspelt one would silently fall back to
// its default.
const char* const KEYS[] = {"scroll",    "across",  "length",        "shape",     "shift",           "run_min",
                            "run_max",   "loops",   "loop_max",      "crosses",   "bonus_equipment", "equipment_kinds",
                            "dead_ends", "twocell", "twocell_types", "fixed",     "pieces",          "money",
                            "cash",      "walls",   "wall_length",   "obstacles", "obstacle_types",  "blocks",
                            "bonus",     "types",   "star_share",    "decor",     "branching",       "length_max"};

bool known_key(const std::string& key)
{
    for (const char* k : KEYS)
        if (key == k)
            return true;
    return false;
}

}  // namespace

double RECIPE::number_of(const std::string& key, double fallback) const
{
    const auto it = values.find(key);
    // A present but non-numeric value reads as 0 through atof, not as the fallback.
    return it == values.end() ? fallback : std::atof(it->second.c_str());
}

std::string RECIPE::text(const std::string& key, const std::string& fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

int RECIPE::whole(const std::string& key, int fallback) const
{
    // Interpolated values can be fractional ("4.33333"); lround takes them to the nearest whole,
    // with halves away from zero.
    return static_cast<int>(std::lround(number_of(key, fallback)));
}

std::vector<int> RECIPE::list(const std::string& key) const
{
    std::vector<int> out;
    const auto it = values.find(key);
    if (it == values.end())
        return out;
    std::istringstream parts(it->second);
    std::string item;
    // Empty items, as from "1++2" or a trailing '+', are skipped.
    while (std::getline(parts, item, '+'))
        if (!item.empty())
            out.push_back(std::atoi(item.c_str()));
    return out;
}

// Lines: "seed N"; "map N FILE key=value ..."; "pack P FIRST-LAST key=value
// ...". Lists of types are joined with '+' ("types=1+2+3") so they are not
// taken for items given in turn.
std::string read_recipes(const std::string& text, RECIPE_BOOK& book)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::map<int, RECIPE> levels;
    while (std::getline(lines, line)) {
        // Every line is counted, blank and comment lines included, so errors name the line as it
        // stands in the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (key == "seed") {
            if (!(words >> book.seed))
                return where + "seed needs a number";
            continue;
        }
        int first = 0, last = 0;
        std::string file;
        if (key == "map") {
            if (!(words >> first >> file))
                return where + "map needs a level number and a file";
            last = first;
        } else if (key == "pack") {
            int pack = 0;
            std::string span;
            char dash = 0;
            if (!(words >> pack >> span))
                return where + "pack needs its number and its levels (FIRST-LAST)";
            std::istringstream s(span);
            // The span is read as int, char, int: "3-7" gives first 3, dash '-', last 7.
            if (!(s >> first >> dash >> last) || dash != '-' || last < first)
                return where + "levels are given as FIRST-LAST";
        } else
            return where + "unknown line '" + key + "'";
        if (first < 1 || last > 1000)
            return where + "level numbers run from 1";
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string pair;
        while (words >> pair) {
            const auto eq = pair.find('=');
            // A pair must have a key before its '='; an empty value is kept as given.
            if (eq == std::string::npos || eq == 0)
                return where + "'" + pair + "' is not key=value";
            if (!known_key(pair.substr(0, eq)))
                return where + "unknown key '" + pair.substr(0, eq) + "'";
            pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        }
        const int n = last - first + 1;
        for (int i = 0; i < n; ++i) {
            RECIPE& r = levels[first + i];
            // operator[] makes a fresh recipe with number 0, so a nonzero number means an earlier
            // line already claimed this level.
            if (r.number != 0)
                return where + "level " + std::to_string(first + i) + " has a recipe already";
            r.number = first + i;
            r.map = file;
            for (const auto& [k, v] : pairs)
                r.values[k] = resolve(v, i, n);
        }
    }
    int expected = 1;
    // The map yields levels in ascending order, so the first number that skips ahead reports the
    // lowest missing level.
    for (auto& [n, r] : levels) {
        if (n != expected)
            return "level " + std::to_string(expected) + " has no recipe";
        book.levels.push_back(r);
        ++expected;
    }
    return "";
}

}  // namespace levelgen

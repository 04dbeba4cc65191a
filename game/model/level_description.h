// game::gLevel_Description: one level as its file "Levels/level_<N>.xml" in
// the protected pack "xml/Levels" describes it, and the preparation the
// level scene makes before play (special pipes become empty target cells,
// obstacles are turned at random).
//
// Reads through the engine's resource repository; writes (an editing aid
// that the game does not use) to a plain file under the data root. Every
// cell the file names is checked against the grid: one outside is skipped
// and noted, never written; a repeated cell overwrites what it reads, and
// decorations past a bound are skipped with a warning, so a file of
// repeated elements costs no more memory than its grid and that bound. Depends on pugixml, the repository and the pipe
// rules. Knows nothing of drawing or of the field on the screen.
#pragma once

#include "game/model/level_data.h"

#include <string>
#include <vector>

namespace pugi {
class xml_attribute;
class xml_node;
}  // namespace pugi

namespace game {

// Largest field the reader accepts: a bigger one would be a broken file.
inline constexpr int LEVEL_MAX_SIDE = 1000;
inline constexpr int LEVEL_MAX_CELLS = 200000;
// Decorations a level may have: each is kept and drawn, so more than any
// field could show are skipped.
inline constexpr int LEVEL_MAX_DECORATIONS = 10000;
// Lines of problems or warnings one read keeps; the last says more were left.
inline constexpr size_t LEVEL_MAX_MESSAGES = 100;

class gLevel_Description
{
public:
    gLevel_Description() = default;

    gLevel_Data& data() { return level_data; }
    const gLevel_Data& data() const { return level_data; }
    int level_number() const { return level; }

    // Reads level n. False, with an empty grid (both sizes 0), when the file
    // is missing or unreadable or gives no usable size; the level scene then
    // has nothing to index. Whatever the file lacks takes the reader's
    // defaults; what was skipped or could not be read is listed in
    // problems(), what was read in the format's own way in warnings().
    bool load(int n);
    // The same from a parsed document's root element `level` (what load
    // does after taking the document from the repository).
    bool read(int n, const pugi::xml_node& root);
    // What the last read skipped, or read past a number's range, one line
    // each: the level is not the one its file describes.
    const std::vector<std::string>& problems() const { return notes; }
    // What the last read took as the format reads it though its author
    // probably meant otherwise (a number's leading digits, a default star
    // time, money on an empty cell): the level plays as read.
    const std::vector<std::string>& warnings() const { return doubts; }

    // Special pipes become empty cells that remember the pipe as a target.
    void clear_special_pipes();
    // The money of every special cell, whatever it holds.
    int special_money() const;
    // Turns one-cell obstacles 1, 2 and 7 and the 2x2 blocks 4 and 8 by a
    // random number of quarter turns (from the game's random source).
    void randomise_obstacles();
    // Turns the 2x2 obstacle block at angle 0 whose part 0 is (x, y) to the
    // angle. A block that is not whole inside the grid is left as it is;
    // false then.
    bool turn_obstacle_block(int x, int y, int angle);

    // Writes the description as a level file: to path, or by default to
    // "xml/Levels/level_<N>.xml" under the data root. False when it cannot.
    bool save(const std::string& path = "");
    // Level n with every cell of the current grid made new, saved.
    bool save_blank(int n, const std::string& path = "");
    // New sizes, keeping the cells where the mode says: 1 and 2 keep every
    // cell at its place (growing right and down), 0 grows right and at the
    // top, 3 on the left and at the top; shrinking drops the same sides.
    // False, changing nothing, for another mode or an unusable size.
    bool resize_grid(int width, int height, int mode);

    static std::string resource_name(int n);

private:
    void note(const std::string& text) { keep(notes, text); }
    void doubt(const std::string& text) { keep(doubts, text); }
    // A file of many repeated faulty elements would otherwise hold one
    // line per element.
    static void keep(std::vector<std::string>& lines, const std::string& text);
    void read_cell(const pugi::xml_node& node);
    // A whole-number attribute as the format reads it (its leading digits,
    // 0 without any). A text that holds anything else ("1e30", "-inf",
    // "12abc") is a warning; a number past the int range is a problem.
    int whole(const pugi::xml_attribute& attribute, const std::string& where);

    int level = 0;
    gLevel_Data level_data;
    std::vector<std::string> notes;
    std::vector<std::string> doubts;
};

}  // namespace game

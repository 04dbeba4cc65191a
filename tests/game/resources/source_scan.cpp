/*
 * Reads every .h and .cpp file under game/ and framework/ of the repository once, blanks its
 * comments, and answers regex queries over that text. game_sources keeps the files, sorted by
 * relative path, in a static. literals_matching builds the set of all string literal contents from
 * that cache on its first call, then filters it by a whole-match pattern. literal_arguments
 * searches the same files for calls with a literal first argument, while int_constants works on
 * whatever text it is given.
 */
#include "source_scan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace rescheck {

namespace {

// Comments become blanks (line breaks kept), so that a name in a comment
// never counts as one the code asks for; string literals stay whole.
std::string without_comments(const std::string& text)
{
    std::string out = text;
    enum
    {
        CODE,
        STRING,
        CHAR,
        LINE,
        BLOCK
    } state = CODE;
    // A single pass with a small state machine. In STRING and CHAR a backslash skips the next
    // character, so an escaped quote never ends the literal; in LINE and BLOCK the blanking below
    // also catches the opening slash.
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
        case CODE:
            if (c == '"')
                state = STRING;
            else if (c == '\'')
                state = CHAR;
            else if (c == '/' && next == '/')
                state = LINE;
            else if (c == '/' && next == '*')
                state = BLOCK;
            break;
        case STRING:
        case CHAR:
            if (c == '\\')
                ++i;
            else if ((state == STRING && c == '"') || (state == CHAR && c == '\''))
                state = CODE;
            break;
        case LINE:
            if (c == '\n')
                state = CODE;
            break;
        case BLOCK:
            // The closing star and slash are blanked here, because the state is already CODE and
            // the blanking below would leave them.
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = CODE;
                continue;
            }
            break;
        }
        if ((state == LINE || state == BLOCK) && c != '\n')
            out[i] = ' ';
    }
    return out;
}

}  // namespace

std::string source_root()
{
    // Goes three folders up from KIX_TEST_SOURCE_DIR.
    return std::filesystem::path(KIX_TEST_SOURCE_DIR).parent_path().parent_path().parent_path();
}

const std::vector<gSource_File>& game_sources()
{
    // The lambda runs once, on the first call; later calls return the cached vector.
    static const std::vector<gSource_File> files = [] {
        std::vector<gSource_File> read;
        const std::filesystem::path root = source_root();
        for (const char* folder : {"game", "framework"}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
                const std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                    continue;
                // Binary mode keeps the bytes as they are, line endings included.
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                read.push_back({std::filesystem::relative(entry.path(), root).string(), without_comments(text)});
            }
        }
        // Sorting by path makes the order independent of the directory iteration order.
        std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        return read;
    }();
    return files;
}

std::set<std::string> literals_matching(const std::string& pattern)
{
    // Every literal of the sources, gathered once.
    static const std::set<std::string> literals = [] {
        // Group 1 is the content between the quotes, with escapes left as written, so "a\"b"
        // yields a\"b.
        const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        std::set<std::string> all;
        for (const gSource_File& file : game_sources())
            for (std::sregex_iterator it(file.text.begin(), file.text.end(), literal), end; it != end; ++it)
                all.insert((*it)[1]);
        return all;
    }();
    // regex_match needs the whole literal: "sound_.*" matches sound_gui_window but not my_sound.
    const std::regex wanted(pattern);
    std::set<std::string> found;
    for (const std::string& text : literals)
        if (std::regex_match(text, wanted))
            found.insert(text);
    return found;
}

std::vector<gCalled_Name> literal_arguments(const std::vector<std::string>& functions)
{
    std::string names;
    for (const std::string& f : functions)
        names += (names.empty() ? "" : "|") + f;
    // The names are joined unescaped, so each one acts as a pattern. For
    // hud_window<game::HUD_PANEL_MONEY>("HUD_MONEY"), group 1 is HUD_PANEL_MONEY, group 2 is
    // HUD_MONEY, and group 3 matches only when a + follows the literal.
    const std::regex call("\\b(?:" + names + R"re()(?:<(?:\w+::)*(\w+)>)?\(\s*L?"([^"\\\n]*)"\s*(\+)?)re");
    std::vector<gCalled_Name> found;
    for (const gSource_File& file : game_sources())
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), call), end; it != end; ++it)
            found.push_back({(*it)[2], (*it)[3].matched, file.path, (*it)[1]});
    return found;
}

std::map<std::string, int> int_constants(const std::string& text)
{
    // "LIMIT = -3;" gives LIMIT → -3, while hex values and expressions do not match.
    const std::regex definition(R"re(\b([A-Za-z_]\w*)\s*=\s*(-?\d+)\s*[,;}])re");
    std::map<std::string, int> found;
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
        found.emplace((*it)[1], std::stoi((*it)[2]));
    return found;
}

}  // namespace rescheck

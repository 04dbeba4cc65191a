// Art list parsing: whitespace-separated fields, '#' comments.
#include "tools/artgen/art_list.h"

#include "tools/common/text_file.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>

namespace artgen {

namespace {

// "-" gives 0 x 0, the SVG's own size. Otherwise the text is split at its first 'x'. Each part
// must be read in full as a number from 1 to 8192. "64x32" gives 64 and 32, while "64x", "64x32px"
// and "-5x3" fail.
bool parse_size(const std::string& text, int& w, int& h)
{
    if (text == "-") {
        w = h = 0;
        return true;
    }
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* b = text.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + text.size(), h);
    return e1 == std::errc{} && e2 == std::errc{} && p1 == b + x && p2 == b + text.size() && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

// Absolute paths, and any path when there is no base folder, are only normalised. Others are
// joined onto base_dir first. lexically_normal folds "a/../b" without looking at the disk.
std::string resolve(const std::string& base_dir, const std::string& rel)
{
    const std::filesystem::path p(rel);
    if (p.is_absolute() || base_dir.empty())
        return p.lexically_normal().string();
    return (std::filesystem::path(base_dir) / p).lexically_normal().string();
}

}  // namespace

bool parse_art_list(const std::string& text, const std::string& base_dir, std::vector<ArtEntry>& entries,
                    std::string& error)
{
    std::istringstream in(text);
    std::string raw;
    // Names seen in this call, to catch a name given twice.
    std::set<std::string> names;
    int line_no = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        // The comment is cut off before the line is split into fields, so a '#' anywhere on the
        // line, even inside a path, ends it.
        const auto hash = raw.find('#');
        if (hash != std::string::npos)
            raw.erase(hash);
        std::istringstream fields(raw);
        std::vector<std::string> tokens;
        for (std::string t; fields >> t;)
            tokens.push_back(t);
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the file.
        if (tokens.empty())
            continue;
        const std::string where = "line " + std::to_string(line_no) + ": ";
        if (tokens.size() < 3) {
            error = where + "expected: name WxH source [arguments]";
            return false;
        }
        ArtEntry e;
        e.name = tokens[0];
        e.line = line_no;
        if (!parse_size(tokens[1], e.width, e.height)) {
            error = where + "bad size '" + tokens[1] + "' (WxH or -)";
            return false;
        }
        // A field read by >> is never empty, so [0] is safe to read. A size of "-" leaves width 0,
        // which a painter cannot use.
        if (tokens[2][0] == '@') {
            e.painter = tokens[2].substr(1);
            if (e.painter.empty() || (e.width == 0)) {
                error = where + "a painter needs a name and a size";
                return false;
            }
            e.args.assign(tokens.begin() + 3, tokens.end());
        } else {
            e.svg_path = resolve(base_dir, tokens[2]);
            for (size_t i = 3; i < tokens.size(); ++i) {
                // Only "style=" followed by a non-empty path is accepted. Any other extra field
                // fails the line.
                if (tokens[i].rfind("style=", 0) == 0 && tokens[i].size() > 6) {
                    e.style_paths.push_back(resolve(base_dir, tokens[i].substr(6)));
                } else {
                    error = where + "unknown SVG argument '" + tokens[i] + "'";
                    return false;
                }
            }
        }
        // The name is checked after the rest of the line, and the error points at the second use.
        // Entries from earlier lines stay in the vector when parsing fails.
        if (!names.insert(e.name).second) {
            error = where + "name '" + e.name + "' given twice";
            return false;
        }
        entries.push_back(std::move(e));
    }
    return true;
}

bool read_art_list(const std::string& path, std::vector<ArtEntry>& entries, std::string& error)
{
    std::string text;
    if (!tools::read_text_file(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    // Relative SVG and style paths resolve from the list's own folder. Errors come out as "path:
    // line N: ...".
    const std::string base = std::filesystem::path(path).parent_path().string();
    if (!parse_art_list(text, base, entries, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace artgen

// The art list: which picture each name is made from. One picture a line:
//
//   name  WxH  source  [arguments...]      # comment
//
// The source is an SVG file (relative to the list's folder) rendered to
// WxH pixels ("-" for the file's own size; an optional argument
// "style=file.css" adds a stylesheet, so one drawing can serve several
// looks; several are applied in order), or "@painter" followed by the painter's arguments, a picture
// computed by a procedural drawing (see painters.h). Blank lines and text
// after '#' are ignored. Parsing checks the form only; it opens no file.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ArtEntry
{
    std::string name;
    int width = 0;  // 0 with height 0: the SVG's own size
    int height = 0;
    std::string svg_path;                  // absolute or list-relative path resolved; empty for a painter
    std::vector<std::string> style_paths;  // stylesheets of an SVG, applied in order
    std::string painter;                   // painter name without '@'; empty for an SVG
    std::vector<std::string> args;
    int line = 0;
};

// Reads the list text. base_dir resolves the relative SVG and style paths.
// Fails with a message naming the line on a malformed line or a repeated name.
bool parse_art_list(const std::string& text, const std::string& base_dir, std::vector<ArtEntry>& entries,
                    std::string& error);

bool read_art_list(const std::string& path, std::vector<ArtEntry>& entries, std::string& error);

}  // namespace artgen

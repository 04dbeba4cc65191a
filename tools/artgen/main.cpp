// Command line of the art maker.
//
//   artgen atlas --list LIST --png OUT.png --xml OUT.xml [--max-side N] [--gutter G]
//       renders every entry of the list and packs them into one atlas page
//       with its XML description (ids are the list's names);
//   artgen pngs --list LIST --out-dir DIR
//       renders every entry of the list to DIR/<name> as a plain PNG;
//   artgen png --svg FILE.svg --out OUT.png [--size WxH] [--style FILE.css]
//       renders one SVG to a plain PNG.
#include "tools/artgen/art_list.h"
#include "tools/artgen/atlas.h"
#include "tools/artgen/painters.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Prints the usage text to stderr; every caller then returns 2, which sets usage errors apart from
// the 1 that fail returns.
void usage()
{
    std::fputs("usage: artgen atlas --list LIST --png OUT.png --xml OUT.xml [--max-side N] [--gutter G]\n"
               "       artgen pngs --list LIST --out-dir DIR\n"
               "       artgen png --svg FILE.svg --out OUT.png [--size WxH] [--style FILE.css]\n"
               "A list has one picture a line: name WxH source [arguments]; the source is an\n"
               "SVG file (relative to the list) or @painter (computed pictures: @pipe, @explosion).\n",
               stderr);
}

// Accepts only a whole decimal integer: "12" gives 12, but "12px" fails because the parse must
// reach the end, and an empty text fails too.
bool to_int(const std::string& text, int& value)
{
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && p == text.data() + text.size();
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return 1;
}

// A bare file name has an empty parent, so nothing is created and the result is true; existing
// folders leave ec clear as well.
bool make_parent(const std::string& path)
{
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool render_list(const std::string& list, std::vector<artgen::NamedPicture>& out, std::string& error)
{
    std::vector<artgen::ArtEntry> entries;
    if (!artgen::read_art_list(list, entries, error))
        return false;
    for (const auto& e : entries) {
        artgen::NamedPicture p{e.name, {}};
        if (!artgen::render_entry(e, p.picture, error)) {
            error = list + " line " + std::to_string(e.line) + " (" + e.name + "): " + error;
            return false;
        }
        out.push_back(std::move(p));
    }
    return true;
}

// The map is taken by non-const reference because operator[] inserts an empty value for each
// absent key, so a missing required option reads as empty.
int run_atlas(std::map<std::string, std::string>& opt)
{
    int max_side = 4096, gutter = 2;
    if ((opt.count("--max-side") && !to_int(opt["--max-side"], max_side)) ||
        (opt.count("--gutter") && !to_int(opt["--gutter"], gutter)) || gutter < 0 || opt["--list"].empty() ||
        opt["--png"].empty() || opt["--xml"].empty()) {
        usage();
        return 2;
    }
    std::string error;
    std::vector<artgen::NamedPicture> pictures;
    if (!render_list(opt["--list"], pictures, error))
        return fail(error);
    artgen::Atlas atlas;
    if (!artgen::build_atlas(pictures, max_side, gutter, atlas, error))
        return fail(opt["--list"] + ": " + error);
    // Both output folders are made before anything is written, so a folder failure leaves no
    // half-written output.
    if (!make_parent(opt["--png"]) || !make_parent(opt["--xml"]))
        return fail("cannot make the output folders");
    if (!artgen::write_png(atlas.page, opt["--png"], error))
        return fail(error);
    // Checking the stream only after writing catches both a file that would not open and a write
    // that failed.
    std::ofstream xml(opt["--xml"], std::ios::binary);
    xml << artgen::atlas_xml(pictures, atlas);
    if (!xml)
        return fail("cannot write " + opt["--xml"]);
    return 0;
}

int run_pngs(std::map<std::string, std::string>& opt)
{
    if (opt["--list"].empty() || opt["--out-dir"].empty()) {
        usage();
        return 2;
    }
    std::string error;
    std::vector<artgen::NamedPicture> pictures;
    if (!render_list(opt["--list"], pictures, error))
        return fail(error);
    for (const auto& p : pictures) {
        // A name that holds slashes lands in a subfolder under the output folder, which
        // make_parent creates.
        const std::string path = (std::filesystem::path(opt["--out-dir"]) / p.id).string();
        // make_parent sets no error text, so empty error text is reported as the folder step
        // failing.
        if (!make_parent(path) || !artgen::write_png(p.picture, path, error))
            return fail(error.empty() ? "cannot make the folder of " + path : error);
    }
    return 0;
}

int run_png(std::map<std::string, std::string>& opt)
{
    if (opt["--svg"].empty() || opt["--out"].empty()) {
        usage();
        return 2;
    }
    artgen::ArtEntry entry;
    // The output path serves as the entry name.
    entry.name = opt["--out"];
    if (opt.count("--size")) {
        std::vector<artgen::ArtEntry> parsed;
        std::string error;
        // Reuses the list parser on a made-up one-line list, so "--size 64x32" is parsed as "x
        // 64x32 y.svg" and only its width and height are kept; without --size they stay at the
        // ArtEntry defaults.
        if (!artgen::parse_art_list("x " + opt["--size"] + " y.svg", "", parsed, error) || parsed.size() != 1)
            return fail("bad --size " + opt["--size"]);
        entry.width = parsed[0].width;
        entry.height = parsed[0].height;
    }
    entry.svg_path = opt["--svg"];
    if (!opt["--style"].empty())
        entry.style_paths.push_back(opt["--style"]);
    artgen::Picture picture;
    std::string error;
    if (!artgen::render_entry(entry, picture, error))
        return fail(error);
    if (!make_parent(opt["--out"]) || !artgen::write_png(picture, opt["--out"], error))
        return fail(error.empty() ? "cannot make the folder of " + opt["--out"] : error);
    return 0;
}

}  // namespace

// Exits with 2 for usage errors, 1 for failures and 0 on success.
int main(int argc, char** argv)
{
    if (argc < 2) {
        usage();
        return 2;
    }
    const std::string mode = argv[1];
    std::map<std::string, std::string> opt;
    // Every argument after the mode must be a "--" key followed by its value; a repeated key keeps
    // its last value, and keys no mode reads are stored without complaint.
    for (int i = 2; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) {
            std::fprintf(stderr, "artgen: %s needs a value\n", key.c_str());
            usage();
            return 2;
        }
        opt[key] = argv[++i];
    }
    if (mode == "atlas")
        return run_atlas(opt);
    if (mode == "pngs")
        return run_pngs(opt);
    if (mode == "png")
        return run_png(opt);
    usage();
    return 2;
}

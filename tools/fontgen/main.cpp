// Command line of the font maker: parses options and writes <out>.xml and
// <out>.png. All the work is in fontgen_lib.
#include "tools/fontgen/fontgen_lib.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void usage()
{
    // Printed to stderr, for help and for every usage error alike.
    std::fputs("usage: fontgen --out STEM [--font FILE.ttf] [--size PX] [--outline PX]\n"
               "               [--fill AARRGGBB] [--fill-bottom AARRGGBB] [--outline-color AARRGGBB]\n"
               "               [--spacing PX] [--chars UTF8-TEXT]\n"
               "Writes STEM.xml (bitmap-font description) and STEM.png (glyph page) covering\n"
               "Latin-1 plus the given characters. --fill-bottom makes a vertical gradient.\n",
               stderr);
}

// from_chars must consume the whole text, so an empty value, "20px", leading spaces and values
// outside int are all rejected.
bool to_int(const char* text, int& value)
{
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, value);
    return ec == std::errc{} && p == end;
}

}  // namespace

int main(int argc, char** argv)
{
    fontgen::Options options;
    std::string out;
    bool bottom_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        // Every option except help takes the next argument as its value, so a trailing option is a
        // usage error (exit 2).
        if (i + 1 >= argc) {
            std::fprintf(stderr, "fontgen: %s needs a value\n", arg.c_str());
            usage();
            return 2;
        }
        // Advances past the value so the loop resumes at the next option.
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--out")
            out = value;
        else if (arg == "--font")
            options.font_path = value;
        else if (arg == "--size")
            ok = to_int(value, options.pixel_size);
        else if (arg == "--outline")
            ok = to_int(value, options.outline);
        else if (arg == "--spacing")
            ok = to_int(value, options.spacing);
        else if (arg == "--fill")
            ok = fontgen::parse_color(value, options.fill_top);
        else if (arg == "--fill-bottom")
            ok = bottom_given = fontgen::parse_color(value, options.fill_bottom);
        else if (arg == "--outline-color")
            ok = fontgen::parse_color(value, options.outline_color);
        else if (arg == "--chars")
            ok = fontgen::decode_utf8(value, options.extra_codes);
        else {
            std::fprintf(stderr, "fontgen: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
        // A value that fails to parse exits with 2 without printing the usage text.
        if (!ok) {
            std::fprintf(stderr, "fontgen: bad value for %s: %s\n", arg.c_str(), value);
            return 2;
        }
    }
    // --out is the only required option, since it names both output files.
    if (out.empty()) {
        usage();
        return 2;
    }
    // Done after the loop so a --fill given after the other options still applies. Without
    // --fill-bottom, the bottom colour equals the top and the fill is plain.
    if (!bottom_given)
        options.fill_bottom = options.fill_top;
    std::string error;
    // Failures in generating or writing the font exit with 1, while command-line errors exit with
    // 2.
    if (!fontgen::write_font(options, out, error)) {
        std::fprintf(stderr, "fontgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

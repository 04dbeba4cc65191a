// What the examples share: where their font is and how they read a file.
// The font is made by the font maker at build time (KIX_EXAMPLE_FONT_STEM);
// KIX_EXAMPLE_FONT=STEM in the environment picks another one.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace example {

// The path of the font's description and page without ".xml" / ".png";
// null when there is none.
inline const char* font_stem()
{
    if (const char* stem = std::getenv("KIX_EXAMPLE_FONT"))
        return stem;
#ifdef KIX_EXAMPLE_FONT_STEM
    return KIX_EXAMPLE_FONT_STEM;
#else
    return nullptr;
#endif
}

// The whole file, or nothing when it cannot be read.
inline std::vector<char> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace example

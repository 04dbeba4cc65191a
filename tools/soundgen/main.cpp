// soundgen: synthesises the game's sound effects and music from recipes.
//
//   soundgen RECIPE.txt OUT.ogg
//   soundgen --dir RECIPE_FOLDER OUT_FOLDER     (every *.txt to a *.ogg)
#include "tools/common/text_file.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundgen/recipe.h"
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads, parses, renders and encodes in that order, printing a message that names the file and
// returning false at the first failure; the output file is opened only after encoding succeeds, so
// a bad recipe leaves no file behind.
bool make_sound(const fs::path& recipe_path, const fs::path& out_path)
{
    std::string text;
    if (!tools::read_text_file(recipe_path, text)) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", recipe_path.c_str());
        return false;
    }
    soundgen::RECIPE recipe;
    std::string error;
    if (!soundgen::parse_recipe(text, recipe, error)) {
        std::fprintf(stderr, "soundgen: %s: %s\n", recipe_path.c_str(), error.c_str());
        return false;
    }
    std::vector<unsigned char> ogg;
    if (!soundgen::encode_ogg(soundgen::render(recipe), recipe.channels, recipe.rate, recipe.quality, ogg)) {
        std::fprintf(stderr, "soundgen: cannot encode %s\n", recipe_path.c_str());
        return false;
    }
    // Truncating replaces any earlier output in full, even when the new file is shorter.
    std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    out.close();
    // Checked after close(), because a failed flush on close also sets the stream's fail state and
    // would be missed by a check made before it.
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", out_path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly two arguments where the first is not "--dir" is single mode; "--dir X" alone falls
    // through to the usage message.
    if (argc == 3 && std::string(argv[1]) != "--dir")
        return make_sound(argv[1], argv[2]) ? 0 : 1;
    if (argc != 4 || std::string(argv[1]) != "--dir") {
        std::fputs("usage: soundgen RECIPE.txt OUT.ogg | soundgen --dir RECIPES OUT_FOLDER\n", stderr);
        return 2;
    }
    std::error_code ec;
    fs::create_directories(argv[3], ec);
    std::vector<fs::path> recipes;
    for (const auto& entry : fs::directory_iterator(argv[2], ec))
        if (entry.path().extension() == ".txt")
            recipes.push_back(entry.path());
    // A folder that cannot be listed and a folder with no .txt files both end here, before any
    // sound is made.
    if (ec || recipes.empty()) {
        std::fprintf(stderr, "soundgen: no recipes in %s\n", argv[2]);
        return 1;
    }
    // Directory order is unspecified, so sorting makes the recipes run and report in name order on
    // every run.
    std::sort(recipes.begin(), recipes.end());
    bool ok = true;
    for (const fs::path& recipe : recipes)
        ok = make_sound(recipe, fs::path(argv[3]) / recipe.stem().concat(".ogg")) && ok;
    return ok ? 0 : 1;
}

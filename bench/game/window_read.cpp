// Reading a window description whose controls are repeated until there are
// 100,000 (the options window, about 7 MB of XML): the time pugixml takes
// to parse the text, and the time the game's window factory takes to make
// the window from the parsed document (a window keeps at most 1024
// controls). Prints both, and the factory's share, for telling a slow read
// apart from a slow parse.
//
//   build/bench/game/bench_window_read [FILE [CONTROLS]]
//
// FILE is a description of the generated "xml/Windows" folder (options.xml
// by default), CONTROLS the number of controls (100000 by default).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/window.h"
#include "game/screens/game_window_factory.h"

namespace {

double ms_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string file = argc > 1 ? argv[1] : "options.xml";
    const long controls = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
    const std::string path = std::string(KIX_BUILD_DIR) + "/Resources/xml/Windows/" + file;
    pugi::xml_document original;
    if (!original.load_file(path.c_str())) {
        std::fprintf(stderr, "bench_window_read: cannot read %s\n", path.c_str());
        return 1;
    }
    pugi::xml_node gui = original.document_element().child("GUI");
    const std::vector<pugi::xml_node> own(gui.children().begin(), gui.children().end());
    if (own.empty()) {
        std::fprintf(stderr, "bench_window_read: %s has no controls\n", path.c_str());
        return 1;
    }
    for (long made = static_cast<long>(own.size()); made < controls;)
        for (const pugi::xml_node& control : own) {
            gui.append_copy(control);
            ++made;
        }
    std::ostringstream text;
    original.save(text);
    const std::string bytes = text.str();

    auto start = std::chrono::steady_clock::now();
    pugi::xml_document parsed;
    if (!parsed.load_buffer(bytes.data(), bytes.size())) {
        std::fprintf(stderr, "bench_window_read: the grown description does not parse\n");
        return 1;
    }
    const double parse_ms = ms_since(start);

    start = std::chrono::steady_clock::now();
    std::unique_ptr<KIX_GF::G_WINDOW> window(game::create_game_window(&parsed));
    const double make_ms = ms_since(start);

    std::printf("%s with %ld controls (%.1f MB): parse %.1f ms, window made in %.1f ms (%s); the parse is %.1f%% "
                "of the read\n",
                file.c_str(), controls, static_cast<double>(bytes.size()) / 1e6, parse_ms, make_ms,
                window ? "made" : "refused", 100.0 * parse_ms / (parse_ms + make_ms));
    return 0;
}

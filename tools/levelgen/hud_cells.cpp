#include "hud_cells.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

constexpr int CELL = 50;
constexpr int SCREEN_HEIGHT = 768;
constexpr int PLAY_BOTTOM = 650;  // the bottom panel lies below
constexpr int LABEL_DIGITS = 4;   // the money counter's room

// A resource name ("xml/Game hud_pause.xml": a pack, one blank, an entry)
// as a file of the data root, whose packs are folders here.
std::filesystem::path resource_file(const std::filesystem::path& root, const std::string& name)
{
    const size_t blank = name.find(' ');
    if (blank == std::string::npos)
        return root / name;
    return root / name.substr(0, blank) / name.substr(blank + 1);
}

// Width and height from a PNG's header; false when it is not one.
bool png_size(const std::filesystem::path& file, double& width, double& height)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(SIGNATURE, SIGNATURE + 8, head) || std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return false;
    auto word = [&](int at) {
        return double((unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) | (unsigned(head[at + 2]) << 8) |
                      unsigned(head[at + 3]));
    };
    width = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

std::vector<double> numbers(const char* text)
{
    std::vector<double> out;
    std::istringstream in(text ? text : "");
    for (double v; in >> v;)
        out.push_back(v);
    return out;
}

struct PLACE
{
    double x = 0, y = 0, scale_x = 1, scale_y = 1;
};

class READER
{
public:
    explicit READER(std::filesystem::path r) : root(std::move(r)) {}

    std::string window(const std::string& name, HUD_LAYOUT& out)
    {
        pugi::xml_document doc;
        const std::filesystem::path file = resource_file(root, name);
        if (!doc.load_file(file.c_str()))
            return "cannot read " + file.string();
        const pugi::xml_node w = doc.child("window");
        const std::string type = w.attribute("_type").value();
        // A passing pop-up, the tutorial's card (it moves with its steps) and
        // the shelf behind the bottom panel's controls.
        if (type == "HUD_PANEL_TROPHY" || type == "HUD_PANEL_TUTORIAL" || type == "HUD_INTERFACE_BOTTOM_PANEL")
            return "";
        const std::vector<double> at = numbers(w.attribute("_position").value());
        if (at.size() < 2)
            return file.string() + ": no _position";
        const bool pixels = std::string(w.attribute("_typePos").value()) == "POS_IN_PIX";
        for (int screen : {1024, 1366}) {
            const PLACE origin{pixels ? at[0] : at[0] * screen, pixels ? at[1] : at[1] * SCREEN_HEIGHT};
            for (pugi::xml_node c : w.child("GUI").children())
                if (std::string why = control(c, origin, screen, type, w.attribute("_name").value(), out.boxes[screen]);
                    !why.empty())
                    return file.string() + ": " + why;
        }
        return "";
    }

private:
    std::filesystem::path root;

    std::string control(pugi::xml_node c, PLACE parent, int screen, const std::string& type, const std::string& window,
                        std::vector<HUD_BOX>& out)
    {
        if (c.attribute("VISIBLE") && c.attribute("VISIBLE").as_int(1) == 0)
            return "";
        // The gauge's fills and needle turn about the dial's centre and are
        // clipped inside it: the dial is the gauge's box.
        if (type == "HUD_PANEL_WATER_INDICATOR" && c.attribute("ID").as_int() != 1)
            return "";
        PLACE p = parent;
        const std::string wide = "TRANSFORM_" + std::to_string(screen);
        const pugi::xml_node transform = c.child(wide.c_str()) ? c.child(wide.c_str()) : c.child("TRANSFORM");
        if (const std::vector<double> t = numbers(transform.child_value()); t.size() >= 12) {
            p.x += t[0] * parent.scale_x;
            p.y += t[1] * parent.scale_y;
            p.scale_x *= t[9];
            p.scale_y *= t[10];
        } else if (const std::vector<double> pos = numbers(c.child_value("POSITION")); pos.size() >= 2) {
            p.x += pos[0] * parent.scale_x;
            p.y += pos[1] * parent.scale_y;
        }
        const std::string kind = c.name();
        double w = 0, h = 0;
        int anchor = 0;  // centred
        if (kind == "IMAGE" || kind == "BUTTON5") {
            const std::filesystem::path picture = resource_file(root, c.attribute("TEXTURE").value());
            if (!png_size(picture, w, h))
                return "cannot read the picture " + picture.string();
            if (kind == "BUTTON5")
                w /= 5;  // five states side by side
        } else if (kind == "WLABEL") {
            if (std::string why = label_size(c.attribute("FONT").value(), w, h); !why.empty())
                return why;
            anchor = c.attribute("HOT_SPOT").as_int(0);
        }
        if (w > 0 && h > 0) {
            w *= p.scale_x;
            h *= p.scale_y;
            // Anchors: 0 centre, 1-4 the corners (top left, top right,
            // bottom left, bottom right), 5-8 the edges' middles (top,
            // bottom, left, right).
            const double fx[] = {0.5, 0, 1, 0, 1, 0.5, 0.5, 0, 1};
            const double fy[] = {0.5, 0, 0, 1, 1, 0, 1, 0.5, 0.5};
            const int a = anchor >= 0 && anchor <= 8 ? anchor : 0;
            const double left = p.x - fx[a] * w, top = p.y - fy[a] * h;
            out.push_back({window, left, top, left + w, top + h});
        }
        for (pugi::xml_node child : c.child("CONTEXT").children())
            if (std::string why = control(child, p, screen, type, window, out); !why.empty())
                return why;
        return "";
    }

    // Room for four digits of the font: its widest digit, its line height.
    std::string label_size(const std::string& font, double& w, double& h)
    {
        pugi::xml_document doc;
        const std::filesystem::path file = resource_file(root, font);
        if (!doc.load_file(file.c_str()))
            return "cannot read the font " + file.string();
        const pugi::xml_node f = doc.child("font");
        h = f.child("common").attribute("lineHeight").as_double();
        double digit = 0;
        for (pugi::xml_node ch : f.child("chars").children("char"))
            if (const int id = ch.attribute("id").as_int(); id >= '0' && id <= '9')
                digit = std::max(digit, ch.attribute("xadvance").as_double());
        w = LABEL_DIGITS * digit;
        return h > 0 && w > 0 ? "" : file.string() + ": no digits";
    }
};

// Boxes that only touch (a shared edge, or a pixel of rounding) do not
// cover each other.
constexpr double SLACK = 1.0;

// Whether a span [lo, lo + CELL] moved by any offset in [from, to] comes
// over [a, b].
bool sweeps_over(double lo, double from, double to, double a, double b)
{
    return lo + from < b - SLACK && a < lo + to + CELL - SLACK;
}

// The field's top-left corner on the screen: x and y each from .. to, over
// every view from the first screen to the last, as the game lays the field
// out, and as far as its follow scroll can move past the first screen (it
// brings the open end furthest back to 550 pixels down on an upward field,
// to a fifth of the width on a sideways one).
struct REACH
{
    double x_from, x_to, y_from, y_to;
};

REACH reach(int screen, int width, int height, int scrolling)
{
    const int pw = CELL * width, ph = CELL * height;
    if (scrolling == 0 || scrolling == 2) {
        const double x = screen / 2 - pw / 2;
        double first = 610 - ph, last = ph <= 750 ? first : 0;
        if (scrolling == 2) {
            first = 0;
            last = ph <= 750 ? 0 : 750 - ph;
        }
        // The bottom row's centre from 585 up to 550, or the top row's from
        // 25 down to 150.
        const double back = scrolling == 0 ? 550 - (610 - CELL / 2) : 150 - CELL / 2;
        return {x, x, std::min({first, last, first + back}), std::max({first, last, first + back})};
    }
    const double y = SCREEN_HEIGHT / 2 - ph / 2 - (SCREEN_HEIGHT - PLAY_BOTTOM) / 2;
    const double first = scrolling == 1 ? 0 : screen - pw;
    const double last = scrolling == 1 ? (pw <= screen ? 0 : screen - pw) : (pw <= screen ? screen - pw : 0);
    // The first column's centre from 25 to a fifth of the width, or the
    // last one's from the right edge to four fifths.
    const double back = scrolling == 1 ? 0.2 * screen - CELL / 2 : 0.8 * screen - (screen - CELL / 2);
    return {std::min({first, last, first + back}), std::max({first, last, first + back}), y, y};
}

}  // namespace

std::string read_hud_layout(const std::filesystem::path& data_root, HUD_LAYOUT& out)
{
    out.boxes.clear();
    READER reader(data_root);
    pugi::xml_document doc;
    const std::filesystem::path file = resource_file(data_root, "xml/Game HUDwindows.xml");
    if (!doc.load_file(file.c_str()))
        return "cannot read " + file.string();
    for (pugi::xml_node w : doc.child("windows").children("window"))
        if (std::string why = reader.window(w.attribute("file").value(), out); !why.empty())
            return why;
    return "";
}

std::vector<bool> hud_cells(int width, int height, int scrolling, const HUD_LAYOUT& hud)
{
    std::vector<bool> covered(static_cast<size_t>(width * height), false);
    for (const auto& [screen, boxes] : hud.boxes) {
        const REACH r = reach(screen, width, height, scrolling);
        for (const HUD_BOX& box : boxes) {
            // Only what stands over the field above the bottom panel.
            if (box.top >= PLAY_BOTTOM - SLACK)
                continue;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (sweeps_over(CELL * x, r.x_from, r.x_to, box.left, box.right) &&
                        sweeps_over(CELL * y, r.y_from, r.y_to, box.top, box.bottom))
                        covered[static_cast<size_t>(y * width + x)] = true;
        }
    }
    return covered;
}

}  // namespace levelgen

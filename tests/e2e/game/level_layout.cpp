// The level screen's boxes; see level_layout.h.
#include "e2e/game/level_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"

namespace e2e {

namespace {

// Measures where the level screen's parts are drawn, as screen rectangles, and turns overlaps and
// parts off the screen into fault text for end-to-end tests. field_boxes takes the start, final
// and pump cells and the starting pipe's collar from the field, while window_boxes unites the
// drawn quads of the visible controls in each open window. needed_cell_boxes lists the cells the
// player must see; covered_cell_list and layout_faults test these sets against each other, and
// belt_faults tests the tape's pieces against the belt picture. Each check gives an empty result
// when nothing is wrong, else faults each ended by "; ". CELL is a cell's side in pixels.
constexpr float CELL = 50.0f;
constexpr float PLAY_BOTTOM = 650.0f;  // the bottom panel lies below

// A CELL-sided square round the cell's centre: a centre of (100,200) gives [75,175 .. 125,225].
Screen_Box cell_box(const std::string& name, const game::gField& field, int x, int y)
{
    const auto [cx, cy] = field.cell_centre(x, y);
    return {name, cx - CELL / 2, cy - CELL / 2, cx + CELL / 2, cy + CELL / 2};
}

// Unites part into box; while first is true the part replaces whatever box held, so its starting
// values never widen the union, and a caller whose flag is still true knows nothing was added.
void grow(Screen_Box& box, const Screen_Box& part, bool& first)
{
    if (first) {
        box.left = part.left;
        box.top = part.top;
        box.right = part.right;
        box.bottom = part.bottom;
        first = false;
        return;
    }
    box.left = std::min(box.left, part.left);
    box.top = std::min(box.top, part.top);
    box.right = std::max(box.right, part.right);
    box.bottom = std::max(box.bottom, part.bottom);
}

// The quad of a picture where it is drawn: its corners less the pivot (the
// anchor)
// scaled and moved by its transform with the parents'. Turned pictures (the
// gauge's needle) are left out: their dial holds them.
bool mesh_box(const KIX::KC_MESH* mesh, Screen_Box& out)
{
    // Without a quad or a transform there is nothing to place, and the box is reported missing.
    if (!mesh || !mesh->quad || !mesh->transform)
        return false;
    const KIX::KS_TRANSFORM3 w = mesh->transform->world();
    if (std::fabs(w.rotation.z) > 1e-4f)
        return false;
    // The first corner overwrites whatever out held before.
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        // A corner at x 0 with pivot 32, scale 2 and position 100 lands at 100 + (0 - 32) * 2 =
        // 36.
        const float x = w.pos.x + (mesh->quad[i].position.x - w.pivot.x) * w.scale.x;
        const float y = w.pos.y + (mesh->quad[i].position.y - w.pivot.y) * w.scale.y;
        grow(out, {"", x, y, x, y}, first);
    }
    // A quad of no width or height counts as no box.
    return out.right > out.left && out.bottom > out.top;
}

// The gauge's fills and needle turn and are clipped inside its dial: the
// dial (image 1) is the gauge's box.
bool inside_the_dial(const std::string& window, KIX::KC_GUI_OBJECT* control)
{
    // The window's root has no parent and is still walked; every other control but image 1 is
    // skipped, and with it all its children.
    return window == "HUD_WATER_INDICATOR" && control->get_id() != 1 && control->parent;
}

void add_control(const std::string& window, KIX::KC_GUI_OBJECT* control, Screen_Box& box, bool& first)
{
    // An invisible control hides its whole subtree, since the return comes before the children are
    // walked.
    if (!control || !control->visible || inside_the_dial(window, control))
        return;
    Screen_Box part;
    const KIX::KC_MESH* mesh = nullptr;
    // Only images and buttons give a picture; other controls count only through their children.
    if (auto* image = dynamic_cast<KIX::KC_GUI_IMAGE*>(control))
        mesh = image->sprite;
    else if (auto* button = dynamic_cast<KIX::KC_GUI_BUTTON5*>(control))
        mesh = button->sprite;
    if (mesh && mesh_box(mesh, part))
        grow(box, part, first);
    for (KIX::KC_GUI_OBJECT* child : control->children)
        add_control(window, child, box, first);
}

bool left_out(const std::string& name)
{
    // These windows never get a box, so they are neither tested for overlaps nor for being whole
    // on the screen.
    return name == "HUD_BOTTOM_PANEL" || name == "HUD_TUTORIAL" || name == "HUD_WATER_INSCRIPTION" ||
           name == "HUD_TROPHY";
}

}  // namespace

std::string Screen_Box::text() const
{
    char line[160];
    // The text is cut at 159 characters, and coordinates are rounded to whole pixels.
    std::snprintf(line, sizeof line, "%s [%.0f,%.0f .. %.0f,%.0f]", name.c_str(), left, top, right, bottom);
    return line;
}

std::vector<Screen_Box> field_boxes(game::CScene_Level& scene)
{
    std::vector<Screen_Box> out;
    game::gField* field = scene.get_field();
    // No field or no level data gives an empty list.
    if (!field || !field->level_data())
        return out;
    const game::gLevel_Data& data = *field->level_data();
    const auto start = field->start_cell();
    if (data.inside(start.first, start.second))
        out.push_back(cell_box("start", *field, start.first, start.second));
    const auto final_cell = field->final_cell();
    if (data.inside(final_cell.first, final_cell.second)) {
        const Screen_Box f = cell_box("final", *field, final_cell.first, final_cell.second);
        const float cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
        const float width = static_cast<float>(game::g_screen_width);
        // The final cell is kept only when its centre lies across the screen's width and above the
        // bottom panel; the start cell has no such test.
        if (cx >= 0.0f && cx <= width && cy >= 0.0f && cy <= PLAY_BOTTOM)
            out.push_back(f);
    }
    // All PIPE_EQUIPMENT_14 cells share one box, the union of their cells; with none the pump is
    // left out.
    Screen_Box pump{"pump"};
    bool first = true;
    for (int x = 0; x < data.fieldWidth; ++x)
        for (int y = 0; y < data.fieldHeight; ++y) {
            const game::gLevel_Cell* cell = data.cell(x, y);
            if (cell && cell->contentType == game::CONTENT_PIPE && cell->pipeType == game::PIPE_EQUIPMENT_14)
                grow(pump, cell_box("pump", *field, x, y), first);
        }
    if (!first)
        out.push_back(pump);
    // The collar round the starting pipe as drawn, wider than its cell or
    // not, turned or not.
    if (const KIX::KC_MESH* gutter = field->gutter(); gutter && data.inside(start.first, start.second)) {
        const auto [cx, cy] = field->cell_centre(start.first, start.second);
        const float angle = gutter->transform ? std::fabs(gutter->transform->rotation.z) : 0.0f;
        // An angle that is a quarter turn modulo a half turn swaps the sides: 4.712 gives fmod
        // 1.5708, so turned; 3.1416 gives 0, so not.
        const bool turned = std::fabs(std::fmod(angle, 3.1415927f) - 1.5707964f) < 0.01f;
        const float w = turned ? gutter->height() : gutter->width();
        const float h = turned ? gutter->width() : gutter->height();
        out.push_back({"pump frame", cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
    }
    return out;
}

std::vector<Screen_Box> window_boxes(game::CScene_Level& scene, bool with_bottom_panel)
{
    std::vector<Screen_Box> out;
    // HUD windows come first, then the bottom panel's, which are skipped unless with_bottom_panel
    // is set.
    for (KIX_GF::gWindowManager* windows : {&scene.hud(), &scene.bottom()}) {
        if (windows == &scene.bottom() && !with_bottom_panel)
            continue;
        for (const KIX_GF::G_WINDOW* window : windows->open_windows()) {
            if (left_out(window->get_name()) || !window->get_gui())
                continue;
            Screen_Box box{window->get_name()};
            bool first = true;
            add_control(window->get_name(), window->get_gui()->object, box, first);
            // A window none of whose controls drew a picture gets no box.
            if (!first)
                out.push_back(box);
        }
    }
    return out;
}

std::vector<Screen_Box> needed_cell_boxes(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes)
{
    std::vector<Screen_Box> out;
    game::gField* field = scene.get_field();
    if (!field || !field->level_data())
        return out;
    const game::gLevel_Data& data = *field->level_data();
    const float width = static_cast<float>(game::g_screen_width);
    std::set<std::pair<int, int>> listed;  // each cell once, by what it holds first
    auto add = [&](const std::string& name, int x, int y) {
        // A repeated cell is dropped before its centre is tested, so a cell first met off the
        // screen is never listed under a later name either.
        if (!listed.insert({x, y}).second)
            return;
        const Screen_Box b = cell_box(name + " (" + std::to_string(x) + "," + std::to_string(y) + ")", *field, x, y);
        const float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        if (cx >= 0.0f && cx <= width && cy >= 0.0f && cy <= PLAY_BOTTOM)
            out.push_back(b);
    };
    const auto start = field->start_cell();
    const auto final_cell = field->final_cell();
    for (int x = 0; x < data.fieldWidth; ++x)
        for (int y = 0; y < data.fieldHeight; ++y) {
            const game::gLevel_Cell* cell = data.cell(x, y);
            if (!cell)
                continue;
            // Each cell takes one name in this order: start, final, money cell, then equipment or
            // fixed pipe; empty cells are listed only if a route holds them.
            if (std::make_pair(x, y) == start)
                add("start", x, y);
            else if (std::make_pair(x, y) == final_cell)
                add("final", x, y);
            else if (cell->isSpecial)
                add("money cell", x, y);
            else if (cell->contentType == game::CONTENT_PIPE)
                add(game::pipe_is_equipment(cell->pipeType) ? "equipment" : "fixed pipe", x, y);
        }
    // Route cells come last, so a cell already listed keeps its earlier name.
    for (const auto& [x, y] : routes)
        add("route cell", x, y);
    return out;
}

std::vector<std::string> covered_cell_list(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes,
                                           bool with_bottom_panel)
{
    std::vector<std::string> out;
    const auto windows = window_boxes(scene, with_bottom_panel);
    for (Screen_Box cell : needed_cell_boxes(scene, routes)) {
        // What of a cell lies below the play area is under the bottom
        // panel, whatever else stands there.
        cell.bottom = std::min(cell.bottom, PLAY_BOTTOM);
        // Each window over each needed cell gives one line.
        for (const Screen_Box& w : windows)
            if (w.overlaps(cell))
                out.push_back(w.text() + " over " + cell.text());
    }
    return out;
}

std::string covered_cells(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes)
{
    std::string out;
    // Every fault is followed by "; ", the last one too.
    for (const std::string& fault : covered_cell_list(scene, routes))
        out += fault + "; ";
    return out;
}

std::string belt_faults(game::CScene_Level& scene)
{
    std::string out;
    KIX_GF::G_WINDOW* panel = scene.bottom().find("HUD_TAPE");
    // The belt is image 2 of the HUD_TAPE window on the bottom panel; without it no piece is
    // tested.
    auto* image =
        panel && panel->get_gui() ? dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(2)) : nullptr;
    Screen_Box belt{"belt"};
    if (!image || !mesh_box(image->sprite, belt))
        return "no belt picture; ";
    std::vector<Screen_Box> pieces;
    // Each piece is tested against the belt and against the pieces before it only, so every pair
    // is reported at most once.
    for (const auto& [key, piece] : scene.get_tape()->pieces()) {
        const KIX::KS_VECTOR2 at = piece->position();
        const KIX::KS_VECTOR2 size = piece->drawn_size();
        const Screen_Box b{"piece " + std::to_string(key) + " (type " + std::to_string(piece->type()) + ")",
                           at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
        // A piece reaching past any edge of the belt is reported.
        if (b.left < belt.left || b.top < belt.top || b.right > belt.right || b.bottom > belt.bottom)
            out += b.text() + " not whole on " + belt.text() + "; ";
        for (const Screen_Box& o : pieces)
            if (b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
                out += b.text() + " over " + o.text() + "; ";
        pieces.push_back(b);
    }
    return out;
}

std::string layout_faults(game::CScene_Level& scene, int width, int height)
{
    std::string out;
    const auto windows = window_boxes(scene);
    const auto field = field_boxes(scene);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Windows must lie whole within the given screen size.
    for (const Screen_Box& b : windows)
        if (!b.inside(w, h))
            out += b.text() + " not whole on the screen; ";
    // Field boxes are held to the play area above the bottom panel rather than to the full height.
    for (const Screen_Box& b : field)
        if (!b.inside(w, PLAY_BOTTOM))
            out += b.text() + " not whole on the screen; ";
    // Every window pair is tested once, with j above i, and each window also against every field
    // box.
    for (size_t i = 0; i < windows.size(); ++i) {
        for (size_t j = i + 1; j < windows.size(); ++j)
            if (windows[i].overlaps(windows[j]))
                out += windows[i].text() + " over " + windows[j].text() + "; ";
        for (const Screen_Box& f : field)
            if (windows[i].overlaps(f))
                out += windows[i].text() + " over " + f.text() + "; ";
    }
    return out;
}

}  // namespace e2e

// gPages: loading, layout, drawing, input and page turns (see the header).
#include "framework/pages.h"

#include <cstdint>

#include "engine/SERVICE/repository.h"
#include "engine/core/bots/move_on.h"
#include "engine/core/bots/sleep_template.h"
#include "engine/core/vector3.h"
#include "framework/game_resolution.h"
#include "framework/pages_item.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using namespace KIX;

int turn_type_by_name(const std::string& name)
{
    if (name == "MOMENTAL")
        return TURN_MOMENTAL;
    if (name == "SLIDE_HORIZONTAL")
        return TURN_SLIDE_HORIZONTAL;
    if (name == "SLIDE_VERTICAL")
        return TURN_SLIDE_VERTICAL;
    if (name == "SLIDE_TO_POINT")
        return TURN_SLIDE_TO_POINT;
    return TURN_NONE;
}

gPages::~gPages()
{
    items.delete_all();
    bots.delete_all();
}

KC_BASE* gPages::item(int index) const
{
    // Out-of-range indexes, negative ones included, give null rather than reading past the list.
    if (index < 0 || index >= item_count())
        return nullptr;
    return items.get_items()[static_cast<size_t>(index)];
}

void gPages::set_cols(int value)
{
    cols = value;
    recount_pages();
}

void gPages::set_rows(int value)
{
    rows = value;
    recount_pages();
}

void gPages::recount_pages()
{
    // per_page follows cols and rows even when one is zero, but page_count then keeps its previous
    // value. For 10 items in 3 cols by 2 rows, per_page is 6 and page_count is (10 + 5) / 6 = 2;
    // 12 items also give 2.
    per_page = cols * rows;
    // Whole pages only: a count that fills its last page exactly adds no
    // empty page to turn to.
    if (cols > 0 && rows > 0)
        page_count = (item_count() + per_page - 1) / per_page;
}

void gPages::load(const std::string& name)
{
    pugi::xml_document* doc = g_repository ? g_repository->get_xml(name.c_str()) : nullptr;
    // Without a repository or the file, the grid stays empty and on_loaded is not called.
    if (doc == nullptr)
        return;
    pugi::xml_node root = doc->document_element();
    if (pugi::xml_attribute a = root.attribute("cols"))
        set_cols(xml_int(a));
    if (pugi::xml_attribute a = root.attribute("rows"))
        set_rows(xml_int(a));
    if (pugi::xml_attribute a = root.attribute("interval_x"))
        interval_x = xml_int(a);
    if (pugi::xml_attribute a = root.attribute("interval_y"))
        interval_y = xml_int(a);
    if (pugi::xml_attribute a = root.attribute("turn_type"))
        turn_type = turn_type_by_name(a.value());
    if (pugi::xml_attribute a = root.attribute("turn_speed"))
        turn_speed = xml_float(a);
    // A turn time clears any turn speed, so start_slide takes its length from the time.
    if (pugi::xml_attribute a = root.attribute("turn_time")) {
        turn_time = xml_float(a);
        turn_speed = 0.0f;
    }
    if (pugi::xml_attribute a = root.attribute("turn_offset")) {
        xml_read_vector2(a.value(), turn_offset);
    } else {
        // Without turn_offset, the slide distance is one game screen.
        const KS_VECTOR2I resolution = game_resolution();
        turn_offset = KS_VECTOR2(static_cast<float>(resolution.x), static_cast<float>(resolution.y));
    }

    // Counts only the items actually made, so a skipped element uses no index and no cell.
    int index = 0;
    pugi::xml_node example;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // Only the first gEXAMPLE is kept, and none of them becomes an item.
        if (std::string(child.name()) == "gEXAMPLE") {
            if (!example)
                example = child;
            continue;
        }
        KC_BASE* made = create_item(child, index);
        if (made == nullptr)
            continue;
        made->priority = -static_cast<float>(index);
        // Items take the grid's transform as parent, so moving that transform during a slide moves
        // the whole page.
        made->message(MSG_SET_PARENT, 0, 0, 0, &transform);
        items.add(made);
        ++index;
    }
    if (example)
        read_template(example);
    // Recounted here because set_cols and set_rows ran before any item was added.
    recount_pages();
    // Released only after all nodes, the gEXAMPLE one included, have been read.
    g_repository->release_xml(doc);
    on_loaded();
}

void gPages::on_loaded() { items.broadcast(MSG_LOADED); }

void gPages::load_resources()
{
    items.broadcast(MSG_LOAD_RESOURCES);
    layout();
}

void gPages::unload_resources() { items.broadcast(MSG_UNLOAD_RESOURCES); }

void gPages::layout()
{
    // A grid without cells has nowhere to put an item.
    if (items.size() == 0 || cols < 1 || rows < 1)
        return;
    // Every cell is sized from the first item.
    KC_BASE* first = item(0);
    const int w = first->message(MSG_GET_WIDTH, 0, 0, 0, nullptr);
    const int h = first->message(MSG_GET_HEIGHT, 0, 0, 0, nullptr);
    grid_width = w * cols + (cols - 1) * interval_x;
    grid_height = h * rows + (rows - 1) * interval_y;
    for (int j = 0; j < item_count(); ++j) {
        // Positions are relative to the grid's centre. With w 100, cols 3 and interval_x 10,
        // grid_width is 320 and the columns land at x = -110, 0 and 110.
        const int c = j % cols;
        // The row wraps per page, so every page reuses the same cells: with 3 cols and 2 rows,
        // item 6 sits where item 0 does.
        const int r = (j / cols) % rows;
        const int x = c * (w + interval_x) + (w / 2 - grid_width / 2);
        const int y = r * (h + interval_y) + (h / 2 - grid_height / 2);
        KC_BASE* it = item(j);
        // Coordinates travel as float bit patterns in the int arguments; G_PAGES_ITEM decodes them
        // with bits_float.
        it->message(MSG_SET_POSITION, float_bits(static_cast<float>(x)), float_bits(static_cast<float>(y)), 0, nullptr);
        it->message(MSG_LAYOUT_DONE, 0, 0, 0, nullptr);
    }
}

void gPages::draw_page(int page)
{
    if (per_page < 1)
        return;
    const int start = page * per_page;
    // A negative page or one past the end draws nothing; the last page may be only partly filled.
    if (start < 0 || start >= item_count())
        return;
    for (int j = start; j < start + per_page && j < item_count(); ++j)
        item(j)->message(MSG_DRAW, 0, 0, 0, nullptr);
}

KS_VECTOR2 gPages::slide_offset() const
{
    switch (turn_type) {
    case TURN_SLIDE_HORIZONTAL:
        return {turn_offset.x, 0.0f};
    case TURN_SLIDE_VERTICAL:
        return {0.0f, turn_offset.y};
    case TURN_SLIDE_TO_POINT:
        return turn_offset;
    default:
        return {0.0f, 0.0f};
    }
}

void gPages::draw()
{
    draw_page(shown_page);
    if (target_page == shown_page)
        return;
    // The target page is drawn at plus the offset for a later page and at minus it for an earlier
    // one. next_page moves the grid by minus the offset, so the later page slides into place. The
    // second translate restores the transform for the next frame.
    const float d = target_page < shown_page ? -1.0f : 1.0f;
    const KS_VECTOR2 shift = slide_offset();
    transform.translate(d * shift.x, d * shift.y);
    draw_page(target_page);
    transform.translate(-d * shift.x, -d * shift.y);
}

int gPages::update()
{
    items.tick_all();
    bots.tick_all();
    return 1;
}

int gPages::on_key_down(int code)
{
    if (per_page < 1)
        return 0;
    // The key code rides in the data pointer, and the items cast it back.
    void* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(code));
    const int start = shown_page * per_page;
    for (int j = start; j >= 0 && j < start + per_page && j < item_count(); ++j) {
        if (item(j)->message(MSG_KEY_DOWN, 0, 0, 0, data) == RC_STOP) {
            on_item_pressed(item(j));
            return 1;
        }
    }
    return 0;
}

int gPages::on_key_up(int code)
{
    if (per_page < 1)
        return 0;
    void* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(code));
    const int start = shown_page * per_page;
    // Unlike key down, a taken key up presses nothing and returns RC_STOP itself rather than 1.
    for (int j = start; j >= 0 && j < start + per_page && j < item_count(); ++j)
        if (item(j)->message(MSG_KEY_UP, 0, 0, 0, data) == RC_STOP)
            return RC_STOP;
    return 0;
}

int gPages::on_mouse_move()
{
    // Every item hears the move, not only the items of the shown page.
    items.broadcast(MSG_MOUSE_MOVE);
    return 0;
}

void gPages::start_slide(int page, float direction)
{
    const KS_VECTOR2 offset = slide_offset();
    const float dx = direction * offset.x;
    const float dy = direction * offset.y;
    // The turn lasts as long as the move, computed the way the move computes
    // it, so the grid is put back only after its last step. Without a time
    // or a speed the move takes 1 s, and so does the turn.
    float seconds = turn_time;
    // With SLIDE_HORIZONTAL, turn_offset.x 1024 and turn_speed 2048, the move covers 1024 units
    // and the turn lasts 0.5 s.
    if (seconds == 0.0f)
        seconds = turn_speed != 0.0f ? KS_VECTOR3(dx, dy, 0.0f).length() / turn_speed : 1.0f;
    target_page = page;
    auto* move = new KC_BOT_MOVE_ON(&transform, turn_time, turn_speed, dx, dy, 0.0f, 0.0f);
    // After that time, shown_page becomes target_page, which ends turning().
    auto* switch_page = new KT_BOT_SLEEP<int>(&shown_page, target_page, seconds);
    // Snapshots the transform before the move and writes it back after that time. The grid thus
    // returns to its place as the target page becomes the shown one.
    auto* put_back = new KT_BOT_SLEEP<KS_TRANSFORM3>(&transform, transform, seconds);
    // The list ticks higher priorities first: the move must take its last
    // step before the grid is put back, or every turn leaves it one step off.
    move->priority = put_back->priority + 1.0f;
    bots.add(move);
    bots.add(switch_page);
    bots.add(put_back);
}

void gPages::next_page()
{
    if (turning())
        return;
    // A momental turn just changes the page and stays on the last one; TURN_NONE and unknown types
    // do nothing.
    if (turn_type == TURN_MOMENTAL) {
        if (shown_page + 1 <= page_count - 1)
            ++shown_page;
        target_page = shown_page;
    } else if (turn_type >= TURN_SLIDE_HORIZONTAL && turn_type <= TURN_SLIDE_TO_POINT) {
        if (shown_page + 1 >= page_count)
            return;
        // Direction -1 moves the grid by minus the offset, bringing the next page, drawn at plus
        // the offset, into view.
        start_slide(shown_page + 1, -1.0f);
    }
}

void gPages::prev_page()
{
    if (turning())
        return;
    if (turn_type == TURN_MOMENTAL) {
        if (shown_page > 0)
            --shown_page;
        target_page = shown_page;
    } else if (turn_type >= TURN_SLIDE_HORIZONTAL && turn_type <= TURN_SLIDE_TO_POINT) {
        if (shown_page < 1)
            return;
        // Mirror of next_page: the earlier page is drawn at minus the offset, and the grid moves
        // by plus it.
        start_slide(shown_page - 1, 1.0f);
    }
}

// Moves the grid's transform, and with it every item parented to it.
void gPages::set_position(float x, float y) { transform.set_position(x, y, 0.0f); }

}  // namespace KIX_GF

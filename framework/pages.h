// gPages: a paged item grid. Items sit in pages of cols x rows cells, one
// page shows at a time, and pages turn at once or with a slide (sideways,
// up or down, or to a point). A derived grid makes its items from the grid
// file's child elements and reacts to a pressed item; the items talk to it
// only through messages (pages_item.h). Depends on KC_BASE_LIST, the move
// and sleep behaviours, the repository's XML and the frame step.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/base_list.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"

namespace KIX_GF {

// Page turns (the grid file's turn_type keywords).
inline constexpr int TURN_MOMENTAL = 0;
inline constexpr int TURN_SLIDE_HORIZONTAL = 1;
inline constexpr int TURN_SLIDE_VERTICAL = 2;
inline constexpr int TURN_SLIDE_TO_POINT = 3;
inline constexpr int TURN_NONE = 5;  // pages do not turn

// MOMENTAL, SLIDE_HORIZONTAL, SLIDE_VERTICAL, SLIDE_TO_POINT (exactly);
// anything else is TURN_NONE.
int turn_type_by_name(const std::string& name);

class gPages
{
public:
    gPages() = default;
    // Deletes the items; behaviours of a running turn go with their list.
    virtual ~gPages();
    gPages(const gPages&) = delete;
    gPages& operator=(const gPages&) = delete;

    virtual void draw();
    // Ticks the items, then the page turn; returns 1.
    virtual int update();
    // The shown page's items in order; the first that takes the key is
    // pressed and the answer is 1, otherwise 0.
    virtual int on_key_down(int code);
    virtual int on_key_up(int code);
    virtual int on_mouse_move();
    // Reads the grid file (a resource name) and makes its items.
    virtual void load(const std::string& name);
    virtual void on_loaded();
    // The items take their resources, then the grid lays them out.
    virtual void load_resources();
    virtual void unload_resources();
    // Nothing while a turn runs or at the last (first) page.
    virtual void next_page();
    virtual void prev_page();
    virtual void set_position(float x, float y);
    // The grid file's first gEXAMPLE element; nothing in the base.
    virtual void read_template(pugi::xml_node) {}
    // A new item (a KC_BASE answering the item messages) or null to skip
    // the element.
    virtual KIX::KC_BASE* create_item(pugi::xml_node element, int index) = 0;
    virtual void on_item_pressed(KIX::KC_BASE* item) = 0;
    // Draws the items of one page where the grid stands.
    void draw_page(int page);

    void set_cols(int value);
    void set_rows(int value);
    // Pages needed for the items, none for a grid without cells.
    void recount_pages();
    bool has_next_page() const { return target_page + 1 < page_count; }
    bool has_prev_page() const { return target_page > 0; }
    // Back to page 0; a running turn still finishes and writes its values.
    void reset_pages() { shown_page = target_page = 0; }
    void set_parent(const KIX::KS_TRANSFORM3* parent) { transform.parent = parent; }
    void layout();

    int item_count() const { return static_cast<int>(items.size()); }
    KIX::KC_BASE* item(int index) const;
    bool turning() const { return shown_page != target_page; }

    int turn_type = 0;
    float turn_speed = 0.0f;
    float turn_time = 0.0f;
    KIX::KS_VECTOR2 turn_offset;
    KIX::KS_TRANSFORM3 transform;
    KIX::KC_BASE_LIST items;
    KIX::KC_BASE_LIST bots;
    int shown_page = 0;
    int target_page = 0;
    int cols = 0;
    int rows = 0;
    int interval_x = 0;
    int interval_y = 0;
    int grid_width = 0;
    int grid_height = 0;
    int per_page = 0;
    int page_count = 0;

private:
    // Starts a slide to `page`, the grid moving by `direction` offsets.
    void start_slide(int page, float direction);
    // The page turn's offset for one step in the current turn type.
    KIX::KS_VECTOR2 slide_offset() const;
};

}  // namespace KIX_GF

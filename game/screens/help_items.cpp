// The help pages' items.
#include "game/screens/help_items.h"

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/SERVICE/string_table.h"
#include "engine/platform/input.h"
#include "framework/font_manager.h"
#include "framework/strings.h"

namespace game {

using namespace KIX;

namespace {

// A text of the data is the argument of the format, never the format.
void print_text(KC_FONT& font, int x, int y, const std::wstring& text) { font.print_w(x, y, L"%ls", text.c_str()); }

// Looks the font up by the attribute's value, or by "default" when the element has no such
// attribute; the lookup can still give null, and every sizing and drawing method below checks for
// it.
KC_FONT* font_named(pugi::xml_attribute attribute)
{
    return KIX_GF::fGetFonts()->find(attribute ? attribute.value() : "default");
}

}  // namespace

gHelpItem::gHelpItem(pugi::xml_node element, int index) : G_PAGES_ITEM(element, index)
{
    // Parenting the picture's transform to the item's own makes the picture follow wherever the
    // paged grid moves the item.
    if (pugi::xml_attribute file = element.attribute("picture")) {
        picture = std::make_unique<KIX_GF::G_SPRITE>(file.value());
        picture->get_transform()->parent = &transform;
    }
    if (pugi::xml_attribute key = element.attribute("text"))
        text = KIX_GF::fGetStrings()->get_w(key.value());
    font = font_named(element.attribute("font"));
}

int gHelpItem::get_width()
{
    // Text wins over the picture: an item with both is measured by its text alone, and a text
    // without a font measures 0 rather than falling back to the picture.
    if (!text.empty())
        return font ? font->line_width_w(text.c_str()) : 0;
    return picture ? static_cast<int>(picture->get_width()) : 0;
}

int gHelpItem::get_height()
{
    // Height is line count times line height; for example, a two-line text in a font with 20-pixel
    // lines is 40 high.
    if (!text.empty())
        return font ? KC_FONT::count_lines_w(text.c_str()) * font->get_line_height() : 0;
    return picture ? static_cast<int>(picture->get_height()) : 0;
}

void gHelpItem::load_resources()
{
    if (picture)
        picture->load_texture();
}

void gHelpItem::unload_resources()
{
    if (picture)
        picture->release_texture();
}

void gHelpItem::draw()
{
    if (picture)
        picture->draw();
    if (text.empty() || !font)
        return;
    // The text is printed half the item's height above its world y; a 40-high text starts 20 above
    // the item's position.
    const KS_TRANSFORM3 world = transform.world();
    print_text(*font, static_cast<int>(world.pos.x), static_cast<int>(world.pos.y - get_height() / 2), text);
}

KC_BASE* gPages_Help::create_item(pugi::xml_node element, int index) { return new gHelpItem(element, index); }

// The index becomes the id, and name and last_name get fixed placeholder strings. Unlike gHelpItem
// there is no "default" font: without a "font" attribute the font stays null and the text is never
// drawn.
gPage_Item::gPage_Item(pugi::xml_node element, int index)
{
    name = "nonamed";
    last_name = "nolastname";
    id = static_cast<u32>(index);
    if (pugi::xml_attribute file = element.attribute("background"))
        background = std::make_unique<KIX_GF::G_SPRITE>(file.value());
    if (pugi::xml_attribute file = element.attribute("picture")) {
        picture = std::make_unique<KIX_GF::G_SPRITE>(file.value());
        // Only with a background does the picture follow it, and pic_shift_x and pic_shift_y are
        // then an offset from the background's position.
        if (background)
            picture->get_transform()->parent = background->get_transform();
        picture->get_transform()->pos.x = element.attribute("pic_shift_x").as_float();
        picture->get_transform()->pos.y = element.attribute("pic_shift_y").as_float();
    }
    text_shift_x = element.attribute("text_shift_x").as_int();
    text_shift_y = element.attribute("text_shift_y").as_int();
    if (element.attribute("font"))
        font = KIX_GF::fGetFonts()->find(element.attribute("font").value());
    if (pugi::xml_attribute key = element.attribute("textid"))
        text = KIX_GF::fGetStrings()->get_w(key.value());
}

void gPage_Item::set_state(int value)
{
    if (background && value >= 0 && value <= 2)
        state = value;
}

bool gPage_Item::is_mouse_over() const
{
    // Without a background or without pointer state, nothing is under the pointer.
    if (!background || !g_mouse_pos)
        return false;
    const KS_TRANSFORM3 world = background->get_transform()->world();
    // Example: a background 90 wide and 30 high at world (100, 50) answers for x from 55 to 145
    // and y from 35 to 65.
    const int half_w = static_cast<int>(background->get_width()) / 2;
    const int half_h = static_cast<int>(background->get_height()) / 2;
    const float dx = static_cast<float>(g_mouse_pos->x) - world.pos.x;
    const float dy = static_cast<float>(g_mouse_pos->y) - world.pos.y;
    return dx >= -half_w && dx <= half_w && dy >= -half_h && dy <= half_h;
}

void gPage_Item::show_cell(int cell)
{
    // Selects one of the background's three cells and draws it at once, so two calls in a row draw
    // one cell over the other.
    background->set_frame(3, 1, cell);
    background->draw();
}

void gPage_Item::draw()
{
    if (!background)
        return;
    // State 0 draws cell 0 with cell 2 over it and no picture; state 1 draws cell 0 and state 2
    // draws cell 1, each with the picture on top.
    if (state == 0) {
        show_cell(0);
        show_cell(2);
    } else {
        show_cell(state == 1 ? 0 : 1);
        if (picture)
            picture->draw();
    }
    if (text.empty() || !font)
        return;
    // Colour and alignment are set before every print because the font object comes from the
    // library and is not this item's own.
    font->set_color(0xFFFFFFFFu);
    font->alignment = ANCHOR_TOP;
    const KS_TRANSFORM3 world = background->get_transform()->world();
    print_text(*font, static_cast<int>(world.pos.x) + text_shift_x, static_cast<int>(world.pos.y) + text_shift_y, text);
}

int gPage_Item::message(int msg, int a, int b, int, void* data)
{
    switch (msg) {
    case 1:
        return -1;
    case 2:
        draw();
        return -1;
    case KIX_GF::MSG_SET_POSITION:
        if (background) {
            // The position arrives packed in the integer arguments a and b, turned back into
            // floats by bits_float.
            background->get_transform()->pos.x = KIX_GF::bits_float(a);
            background->get_transform()->pos.y = KIX_GF::bits_float(b);
        }
        return 1;
    case KIX_GF::MSG_GET_WIDTH:
        return background ? static_cast<int>(background->get_width()) : 0;
    case KIX_GF::MSG_GET_HEIGHT:
        return background ? static_cast<int>(background->get_height()) : 0;
    case KIX_GF::MSG_LAYOUT_DONE:
    {
        // Here data carries an integer code rather than a pointer, and the same code goes to both
        // sprites.
        const auto code = static_cast<unsigned>(reinterpret_cast<uintptr_t>(data));
        if (background)
            background->set_hot_spot(code);
        if (picture)
            picture->set_hot_spot(code);
        return -1;
    }
    case KIX_GF::MSG_SET_PARENT:
        if (background)
            background->get_transform()->parent = static_cast<const KS_TRANSFORM3*>(data);
        return -1;
    case KIX_GF::MSG_KEY_DOWN:
        // Only a data value of 1 while the pointer is over the background stops the message;
        // anything else lets it pass on.
        return reinterpret_cast<uintptr_t>(data) == 1 && is_mouse_over() ? RC_STOP : -1;
    case KIX_GF::MSG_LOAD_RESOURCES:
        if (background) {
            background->load_texture();
            // Once loaded, the background is sized to one third of its texture's width (one cell
            // of three), and set_state then re-applies the current state.
            background->set_size(background->get_width() / 3.0f, background->get_height());
        }
        if (picture)
            picture->load_texture();
        set_state(state);
        return 1;
    case KIX_GF::MSG_UNLOAD_RESOURCES:
        if (background)
            background->release_texture();
        if (picture)
            picture->release_texture();
        return 1;
    case 52:
        // Message 52 takes the new state from the integer in data, so the 0 to 2 range and the
        // background rule of set_state still apply.
        set_state(static_cast<int>(reinterpret_cast<uintptr_t>(data)));
        return -1;
    case 53:
        return 0;
    default:
        return -1;
    }
}

}  // namespace game

// The paged help content: game::gPages_Help makes game::gHelpItem items (a
// picture and a string-table text in a font) from the elements of its page
// description; game::gPage_Item is a three-state tile (a background of three
// cells, a picture and a text) that answers the paged grid's messages.
// Texts from the string table are always drawn as they stand, never read as
// a format.
//
// Depends on the framework's paged grid and sprites, the font library, the
// string table and the input state's pointer.
#pragma once

#include <memory>
#include <string>

#include "framework/pages.h"
#include "framework/pages_item.h"
#include "framework/sprite.h"

namespace KIX {
class KC_FONT;
}

namespace game {

class gHelpItem : public KIX_GF::G_PAGES_ITEM
{
public:
    // Attributes "picture" (texture file), "text" (string-table key) and
    // "font" (font library name; "default" without one).
    gHelpItem(pugi::xml_node element, int index);

    int get_width() override;
    int get_height() override;
    void load_resources() override;
    void unload_resources() override;
    void draw() override;
    void update() override {}
    int on_mouse_move() override { return 0; }

    std::unique_ptr<KIX_GF::G_SPRITE> picture;
    std::wstring text;
    KIX::KC_FONT* font = nullptr;
};

class gPages_Help : public KIX_GF::gPages
{
public:
    KIX::KC_BASE* create_item(pugi::xml_node element, int index) override;
    void on_item_pressed(KIX::KC_BASE*) override {}
};

class gPage_Item : public KIX::KC_BASE
{
public:
    // Attributes "background" and "picture" (texture files), "pic_shift_x"
    // and "pic_shift_y", "text_shift_x" and "text_shift_y", "font" and
    // "textid" (string-table key).
    gPage_Item(pugi::xml_node element, int index);

    int message(int msg, int a, int b, int c, void* data) override;
    // 0, 1 or 2; only with a background, other values ignored.
    void set_state(int value);
    int get_state() const { return state; }
    void set_text(const std::wstring& value) { text = value; }
    // Within half the background's size of its world position, edges included.
    bool is_mouse_over() const;
    void draw();

    int state = 0;
    std::unique_ptr<KIX_GF::G_SPRITE> background;
    std::unique_ptr<KIX_GF::G_SPRITE> picture;
    std::wstring text;
    int text_shift_x = 0;
    int text_shift_y = 0;
    KIX::KC_FONT* font = nullptr;

private:
    void show_cell(int cell);
};

}  // namespace game

// G_PAGES_ITEM: the base of the items of a paged item grid (pages.h) and the
// messages between the grid and its items. An item talks to its grid only
// through KC_BASE::message; the derived class draws, measures and loads.
// Depends on KC_BASE and KS_TRANSFORM3.
#pragma once

#include <pugixml.hpp>

#include "engine/core/base.h"
#include "engine/core/transform.h"

namespace KIX_GF {

// Messages of the grid to its items (besides MSG_TICK 1 and MSG_DRAW 2).
inline constexpr int MSG_SET_POSITION = 12;  // a, b: x and y as float bits
inline constexpr int MSG_GET_WIDTH = 23;
inline constexpr int MSG_GET_HEIGHT = 24;
inline constexpr int MSG_LAYOUT_DONE = 25;
inline constexpr int MSG_SET_PARENT = 32;  // data: the grid's transform
inline constexpr int MSG_KEY_UP = 47;      // data: the key code
inline constexpr int MSG_KEY_DOWN = 48;    // data: the key code
inline constexpr int MSG_MOUSE_MOVE = 49;
inline constexpr int MSG_LOAD_RESOURCES = 50;
inline constexpr int MSG_UNLOAD_RESOURCES = 51;
inline constexpr int MSG_LOADED = 56;

// A float carried in an int message parameter, and back.
int float_bits(float value);
float bits_float(int bits);

class G_PAGES_ITEM : public KIX::KC_BASE
{
public:
    // The base ignores the element; the index becomes the item's id.
    G_PAGES_ITEM(pugi::xml_node element, int index);
    ~G_PAGES_ITEM() override = default;

    // The message table's dispatch; an item answers KIX::RC_STOP to a key
    // message to say that it took the key.
    int message(int msg, int a, int b, int c, void* data) override;

    virtual int get_width() = 0;
    virtual int get_height() = 0;
    virtual void load_resources() = 0;
    virtual void unload_resources() = 0;
    virtual void draw() = 0;
    virtual void update() {}
    virtual int on_key_down(int) { return 0; }
    virtual int on_key_up(int) { return 0; }
    virtual int on_mouse_move() { return 0; }
    virtual void on_loaded() {}

    int index() const { return static_cast<int>(id); }

    // Places the item inside the grid; its parent is the grid's transform.
    KIX::KS_TRANSFORM3 transform;
};

}  // namespace KIX_GF

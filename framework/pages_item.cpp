// G_PAGES_ITEM: the item side of the grid's messages (see the header).
#include "framework/pages_item.h"

#include <bit>
#include <cstdint>

namespace KIX_GF {

using namespace KIX;

// Reinterprets the bits, not the value, so a float fits an int message argument and bits_float
// restores it exactly; 1.0f travels as 0x3F800000.
int float_bits(float value) { return std::bit_cast<int>(value); }

float bits_float(int bits) { return std::bit_cast<float>(bits); }

// The element is not read; the id is the item's index in the grid.
G_PAGES_ITEM::G_PAGES_ITEM(pugi::xml_node, int index) { id = static_cast<u32>(index); }

int G_PAGES_ITEM::message(int msg, int a, int b, int, void* data)
{
    // Only key messages use this; elsewhere data is a pointer, as with MSG_SET_PARENT.
    const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    switch (msg) {
    case MSG_TICK:
        update();
        return 0;
    case MSG_DRAW:
        draw();
        return 0;
    case MSG_SET_POSITION:
        transform.set_position(bits_float(a), bits_float(b), 0.0f);
        return 1;
    case MSG_GET_WIDTH:
        return get_width();
    case MSG_GET_HEIGHT:
        return get_height();
    case MSG_SET_PARENT:
        // The grid's transform becomes the parent, so the position that layout sets is relative to
        // the grid.
        transform.parent = static_cast<const KS_TRANSFORM3*>(data);
        return 0;
    case MSG_KEY_UP:
        return on_key_up(code);
    case MSG_KEY_DOWN:
        return on_key_down(code);
    case MSG_MOUSE_MOVE:
        return on_mouse_move();
    case MSG_LOAD_RESOURCES:
        load_resources();
        return 1;
    case MSG_UNLOAD_RESOURCES:
        unload_resources();
        return 1;
    case MSG_LOADED:
        on_loaded();
        return 1;
    default:
        return 0;
    }
}

}  // namespace KIX_GF

// Shared pieces of the control tests: a scripted input state driving a
// control tree the way a window does, textures of a chosen size, and a
// callback that counts its calls.
#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/input.h"
#include "engine/platform/texture.h"

namespace gui_test {

// One input state per test: controls read it through KC_INPUT::current, so
// it is made before any control.
struct Screen {
    KIX::KC_INPUT input;
    KIX::KC_GUI_ROOT root;

    // Each step feeds the input state, runs the tree's walk as a window does
    // and ages the keys afterwards, as the next frame would.
    KIX::KS_GUI_EVENT* move(int x, int y)
    {
        input.on_mouse_move(x, y);
        return root.on_mouse_move();
    }
    KIX::KS_GUI_EVENT* press(int code = KIX::KEY_LBUTTON)
    {
        input.on_key_down(static_cast<unsigned>(code));
        KIX::KS_GUI_EVENT* result = root.on_key_down();
        input.end_frame();
        return result;
    }
    KIX::KS_GUI_EVENT* release(int code = KIX::KEY_LBUTTON)
    {
        input.on_key_up(code);
        KIX::KS_GUI_EVENT* result = root.on_key_up();
        input.end_frame();
        return result;
    }
};

inline KIX::KS_TEXTURE texture_of(int width, int height)
{
    KIX::KS_TEXTURE texture;
    texture.size = {width, height};
    return texture;
}

// Callback calls, in order: which tag fired and the argument it was given.
struct Fired {
    int tag;
    void* argument;
    bool operator==(const Fired&) const = default;
};
inline std::vector<Fired>& fired()
{
    static std::vector<Fired> log;
    return log;
}
template <int Tag>
int record_call(void*, void* argument)
{
    fired().push_back({Tag, argument});
    return 1;
}
// A callback that logs `Tag` when fired (whoever stores it owns it).
template <int Tag>
KIX::KS_CALLBACK* logging_callback()
{
    return KIX::callback_create(&record_call<Tag>);
}
enum Tag { ENTER, LEAVE, DOWN, UP, GRAB, FILLED };

// The four event callbacks of a control, each logging its own tag.
inline void log_callbacks(KIX::KC_GUI_OBJECT& control)
{
    control.on_enter = logging_callback<ENTER>();
    control.on_leave = logging_callback<LEAVE>();
    control.on_down = logging_callback<DOWN>();
    control.on_up = logging_callback<UP>();
    fired().clear();
}

// The strip cell a mesh shows, from the u of its top-left corner.
inline int shown_cell(const KIX::KC_MESH* mesh, int cells)
{
    return static_cast<int>(mesh->quad[0].u * static_cast<float>(cells) + 0.5f);
}

} // namespace gui_test

// The engine hooks: global KS_CALLBACK pointers that the game fills at start
// and the engine fires at fixed points (main, create, the loop, input, the
// window, notices, texture release), plus the notice text of the file system
// and the repository. Plain globals; no SDL. Nothing here fires a hook: the
// callers do, through callback_invoke, so an unset hook gives RC_NO_CALLBACK.
#pragma once

#include <string>

#include "engine/core/callback.h"

namespace KIX {

extern KS_CALLBACK* g_on_main;        // main; result is the exit code
extern KS_CALLBACK* g_on_created;     // end of KC_GAME::create; result returned
extern KS_CALLBACK* g_on_run_start;   // KC_GAME::run, before the loop
extern KS_CALLBACK* g_on_update;      // each update step
extern KS_CALLBACK* g_on_render;      // between begin and end of frame
extern KS_CALLBACK* g_on_run_end;     // after the loop; result returned by run
extern KS_CALLBACK* g_on_key_down;    // argument: the key code
extern KS_CALLBACK* g_on_key_up;      // argument: the key code
extern KS_CALLBACK* g_on_mouse_move;  // position is in the input state
extern KS_CALLBACK* g_on_focus_lost;
extern KS_CALLBACK* g_on_focus_gained;
extern KS_CALLBACK* g_on_close;             // window close request
extern KS_CALLBACK* g_on_notice;            // text, when any, in g_notice_text
extern KS_CALLBACK* g_on_release_resource;  // argument: the texture
extern KS_CALLBACK* g_on_frame;

// Last notice of the file system or the repository. Shown or logged only as
// text, never used as a format.
extern std::string g_notice_text;

}  // namespace KIX

/*
 * Storage for the engine hooks, each null until the game sets it, and the notice text's starting
 * value.
 */
#include "engine/platform/hooks.h"

namespace KIX {

KS_CALLBACK* g_on_main = nullptr;
KS_CALLBACK* g_on_created = nullptr;
KS_CALLBACK* g_on_run_start = nullptr;
KS_CALLBACK* g_on_update = nullptr;
KS_CALLBACK* g_on_render = nullptr;
KS_CALLBACK* g_on_run_end = nullptr;
KS_CALLBACK* g_on_key_down = nullptr;
KS_CALLBACK* g_on_key_up = nullptr;
KS_CALLBACK* g_on_mouse_move = nullptr;
KS_CALLBACK* g_on_focus_lost = nullptr;
KS_CALLBACK* g_on_focus_gained = nullptr;
KS_CALLBACK* g_on_close = nullptr;
KS_CALLBACK* g_on_notice = nullptr;
KS_CALLBACK* g_on_release_resource = nullptr;
KS_CALLBACK* g_on_frame = nullptr;

// This text stays until the file system or the repository posts a notice.
std::string g_notice_text = "Created with Kestrix2 30.07.12";

}  // namespace KIX

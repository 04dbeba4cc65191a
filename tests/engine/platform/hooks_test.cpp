/*
 * Checks the global engine hook slots. Each listed slot starts null, and invoking a null slot
 * gives RC_NO_CALLBACK. The notice text matches a fixed string. A callback built from a plain
 * function, once placed in the key-down slot, gets the key code carried in its pointer argument
 * and hands its return value back through callback_invoke.
 */
#include "engine/platform/hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace KIX {
namespace {

int key_code_seen = 0;
int on_key(void*, void* argument)
{
    // The code arrives as a pointer-sized integer, and the cast back recovers it, so 27 is posted
    // and 27 is seen.
    key_code_seen = static_cast<int>(reinterpret_cast<intptr_t>(argument));
    return 1;
}

TEST(Hooks, UnsetHooksGiveNoCallback)
{
    KS_CALLBACK* const hooks[] = {g_on_main,       g_on_created,          g_on_run_start,    g_on_update,
                                  g_on_render,     g_on_run_end,          g_on_key_down,     g_on_key_up,
                                  g_on_mouse_move, g_on_focus_lost,       g_on_focus_gained, g_on_close,
                                  g_on_notice,     g_on_release_resource, g_on_frame};
    for (KS_CALLBACK* hook : hooks) {
        EXPECT_EQ(hook, nullptr);
        EXPECT_EQ(callback_invoke(hook, nullptr), RC_NO_CALLBACK);
    }
}

TEST(Hooks, NoticeTextStartsWithTheEngineSignature) { EXPECT_EQ(g_notice_text, "Created with Kestrix2 30.07.12"); }

TEST(Hooks, KeyHookReceivesTheCode)
{
    std::unique_ptr<KS_CALLBACK> cb(callback_create(on_key));
    g_on_key_down = cb.get();
    EXPECT_EQ(callback_invoke(g_on_key_down, reinterpret_cast<void*>(intptr_t{27})), 1);
    EXPECT_EQ(key_code_seen, 27);
    // The slot is cleared before cb frees the callback, so the global is not left pointing at
    // deleted memory.
    g_on_key_down = nullptr;
}

}  // namespace
}  // namespace KIX

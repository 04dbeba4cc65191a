// The process entry point. The game (or an example) registers its main
// routine in g_on_main from a static initialiser; main only hands control to
// it and returns its result (RC_NO_CALLBACK, -108, when none is registered).
#include <cstdio>

#include "engine/core/callback.h"
#include "engine/platform/hooks.h"

int main()
{
    if (!KIX::g_on_main)
        std::fputs("No game routine is registered.\n", stderr);
    return KIX::callback_invoke(KIX::g_on_main, nullptr);
}

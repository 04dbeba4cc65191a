// KS_CALLBACK: the engine's one way to call code it does not know (engine
// hooks, finish callbacks of behaviours, control events). A small heap object
// with a plain function pointer; callback_invoke tolerates a missing object
// and a missing function. Depends on result_codes.h. Who deletes a callback
// is decided by whoever stores the pointer.
#pragma once

#include <string>

#include "engine/core/result_codes.h"

namespace KIX {

using KS_CALLBACK_FUNCTION = int (*)(void* object, void* argument);

struct KS_CALLBACK
{
    void* sender = nullptr;                   // passed when the caller gives no argument
    std::string name;                         // empty when none was given
    KS_CALLBACK_FUNCTION function = nullptr;  // may be null

    KS_CALLBACK(KS_CALLBACK_FUNCTION fn, const char* name_, void* sender_);
};

KS_CALLBACK* callback_create(KS_CALLBACK_FUNCTION function, const char* name = nullptr, void* sender = nullptr);

// Null callback: RC_NO_CALLBACK. No function: 0. Otherwise the function's
// result, called with (argument, or the sender when argument is null; argument).
int callback_invoke(KS_CALLBACK* callback, void* argument = nullptr);

}  // namespace KIX

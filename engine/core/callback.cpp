/*
 * Builds named callbacks on the heap and calls them through callback_invoke, which checks the
 * object and then its function before calling.
 */
#include "engine/core/callback.h"

namespace KIX {

KS_CALLBACK::KS_CALLBACK(KS_CALLBACK_FUNCTION fn, const char* name_, void* sender_)
    : sender(sender_), name(name_ ? name_ : ""), function(fn)
{}

KS_CALLBACK* callback_create(KS_CALLBACK_FUNCTION function, const char* name, void* sender)
{
    return new KS_CALLBACK(function, name, sender);
}

int callback_invoke(KS_CALLBACK* callback, void* argument)
{
    if (!callback)
        return RC_NO_CALLBACK;
    if (!callback->function)
        return 0;
    // With a null argument the sender goes first and the second parameter stays null.
    return callback->function(argument ? argument : callback->sender, argument);
}

}  // namespace KIX

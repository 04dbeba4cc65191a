/*
 * Checks callback_invoke on KS_CALLBACK objects made by callback_create. The record target logs
 * into the global g_seen which object and argument pointers reach it and how many calls arrive.
 * The cases are a null callback, a callback with no function, the rule for when an argument
 * replaces the stored sender, and a name held as its own copy.
 */
#include "engine/core/callback.h"

#include <gtest/gtest.h>

#include <memory>

namespace KIX {
namespace {

struct Seen
{
    void* object = nullptr;
    void* argument = nullptr;
    int calls = 0;
};
Seen g_seen;

int record(void* object, void* argument)
{
    // The count carries over from the previous value, so each test clears g_seen first. Returning
    // 77 tells a real target call apart from the 0 that a callback without a function returns.
    g_seen = {object, argument, g_seen.calls + 1};
    return 77;
}

TEST(Callback, InvokeRules)
{
    g_seen = {};
    EXPECT_EQ(callback_invoke(nullptr, &g_seen), RC_NO_CALLBACK);
    EXPECT_EQ(g_seen.calls, 0);

    std::unique_ptr<KS_CALLBACK> empty(callback_create(nullptr));
    EXPECT_EQ(callback_invoke(empty.get(), &g_seen), 0);

    int sender = 0, argument = 0;
    std::unique_ptr<KS_CALLBACK> cb(callback_create(record, nullptr, &sender));
    EXPECT_EQ(callback_invoke(cb.get(), nullptr), 77);
    EXPECT_EQ(g_seen.object, &sender);  // no argument: the stored sender
    EXPECT_EQ(g_seen.argument, nullptr);
    EXPECT_EQ(callback_invoke(cb.get(), &argument), 77);
    EXPECT_EQ(g_seen.object, &argument);  // an argument goes in both places
    EXPECT_EQ(g_seen.argument, &argument);
    EXPECT_EQ(g_seen.calls, 2);
}

TEST(Callback, NameIsCopied)
{
    char label[] = "press";
    std::unique_ptr<KS_CALLBACK> named(callback_create(record, label));
    label[0] = 'X';
    EXPECT_EQ(named->name, "press");
    std::unique_ptr<KS_CALLBACK> unnamed(callback_create(record, nullptr));
    EXPECT_TRUE(unnamed->name.empty());
}

}  // namespace
}  // namespace KIX

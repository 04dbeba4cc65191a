// The message pump: synthetic platform events reach the input state and the
// engine hooks in order, with a key's typed character there when its hook
// runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"

using namespace KIX;

namespace {
// Points at the fixture's log only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// Reduces wide text to ASCII for the log: anything from 128 up becomes '?', so 'é' logs as '?'.
std::string narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += *text < 128 ? static_cast<char>(*text) : '?';
    return out;
}

// Recovers the integer code that the pump passes in the hook's pointer argument.
int code_of(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }

// The key-down hook records the code and what the input state has typed at
// that moment.
int on_down(void*, void* a)
{
    // Reads KC_INPUT::current at the moment the hook runs. The log therefore shows whether the
    // key's character was typed before its hook fired.
    g_log->push_back("down " + std::to_string(code_of(a)) + " '" + narrow(KC_INPUT::current->typed) + "'");
    return 0;
}
int on_up(void*, void* a)
{
    g_log->push_back("up " + std::to_string(code_of(a)));
    return 0;
}
int on_move(void*, void*)
{
    const KS_VECTOR2I& m = KC_INPUT::current->mouse;
    g_log->push_back("move " + std::to_string(m.x) + " " + std::to_string(m.y));
    return 0;
}
int on_lost(void*, void*)
{
    g_log->push_back("focus lost");
    return 0;
}
int on_gained(void*, void*)
{
    g_log->push_back("focus gained");
    return 0;
}
int on_close(void*, void*)
{
    g_log->push_back("close");
    // The only hook here that returns 1; the others return 0.
    return 1;
}

struct HOOK
{
    KS_CALLBACK** slot;
    KS_CALLBACK_FUNCTION function;
};
// Pairs each global slot with its logging function. SetUp and TearDown walk the same table, so
// every slot filled is also freed and nulled.
const HOOK HOOKS[] = {
    {&g_on_key_down, on_down},   {&g_on_key_up, on_up},           {&g_on_mouse_move, on_move},
    {&g_on_focus_lost, on_lost}, {&g_on_focus_gained, on_gained}, {&g_on_close, on_close},
};

class PumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the event source cannot start, the fatal assertion ends SetUp, and the test body does
        // not run.
        ASSERT_TRUE(platform_events_start());
        pump_messages(nullptr, nullptr);  // drop whatever the platform queued
        g_log = &log;
        for (const HOOK& h : HOOKS)
            *h.slot = callback_create(h.function);
    }
    void TearDown() override
    {
        for (const HOOK& h : HOOKS) {
            delete *h.slot;
            *h.slot = nullptr;
        }
        g_log = nullptr;
        // Events stop only after the slots are emptied, the reverse of SetUp's order.
        platform_events_stop();
    }
    std::vector<std::string> log;
    KC_INPUT input;
};
}  // namespace

TEST_F(PumpTest, EventsReachTheHooksInOrderWithTheirTypedText)
{
    // Every event is queued before the single pump call, so the hooks fire in posting order.
    platform_post_key('A', true);
    platform_post_mouse_move(10, 20);
    platform_post_mouse_button(KEY_LBUTTON, true, 10, 20);
    platform_post_mouse_button(KEY_LBUTTON, false, 10, 20);
    platform_post_key('A', false);
    platform_post_key(KEY_SHIFT, true);
    platform_post_key('1', true);        // shift leaves digits unshifted
    platform_post_key('1', true, true);  // auto-repeat
    platform_post_key(KEY_TAB, true);
    platform_post_key('E', true);  // a capital with shift held
    platform_post_key(KEY_SHIFT, false);
    platform_post_window_message(WINDOW_MSG_FOCUS_LOST);
    platform_post_window_message(WINDOW_MSG_FOCUS_GAINED);
    platform_post_window_message(WINDOW_MSG_CLOSE);
    platform_post_quit();
    EXPECT_EQ(pump_messages(&input, nullptr), 0);

    // The mouse button is code 1 and shift is 16. Neither types anything, so 'a' stays in typed
    // for their hooks. The quit event also reaches the close hook, which gives the second "close".
    const std::vector<std::string> expected = {
        "down 65 'a'", "move 10 20",  "down 1 'a'",   "up 1",        "up 65",
        "down 16 'a'", "down 49 '1'", "down 49 '1'",  "down 9 '\t'", "down 69 'E'",
        "up 16",       "focus lost",  "focus gained", "close",       "close",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(input.typed[0], L'E');
    EXPECT_EQ(input.keys['1'], 2);  // pressed, then one repeat
    EXPECT_TRUE(input.is_released('A'));
    EXPECT_TRUE(input.is_released(KEY_LBUTTON));
    EXPECT_EQ(input.last_key, 'E');
}

TEST_F(PumpTest, AClickWhereThePointerWasNotSeenMovesItFirst)
{
    platform_post_mouse_button(KEY_RBUTTON, true, 30, 40);
    platform_post_mouse_button(KEY_RBUTTON, false, 30, 40);
    platform_post_mouse_button(KEY_MBUTTON, true, 30, 40);
    pump_messages(&input, nullptr);
    // The first press at (30, 40) fires a move first, since the pointer had not been seen there.
    // Later presses at the same spot add no move. Right is code 2 and middle is code 4.
    EXPECT_EQ(log, (std::vector<std::string>{"move 30 40", "down 2 ''", "up 2", "down 4 ''"}));
}

TEST_F(PumpTest, AnEmptyQueueAndAMissingInputAreHarmless)
{
    EXPECT_EQ(pump_messages(&input, nullptr), 0);
    platform_post_key('Z', true);
    platform_post_window_message(WINDOW_MSG_CLOSE);
    pump_messages(nullptr, nullptr);  // keys are dropped, window hooks still fire
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    // The dropped key never reached this input, so 'Z' stays up.
    EXPECT_EQ(input.keys['Z'], KEY_STATE_UP);
}

TEST_F(PumpTest, PostingRejectsCodesWithoutAKey)
{
    // Each refused post returns false and queues nothing, so the later pump logs nothing. A mouse
    // button is not a key, 300 is past the key table, 'A' is not a button, and 99 is no window
    // message.
    EXPECT_FALSE(platform_post_key(KEY_LBUTTON, true));
    EXPECT_FALSE(platform_post_key(300, true));
    EXPECT_FALSE(platform_post_mouse_button('A', true, 0, 0));
    EXPECT_FALSE(platform_post_window_message(99));
    pump_messages(&input, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(KeyMap, EveryPostableCodeComesBackThroughThePump)
{
    int mapped = 0;
    // Round trip: each code below 256 that maps to a symbol and a scancode must map back to
    // itself.
    for (int code = 0; code < 256; ++code) {
        int sym = 0, scan = 0;
        if (!key_code_to_sdl(code, sym, scan))
            continue;
        ++mapped;
        EXPECT_EQ(key_code_from_sdl(sym, scan), code) << code;
    }
    // Letters, digits, F1-F12, and the named keys of the table.
    EXPECT_GE(mapped, 26 + 10 + 12 + 40);
    for (int code : {KEY_ESCAPE, KEY_RETURN, KEY_BACK, KEY_TAB, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_DELETE,
                     KEY_SHIFT, KEY_CONTROL, KEY_F1, KEY_F1 + 11, KEY_SPACE}) {
        int sym = 0, scan = 0;
        EXPECT_TRUE(key_code_to_sdl(code, sym, scan)) << code;
    }
}

TEST(KeyMap, OtherLayoutsFallBackToTheKeysPosition)
{
    // SDL scancodes: A is 4, 2 is 31, semicolon is 51.
    struct Case
    {
        int sym;
        int scan;
        int code;
    };
    const Case cases[] = {
        {'q', 4, 'Q'},    // a letter follows the layout, not the position
        {0xE9, 31, '2'},  // 'é' on the digit row gives the digit
        {0xF6, 51, 186},  // 'ö' where a US keyboard has ';'
        {0x12345, 0, 0},  // nothing known
    };
    // key_code_from_sdl is tried with the symbol first and then the scancode, so 'q' at scancode 4
    // still gives 'Q'.
    for (const Case& c : cases)
        EXPECT_EQ(key_code_from_sdl(c.sym, c.scan), c.code) << c.sym;
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenSequences)
{
    struct Case
    {
        const char* utf8;
        std::wstring wide;
    };
    // A broken sequence becomes one U+FFFD, and decoding goes on at the next byte, as the 0xFF
    // followed by 'b' shows.
    const Case cases[] = {
        {"a!", L"a!"},
        {"\xc3\xa9", L"\u00e9"},
        {"\xe2\x82\xac", L"\u20ac"},
        {"\xf0\x9f\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"\xc3", L"\uFFFD"},          // cut short
        {"\xc0\x80", L"\uFFFD"},      // overlong zero
        {"\xed\xa0\x80", L"\uFFFD"},  // surrogate
        {"\xff"
         "b",
         L"\uFFFD"
         L"b"},
        {"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide) << c.utf8;
    // A null pointer gives an empty string, the same as "".
    EXPECT_EQ(utf8_to_wide(nullptr), L"");
}

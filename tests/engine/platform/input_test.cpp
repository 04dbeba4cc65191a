// Input state: key-state ageing, typed text, mouse and the hooks it fires.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/key_translation.h"

using namespace KIX;

namespace {
// Points at the fixture's log only between SetUp and TearDown, and the hook functions below append
// through it.
std::vector<std::string>* g_log = nullptr;

// Each hook logs its direction and the code carried in the pointer argument. The distinct returns
// 5, 6 and 7 let a test tell which hook's result on_key_down, on_key_up or on_mouse_move passed
// back.
int log_key_down(void*, void* argument)
{
    g_log->push_back("down " + std::to_string(reinterpret_cast<std::intptr_t>(argument)));
    return 5;
}
int log_key_up(void*, void* argument)
{
    g_log->push_back("up " + std::to_string(reinterpret_cast<std::intptr_t>(argument)));
    return 6;
}
int log_mouse(void*, void*)
{
    g_log->push_back("move");
    return 7;
}

class InputTest : public ::testing::Test
{
protected:
    // Fresh callbacks go into the three global slots for each test. TearDown deletes them and
    // nulls the slots, so later tests see them empty.
    void SetUp() override
    {
        g_log = &log;
        g_on_key_down = callback_create(log_key_down);
        g_on_key_up = callback_create(log_key_up);
        g_on_mouse_move = callback_create(log_mouse);
    }
    void TearDown() override
    {
        for (KS_CALLBACK** hook : {&g_on_key_down, &g_on_key_up, &g_on_mouse_move}) {
            delete *hook;
            *hook = nullptr;
        }
        g_log = nullptr;
    }
    void play(const std::vector<int>& steps);
    std::vector<std::string> log;
    KC_INPUT input;
};

// AGE is 0 because no step presses code 0. A negative step releases that code, so -K releases 'K'.
constexpr int AGE = 0;
constexpr int K = 'K';

// Key-downs, key-ups (negative codes) and ageings (AGE) in order.
void play_on(KC_INPUT& input, const std::vector<int>& steps)
{
    for (int step : steps) {
        if (step == AGE)
            input.end_frame();
        else if (step > 0)
            input.on_key_down(static_cast<unsigned>(step));
        else
            input.on_key_up(-step);
    }
}

void InputTest::play(const std::vector<int>& steps) { play_on(input, steps); }
}  // namespace

TEST_F(InputTest, KeyStatesFollowPressesReleasesAndAgeing)
{
    struct Case
    {
        const char* what;
        std::vector<int> steps;
        unsigned char state;
    };
    // Going by these values, a key-down gives PRESSED, and each end_frame on a held key adds one
    // (K, AGE, AGE, AGE gives 4). A repeated key-down also adds one (K, K, K gives 3). A release
    // gives RELEASED, and the next ageing gives UP.
    const Case cases[] = {
        {"fresh press", {K}, KEY_STATE_PRESSED},
        {"held one ageing", {K, AGE}, 2},
        {"held three ageings", {K, AGE, AGE, AGE}, 4},
        {"repeat key-down counts", {K, K, K}, 3},
        {"release", {K, AGE, -K}, KEY_STATE_RELEASED},
        {"released then aged", {K, -K, AGE}, KEY_STATE_UP},
        {"press and release in one pass", {KEY_LBUTTON, -KEY_LBUTTON}, KEY_STATE_RELEASED},
        // A second press after a release in the same pass is not lost.
        {"release then press again", {K, AGE, -K, K}, KEY_STATE_PRESSED},
        {"tap, tap in one pass", {K, -K, K}, KEY_STATE_PRESSED},
        {"up key stays up at ageing", {AGE, AGE}, KEY_STATE_UP},
    };
    // Each case replays on its own fresh KC_INPUT, so no state carries from one case to the next.
    for (const Case& c : cases) {
        KC_INPUT fresh;
        play_on(fresh, c.steps);
        // Only the mouse-button case checks KEY_LBUTTON; every other case reads K.
        const int code = c.steps[0] == KEY_LBUTTON ? KEY_LBUTTON : K;
        EXPECT_EQ(fresh.get_key_state(code), c.state) << c.what;
    }
}

TEST_F(InputTest, HeldStateWrapsBackToTwo)
{
    struct Case
    {
        unsigned char before;
        bool repeat;
        unsigned char after;
    };
    // Ageing counts up to 125 and then falls back to 2 (124 gives 125, 125 gives 2, 126 gives 2).
    // A repeat key-down falls back one step sooner (120 gives 121, 121 gives 2, 125 gives 2).
    const Case cases[] = {
        {124, false, 125}, {125, false, 2}, {126, false, 2}, {120, true, 121}, {121, true, 2}, {125, true, 2},
    };
    for (const Case& c : cases) {
        // The state byte is written directly, so each case starts from its chosen value even
        // though the fixture's input is reused.
        input.keys[K] = c.before;
        if (c.repeat)
            input.on_key_down(K);
        else
            input.end_frame();
        EXPECT_EQ(input.keys[K], c.after) << int(c.before) << (c.repeat ? " repeat" : " ageing");
    }
}

TEST_F(InputTest, QueriesReadTheStateByte)
{
    play({KEY_LBUTTON, -KEY_LBUTTON});
    EXPECT_FALSE(input.is_pressed(KEY_LBUTTON));
    EXPECT_TRUE(input.is_released(KEY_LBUTTON));
    input.on_key_down(KEY_RBUTTON);
    EXPECT_TRUE(input.is_pressed(KEY_RBUTTON));
    // Codes -1 and 256 lie below and above the key table, and both read as KEY_STATE_UP.
    EXPECT_EQ(input.get_key_state(-1), KEY_STATE_UP);
    EXPECT_EQ(input.get_key_state(256), KEY_STATE_UP);
}

TEST_F(InputTest, ShiftDrivesTheCapsLockByteWhichNeverAges)
{
    play({KEY_SHIFT, AGE, AGE, AGE});
    EXPECT_EQ(input.keys[KEY_SHIFT], 4);
    // A shift press also sets the caps-lock byte to 1. Three ageings leave that byte at 1 while
    // shift climbs to 4. Releasing and then ageing shift takes caps-lock with it, to RELEASED and
    // then UP.
    EXPECT_EQ(input.keys[KEY_CAPITAL], 1);
    play({-KEY_SHIFT});
    EXPECT_EQ(input.keys[KEY_SHIFT], KEY_STATE_RELEASED);
    EXPECT_EQ(input.keys[KEY_CAPITAL], KEY_STATE_RELEASED);
    play({AGE});
    EXPECT_EQ(input.keys[KEY_SHIFT], KEY_STATE_UP);
    EXPECT_EQ(input.keys[KEY_CAPITAL], KEY_STATE_UP);
}

TEST_F(InputTest, KeysTypeTheirLayoutCharacterCasedByShift)
{
    // Steps before the key: shift held (S), shift pressed and released in
    // the same frame (R), none (-); then the key. The frame starts with an
    // 'x' typed, which keys that type nothing leave in place.
    struct Case
    {
        char before;
        int code;
        std::wstring typed;
    };
    const Case cases[] = {
        {'-', 'A', L"a"},
        {'S', 'A', L"A"},  // shift gives capitals through the caps-lock byte
        {'S', '1', L"1"},  // ... and leaves every other key unshifted
        {'S', 186, L";"},
        {'R', 'E', L"e"},  // a shift let go in this frame types no capital
        {'-', KEY_SPACE, L" "},
        {'-', KEY_TAB, L"\t"},
        {'-', KEY_ESCAPE, L"\x1b"},
        {'-', KEY_NUMPAD0 + 7, L"7"},
        {'S', KEY_MULTIPLY, L"*"},
        {'-', 188, L","},
        // Control keys never translate; keys without a character type nothing.
        {'-', KEY_BACK, L"x"},
        {'-', KEY_RETURN, L"x"},
        {'-', KEY_LEFT, L"x"},
        {'-', KEY_HOME, L"x"},
        {'-', KEY_INSERT, L"x"},
        {'-', KEY_DELETE, L"x"},
        {'-', KEY_F1, L"x"},
        {'-', KEY_PAUSE, L"x"},
        {'-', KEY_LBUTTON, L"x"},
        {'-', 300, L"x"},
    };
    // The fixture's input is reused, and each pass types 'X' first. A key that types nothing
    // therefore leaves the lowercase 'x' in typed and 'X' in typed_key.
    for (const Case& c : cases) {
        input.on_key_down('X');
        if (c.before != '-')
            input.on_key_down(KEY_SHIFT);
        // For 'R', shift is pressed and released before the key. The key then sees RELEASED in
        // shift and in the caps-lock byte, and types lowercase.
        if (c.before == 'R')
            input.on_key_up(KEY_SHIFT);
        input.on_key_down(static_cast<unsigned>(c.code));
        EXPECT_EQ(std::wstring(input.typed), c.typed) << c.code << " " << c.before;
        EXPECT_EQ(input.last_key, c.code);
        // typed_key follows the last key that typed a character. When the key types nothing,
        // typed_key keeps the 'X' pressed first.
        EXPECT_EQ(input.typed_key, c.typed == L"x" ? 'X' : c.code) << c.code;
        // Releasing shift and ageing twice must empty typed and reset last_key to 0 before the
        // next case, as the two checks below require.
        input.on_key_up(KEY_SHIFT);
        input.end_frame();
        input.end_frame();
        EXPECT_EQ(input.typed[0], L'\0');
        EXPECT_EQ(input.last_key, 0);
    }
}

TEST_F(InputTest, AKeyTypesWhatItShowsOnTheLayoutItWasPressedOn)
{
    // The pump names the symbol of the key that gave each code: a French
    // layout's digit-row key 2 shows 'é', a German one's key right of L 'ö'.
    key_seen('2', 0xE9);
    key_seen(186, 0xF6);
    key_seen(KEY_F1, 0x4000003A);  // a key symbol, no character
    struct Case
    {
        bool shift;
        int code;
        wchar_t typed;
    };
    const Case cases[] = {{false, '2', L'\u00e9'},
                          {false, 186, L'\u00f6'},
                          {true, 186, L'\u00d6'},  // capitals beyond ASCII too
                          {false, KEY_F1, L'\0'}};
    for (const Case& c : cases) {
        if (c.shift)
            input.on_key_down(KEY_SHIFT);
        input.on_key_down(static_cast<unsigned>(c.code));
        EXPECT_EQ(input.typed[0], c.typed) << c.code;
        input.on_key_up(KEY_SHIFT);
        input.end_frame();
        input.end_frame();
    }
    // After key_seen_reset, the code maps back to its default character, so '2' types '2'.
    key_seen_reset();
    wchar_t out[2] = {L'q', 0};
    // One character written returns 1. A negative code, or a buffer length of 0, returns -1.
    EXPECT_EQ(key_to_unicode('2', input.keys, out, 2), 1);
    EXPECT_EQ(out[0], L'2');
    EXPECT_EQ(key_to_unicode(-1, input.keys, out, 2), -1);
    EXPECT_EQ(key_to_unicode('2', input.keys, out, 0), -1);
}

TEST_F(InputTest, ControlKeyTable)
{
    const unsigned control[] = {8, 13, 16, 17, 35, 36, 37, 38, 39, 40, 45, 46};
    // These codes sit on either side of the control ranges, such as 7 and 9 around 8, 34 before
    // 35, 41 and 44 past 40, and 47 past 46, so an off-by-one in the table would show. 1000 lies
    // past 255.
    const unsigned other[] = {0, 1, 7, 9, 14, 20, 27, 32, 34, 41, 44, 47, 65, 255, 1000};
    for (unsigned code : control)
        EXPECT_TRUE(KC_INPUT::is_control_key(code)) << code;
    for (unsigned code : other)
        EXPECT_FALSE(KC_INPUT::is_control_key(code)) << code;
}

TEST_F(InputTest, FeedingFiresHooksWithTheCodeAndReturnsTheirResults)
{
    EXPECT_EQ(input.on_key_down(KEY_LBUTTON), 5);
    EXPECT_EQ(input.on_key_up(KEY_LBUTTON), 6);
    // The hook logs this as 123, so KEY_F1 is 112 in this key set.
    EXPECT_EQ(input.on_key_down(KEY_F1 + 11), 5);
    EXPECT_EQ(input.on_mouse_move(300, 200), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "up 1", "down 123", "move"}));
    // on_mouse_move stores the position in input.mouse, and g_mouse_pos reads the same position
    // while this input is current.
    EXPECT_EQ(input.mouse, KS_VECTOR2I(300, 200));
    EXPECT_EQ(*g_mouse_pos, KS_VECTOR2I(300, 200));

    // end_frame copies the current position into previous_mouse.
    input.end_frame();
    EXPECT_EQ(input.previous_mouse, KS_VECTOR2I(300, 200));

    // With the key-down slot empty, the press is still recorded, but on_key_down returns
    // RC_NO_CALLBACK.
    delete g_on_key_down;
    g_on_key_down = nullptr;
    EXPECT_EQ(input.on_key_down('A'), RC_NO_CALLBACK);
    EXPECT_TRUE(input.is_pressed('A'));
}

TEST_F(InputTest, PointerQueriesAndTheCurrentObject)
{
    // Constructing a KC_INPUT makes it current. As the inner block shows, destroying the current
    // one leaves current and g_mouse_pos null, even while the older input still exists.
    EXPECT_EQ(KC_INPUT::current, &input);
    input.on_mouse_move(12, 34);
    float x = -1, y = -1;
    // Pointer index 0 is the mouse and returns 1 with its position. Index 1 returns -1 and leaves
    // x and y untouched, and find_pointer(0) still gives null.
    EXPECT_EQ(input.get_pointer(&x, &y, 0), 1);
    EXPECT_FLOAT_EQ(x, 12.0f);
    EXPECT_FLOAT_EQ(y, 34.0f);
    x = y = -1;
    EXPECT_EQ(input.get_pointer(&x, &y, 1), -1);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_EQ(input.find_pointer(0), nullptr);
    {
        KC_INPUT other;
        EXPECT_EQ(KC_INPUT::current, &other);
    }
    EXPECT_EQ(KC_INPUT::current, nullptr);
    EXPECT_EQ(g_mouse_pos, nullptr);
}

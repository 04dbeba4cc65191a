// The protocol every behaviour shares: names, priority and levels, the
// finish callback (stored, replaced, fired once, never owned), MSG_FINISH_NOW
// and the codes a behaviour ignores, and life inside a KC_BASE_LIST.
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "bot_test_util.h"
#include "engine/core/base_list.h"
#include "engine/core/random.h"

namespace KIX::bot_test {
namespace {

// Everything a behaviour may animate, fresh for each case.
struct Targets
{
    // other sits at x = 100 so that joints and follows have a real distance to act on.
    KS_TRANSFORM3 t, other;
    KS_VERTEX vertices[4];
    // The vertex array views the four vertices above, so colour behaviours write into them.
    KS_VERTEX_ARRAY array{vertices, 4, nullptr, 0};
    float f = 0.0f;
    int i = 0;
    // All ones, so that any colour write to the word shows.
    u32 word = 0xFFFFFFFFu;
    KC_RANDOM random{0};
    Targets() { other.set_position(100.0f, 0.0f, 0.0f); }
};

using Maker = std::function<KC_BASE*(Targets&)>;

// label is for the trace; name, priority and levels are the values each new behaviour must carry.
struct Identity
{
    const char* label;
    Maker make;
    const char* name;
    float priority;
    int draw_level;
    int tick_level;
};

// Builds a transform that differs from the default only in x, used as a goal.
KS_TRANSFORM3 moved_to(float x)
{
    KS_TRANSFORM3 t;
    t.set_position(x, 0.0f, 0.0f);
    return t;
}

// kFinishCases reuses these makers by index, so reordering or inserting entries here breaks those
// cases. Behaviours named "nonamed" have priority 0 and draw level 1. The switch starts at tick
// level 0, idle until switched.
const Identity kIdentities[] = {
    {"sleep", [](Targets& s) { return bot_create_sleep(&s.i, nullptr, 1, 2); }, "bot_sleep", BOT_PRIORITY, 0, 1},
    {"sleep<int>", [](Targets& s) { return new KT_BOT_SLEEP<int>(&s.i, 3, 1); }, "bot_sleep_template", BOT_PRIORITY, 0,
     1},
    {"change_float", [](Targets& s) { return bot_create_change_float(&s.f, 1, 1, 0, 0); }, "bot_blink_change_float",
     BOT_PRIORITY, 0, 1},
    {"chart_boost", [](Targets&) { return bot_create_chart_boost("a", "b", 1); }, "nonamed", 0, 1, 1},
    {"move", [](Targets& s) { return bot_create_move(&s.t, 1, 0, 1, 1, 0, 0); }, "bot_move", BOT_PRIORITY, 0, 1},
    {"move_on", [](Targets& s) { return bot_create_move_on(&s.t, 1, 0, 1, 1, 0, 0); }, "nonamed", 0, 1, 1},
    {"move_loop", [](Targets& s) { return bot_create_move_loop_up(&s.t, 1, 0, 5, 0); }, "bot_move_loop", BOT_PRIORITY,
     0, 1},
    {"follow", [](Targets& s) { return bot_create_follow(&s.t, &s.other, 1, 1, false, 0); }, "bot_follow", BOT_PRIORITY,
     0, 1},
    {"move_bezier", [](Targets& s) { return bot_create_move_bezier(&s.t, {}, KS_VECTOR3(1, 0, 0), 1, 0, 0); },
     "bot_move_bezier", BOT_PRIORITY, 0, 1},
    {"move_cubebezier",
     [](Targets& s) {
         // A cubic curve with both control points at the origin and the end at x = 1.
         return bot_create_move_cubebezier(&s.t, KS_VECTOR3(), KS_VECTOR3(), KS_VECTOR3(1, 0, 0), 1, 0, 0);
     },
     "bot_move_cubebezier", BOT_PRIORITY, 0, 1},
    {"move_quadbezier",
     [](Targets& s) { return bot_create_move_quadbezier(&s.t, KS_VECTOR3(), KS_VECTOR3(1, 0, 0), 1, 0, 0); },
     "bot_move_quadbezier", BOT_PRIORITY, 0, 1},
    {"distance_joint", [](Targets& s) { return bot_create_distance_joint(&s.t, &s.other, 1, 0); }, "bot_distance_joint",
     BOT_PRIORITY, 0, 1},
    {"rigid_joint", [](Targets& s) { return bot_create_rigid_joint(&s.t, &s.other, 1, 0); }, "bot_rigid_joint",
     BOT_PRIORITY, 0, 1},
    {"rotate_on", [](Targets& s) { return bot_create_rotate_on(&s.t, 1, 0, 0, 0, 1, 0); }, "bot_rotate", BOT_PRIORITY,
     0, 1},
    {"rotate_to", [](Targets& s) { return bot_create_rotate_to(&s.t, 1, 0, 0, 0, 1, 0); }, "bot_rotate", BOT_PRIORITY,
     0, 1},
    {"scale", [](Targets& s) { return bot_create_scale(&s.t, 1, 0, 2, 2, 1, 0); }, "bot_scale", BOT_PRIORITY, 0, 1},
    {"transform", [](Targets& s) { return bot_create_transform(&s.t, moved_to(5), 1, 0); }, "bot_transform",
     BOT_PRIORITY, 0, 1},
    {"switch", [](Targets& s) { return bot_create_switch(&s.t, 1, moved_to(0), moved_to(5), 0); }, "bot_switch",
     BOT_PRIORITY, 0, 0},
    {"zoom_into", [](Targets& s) { return bot_create_zoom_into(&s.t, 800, 600, 1); }, "nonamed", 0, 1, 1},
    {"blob", [](Targets& s) { return bot_create_blob(&s.t, 1, 0.1f, 2, 1, 1, 1.5f, 0, false); }, "bot_blob",
     BOT_PRIORITY, 0, 1},
    {"swing", [](Targets& s) { return bot_create_swing(&s.f, 1, 0, 1, 0); }, "bot_swing", BOT_PRIORITY, 0, 1},
    {"color", [](Targets& s) { return bot_create_color(&s.array, 1, KS_COLOR(0u), 0); }, "bot_color", BOT_PRIORITY, 0,
     1},
    {"color_js", [](Targets& s) { return bot_create_color_js(&s.word, 1, KS_COLOR(0u), 0); }, "bot_color", BOT_PRIORITY,
     0, 1},
    {"blink_analog",
     [](Targets& s) { return bot_create_blink_analog(&s.array, 0, 255, 0.1f, 0.2f, 3, 1, false, 2, 0); },
     "bot_blink_analog", BOT_PRIORITY, 0, 1},
    {"blink_pulse", [](Targets& s) { return bot_create_blink_pulse(&s.array, 0, 255, 0.1f, 0.2f, 3, 1, false, 2, 0); },
     "bot_blink_pulse", BOT_PRIORITY, 0, 1},
    {"lazy_blinker", [](Targets& s) { return bot_create_lazy_blinker(&s.array, 1, 1, 1, 0); }, "bot_lazy_blinker",
     BOT_PRIORITY, 0, 1},
};

// Empty fixture; all shared setup and teardown come from BotTest.
class BotProtocol : public BotTest
{};

TEST_F(BotProtocol, EveryBehaviourCarriesItsTypeNamePriorityAndLevels)
{
    for (const Identity& c : kIdentities) {
        SCOPED_TRACE(c.label);
        Targets s;
        // The maker returns a new object, which the unique_ptr owns and deletes.
        std::unique_ptr<KC_BASE> bot(c.make(s));
        EXPECT_EQ(bot->name, c.name);
        EXPECT_EQ(bot->last_name, "nolastname");
        EXPECT_EQ(bot->priority, c.priority);
        EXPECT_EQ(bot->draw_level, c.draw_level);
        EXPECT_EQ(bot->tick_level, c.tick_level);
    }
}

// memcpy reads the float's bits without breaking aliasing rules. The test pins BOT_PRIORITY's
// exact bit pattern.
TEST_F(BotProtocol, PriorityIsJustBelowTheLargestFloat)
{
    u32 bits = 0;
    std::memcpy(&bits, &BOT_PRIORITY, sizeof bits);
    EXPECT_EQ(bits, 0x7f7fc99eu);
}

// Codes that are not handled, including negative and large ones, must answer 0 and write to none
// of the shared targets.
TEST_F(BotProtocol, DrawAndUnknownCodesAreIgnored)
{
    for (const Identity& c : kIdentities) {
        SCOPED_TRACE(c.label);
        Targets s;
        std::unique_ptr<KC_BASE> bot(c.make(s));
        const KS_TRANSFORM3 before = s.t;
        for (int msg : {MSG_DRAW, 0, 7, 44, 1000, -1}) {
            EXPECT_EQ(bot->message(msg, 1, 2, 3, &s), 0);
        }
        EXPECT_EQ(s.t.pos, before.pos);
        EXPECT_EQ(s.t.scale, before.scale);
        EXPECT_EQ(s.word, 0xFFFFFFFFu);
        EXPECT_EQ(s.i, 0);
    }
}

// How each class answers MSG_FINISH_NOW: whether it fires its callback then,
// with which argument, and in which later tick it ends (0: it does not).
struct FinishCase
{
    // Fields: the trace label and the maker.
    const char* label;
    Maker make;
    // Whether the callback fires on the message itself.
    bool fires;
    // True if the callback argument is the attached record; false if it is null.
    bool passes_sender;
    // The tick that answers RC_FINISHED after the message; 0 means none within the 50-tick cap.
    int ends_at_tick;
    // Runs right after the message, before any tick, to check the end the message wrote.
    std::function<void(const Targets&)> check_end;
};

// Several cases replace the shared maker with one whose end is away from the origin, so the
// written end can be seen. The ignoring classes still end by time at 0.25 s steps: the 1 s int
// sleep at tick 4; move_on and distance_joint after four steps, at tick 5.
const FinishCase kFinishCases[] = {
    {"sleep", kIdentities[0].make, true, false, 1, [](const Targets& s) { EXPECT_EQ(s.i, 2); }},
    {"change_float", kIdentities[2].make, true, false, 1, nullptr},
    {"move", [](Targets& s) { return bot_create_move(&s.t, 1, 0, 7, 8, 9, 0); }, true, true, 1,
     [](const Targets& s) { EXPECT_EQ(s.t.pos, KS_VECTOR3(7, 8, 9)); }},
    {"move_loop", kIdentities[6].make, true, false, 1, nullptr},
    {"follow", kIdentities[7].make, true, false, 1, nullptr},
    {"move_bezier", kIdentities[8].make, true, true, 1, nullptr},
    {"move_cubebezier", kIdentities[9].make, true, true, 1, nullptr},
    {"move_quadbezier",
     [](Targets& s) { return bot_create_move_quadbezier(&s.t, KS_VECTOR3(), KS_VECTOR3(4, 5, 6), 1, 0, 0); }, true,
     false, 1, [](const Targets& s) { EXPECT_EQ(s.t.pos, KS_VECTOR3(4, 5, 6)); }},
    {"rigid_joint", kIdentities[12].make, true, false, 1, nullptr},
    {"rotate_on", kIdentities[13].make, true, false, 1, nullptr},
    {"rotate_to", kIdentities[14].make, true, false, 1, nullptr},
    {"scale", kIdentities[15].make, true, false, 1,
     [](const Targets& s) { EXPECT_EQ(s.t.scale, KS_VECTOR3(2, 2, 1)); }},
    {"transform", kIdentities[16].make, true, false, 1,
     [](const Targets& s) { EXPECT_EQ(s.t.pos, KS_VECTOR3(5, 0, 0)); }},
    {"zoom_into", kIdentities[18].make, true, false, 1,
     [](const Targets& s) { EXPECT_EQ(s.t.scale, KS_VECTOR3(1, 1, 0)); }},
    // A blob still steps once at the end of its pulse before it ends.
    {"blob", kIdentities[19].make, true, false, 2,
     [](const Targets& s) { EXPECT_EQ(s.t.scale, KS_VECTOR3(1.5f, 1.5f, 0)); }},
    {"color", kIdentities[21].make, true, false, 1, [](const Targets& s) { EXPECT_EQ(s.array.color(), 0u); }},
    {"color_js", kIdentities[22].make, true, false, 1, [](const Targets& s) { EXPECT_EQ(s.word, 0u); }},
    // Classes that ignore it.
    {"sleep<int>", kIdentities[1].make, false, false, 4, nullptr},
    {"move_on", kIdentities[5].make, false, false, 5, nullptr},
    {"distance_joint", kIdentities[11].make, false, false, 5, nullptr},
    {"endless follow", [](Targets& s) { return bot_create_follow(&s.t, &s.other, 1, 0, false, 0); }, false, false, 0,
     nullptr},
    {"endless rigid joint", [](Targets& s) { return bot_create_rigid_joint(&s.t, &s.other, 0, 0); }, false, false, 0,
     nullptr},
    {"looping blob", [](Targets& s) { return bot_create_blob(&s.t, 1, 0.1f, 2, 1, 1, 1.5f, 0, true); }, false, false, 0,
     nullptr},
    {"switch", kIdentities[17].make, false, false, 0, nullptr},
    {"endless blink_analog",
     [](Targets& s) { return bot_create_blink_analog(&s.array, 0, 255, 0.1f, 0.2f, 3, 1, true, 2, 0); }, false, false,
     0, nullptr},
    {"swing", kIdentities[20].make, false, false, 0, nullptr},
};

TEST_F(BotProtocol, FinishNowWritesTheEndFiresOnceAndEndsAtTheNextTick)
{
    for (const FinishCase& c : kFinishCases) {
        SCOPED_TRACE(c.label);
        Targets s;
        std::unique_ptr<KC_BASE> bot(c.make(s));
        CallRecord record;
        record.attach(*bot);
        // The message answers 0 whether or not the class acts on it.
        EXPECT_EQ(bot->message(MSG_FINISH_NOW, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(record.calls, c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_EQ(record.argument, c.passes_sender ? &record : nullptr);
        }
        if (c.check_end)
            c.check_end(s);
        EXPECT_EQ(ticks_to_finish(*bot, 0.25f, 50), c.ends_at_tick);
        // Never a second time, whatever the ticks did.
        EXPECT_LE(record.calls, 1);
    }
}

// Each attach overwrites the stored callback; only the last one fires. 0.5 s at 0.25 ends at tick
// 2.
TEST_F(BotProtocol, ASecondFinishCallbackReplacesTheFirst)
{
    Targets s;
    std::unique_ptr<KC_BASE> bot(bot_create_sleep(nullptr, nullptr, 0.5f, 0));
    CallRecord first, second;
    first.attach(*bot);
    second.attach(*bot);
    EXPECT_EQ(ticks_to_finish(*bot, 0.25f), 2);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    // Ticking a finished sleep again writes nothing more through the callback.
    tick(*bot);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(BotProtocol, DelayIsConsumedBeforeTheStartIsCaptured)
{
    // With delay 0 the start is captured at construction: the first tick steps.
    KS_TRANSFORM3 t;
    KC_BOT_MOVE now(&t, 1, 0, 10, 0, 0, 0);
    // Setting the position after construction has no effect on where the move starts.
    t.set_position(50, 0, 0);  // too late: the start was taken already
    g_frame_time = 0.5f;
    tick(now);
    // The first tick writes fraction 0 of the start captured at construction, so the 50 is
    // overwritten with 0.
    EXPECT_EQ(t.pos.x, 0.0f);

    // With a delay, the ticks that consume it leave the target alone, and the
    // one that ends it only captures.
    KS_TRANSFORM3 u;
    KC_BOT_MOVE later(&u, 1, 0, 10, 0, 0, 0.5f);
    g_frame_time = 0.25f;
    tick(later);
    u.set_position(4, 0, 0);
    // The second 0.25 tick ends the 0.5 delay and only captures x = 4.
    EXPECT_EQ(tick(later), 0);
    EXPECT_EQ(u.pos.x, 4.0f);
    tick(later);
    EXPECT_EQ(u.pos.x, 4.0f);  // the first step writes the captured start
    tick(later);
    // The next tick writes fraction 0.25 of the way from the captured 4 to 10: 4 + 0.25 × 6 = 5.5.
    EXPECT_FLOAT_EQ(u.pos.x, 5.5f);
}

// The list owns what it holds: it deletes a behaviour once it finishes, and delete_all frees the
// rest. A 0.2 s move at 0.1 writes fractions 0, 0.5 and 1 and ends at the fourth tick_all. The
// move pointer must not be used after that.
TEST_F(BotProtocol, AListTicksBehavioursDeletesFinishedOnesAndSkipsAnIdleSwitch)
{
    Targets s;
    KC_BASE_LIST list;
    CallRecord record;
    KC_BOT_MOVE* move = bot_create_move(&s.t, 0.2f, 0, 10, 0, 0, 0);
    list.add(move);
    record.attach(*move);
    KC_BOT_SWITCH* sw = bot_create_switch(&s.other, 0.2f, moved_to(0), moved_to(50), 0);
    list.add(sw);
    list.add(bot_create_chart_boost(nullptr, "b", 3));
    g_frame_time = 0.1f;
    list.tick_all();  // the marker leaves at its first tick
    EXPECT_EQ(list.size(), 2u);
    list.tick_all();
    list.tick_all();
    list.tick_all();
    EXPECT_EQ(list.size(), 1u);  // the move is gone, the idle switch stays
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(s.t.pos.x, 10.0f);
    // other still sits at 100, where the Targets constructor put it.
    EXPECT_EQ(s.other.pos.x, 100.0f);  // an idle switch is not even ticked
    sw->switch_to(true);
    list.tick_all();
    // A 0.2 s switch at 0.1 reaches b in two ticks and then drops back to tick level 0.
    list.tick_all();
    EXPECT_EQ(s.other.pos.x, 50.0f);
    EXPECT_EQ(sw->tick_level, 0);
    list.delete_all();
}

// bot_truncate drops the fraction toward zero and saturates at the int limits, including infinity;
// NaN gives 0.
TEST_F(BotProtocol, TruncationStaysDefinedForEveryFloat)
{
    struct Case
    {
        float value;
        int expected;
    };
    const Case cases[] = {{127.9f, 127},
                          {-3.7f, -3},
                          {3e9f, std::numeric_limits<int>::max()},
                          {-3e9f, std::numeric_limits<int>::min()},
                          {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(bot_truncate(c.value), c.expected) << c.value;
    }
    // 300 & 0xFF is 44, which is 0x2C. It replaces the top byte and leaves the other three alone.
    EXPECT_EQ(bot_with_alpha(0x12345678u, 300), 0x2C345678u);  // low 8 bits of 300
}

// A sleep carries BOT_PRIORITY and a chart marker carries 0. The comparison answers false whenever
// either side is null.
TEST_F(BotProtocol, PriorityGreaterNeedsTwoObjects)
{
    Targets s;
    std::unique_ptr<KC_BASE> high(bot_create_sleep(nullptr, nullptr, 1, 0));
    std::unique_ptr<KC_BASE> low(bot_create_chart_boost("", "", 0));
    EXPECT_TRUE(priority_greater(high.get(), low.get()));
    EXPECT_FALSE(priority_greater(low.get(), high.get()));
    EXPECT_FALSE(priority_greater(high.get(), nullptr));
    EXPECT_FALSE(priority_greater(nullptr, low.get()));
}

}  // namespace
}  // namespace KIX::bot_test

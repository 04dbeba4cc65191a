/*
 * Tests a priority-ordered list of message-handling items: ticking, drawing, broadcasting,
 * searching, detaching and deleting. Probe items log each message they receive into a shared
 * vector and return a scripted answer, so each test compares the log with the expected call order.
 * The fixture adds probes, runs one tick pass through pass(), and on teardown deletes whatever is
 * left and checks that Probe::alive is back to zero. That check catches any item the list forgot
 * to free and any it freed twice.
 */
#include "engine/core/base_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KIX {
namespace {

// Records every message it gets in a shared log; answers a scripted result
// and can append a new item to a list from inside its handler.
class Probe : public KC_BASE
{
public:
    Probe(std::vector<std::string>& log, std::string tag, float prio, int answer = 0)
        : log_(log), tag_(std::move(tag)), answer_(answer)
    {
        // priority is a KC_BASE member, so it can only be set in the body, not in the initialiser
        // list.
        priority = prio;
        ++alive;
    }
    ~Probe() override { --alive; }
    int message(int msg, int, int, int, void*) override
    {
        // Tick messages log the bare tag and any other message appends ":" and its number, so
        // "1:2" in the draw test shows that drawing sends message 2.
        log_.push_back(tag_ + (msg == MSG_TICK ? "" : ":" + std::to_string(msg)));
        // Spawns at most once: the pointer is cleared after one add. The new item's priority is 10
        // higher, so the next sort puts it first.
        if (spawn_into) {
            spawn_into->add(new Probe(log_, tag_ + "+", priority + 10));
            spawn_into = nullptr;
        }
        return answer_;
    }
    void answer(int a) { answer_ = a; }
    KC_BASE_LIST* spawn_into = nullptr;
    // Counts live probes across every test, so teardown can prove that each deleted item was
    // really destroyed.
    static inline int alive = 0;

private:
    std::vector<std::string>& log_;
    std::string tag_;
    int answer_;
};

class BaseListTest : public ::testing::Test
{
protected:
    Probe* add(const std::string& tag, float prio, int answer = 0)
    {
        auto* p = new Probe(log, tag, prio, answer);
        list.add(p);
        return p;
    }
    std::vector<std::string> pass()
    {
        // Cleared first so the result holds only this pass.
        log.clear();
        list.tick_all();
        return log;
    }
    void TearDown() override
    {
        list.delete_all();
        EXPECT_EQ(Probe::alive, 0);
    }
    std::vector<std::string> log;
    KC_BASE_LIST list;
};

using Log = std::vector<std::string>;

TEST(Base, Defaults)
{
    std::vector<std::string> log;
    Probe p(log, "p", 0);
    EXPECT_EQ(p.name, "nonamed");
    EXPECT_EQ(p.last_name, "nolastname");
    EXPECT_EQ(p.id, 0x64696F6Eu);  // 'n' 'o' 'i' 'd', first in the low byte
    EXPECT_EQ(p.tick_level, 1);
    EXPECT_EQ(p.draw_level, 1);
}

// The first pass runs in insertion order and the second in descending priority, so the sort made
// during a pass only takes effect on the next one. Drawing runs the other way, lowest priority
// first.
TEST_F(BaseListTest, PriorityOrderSettlesAfterOnePass)
{
    add("1", 1);
    add("3", 3);
    add("2", 2);
    EXPECT_EQ(pass(), (Log{"1", "3", "2"}));
    EXPECT_EQ(pass(), (Log{"3", "2", "1"}));
    log.clear();
    list.draw_all();
    EXPECT_EQ(log, (Log{"1:2", "2:2", "3:2"}));  // lowest first, highest on top
    EXPECT_EQ(list.last_pass, 1);
}

// Alive dropping to 2 shows that an RC_FINISHED item is deleted, not just unlinked, and the item
// after it still gets its tick in the same pass.
TEST_F(BaseListTest, FinishedItemsAreDeletedAndTheNextStillTicks)
{
    add("a", 3);
    add("b", 2, RC_FINISHED);
    add("c", 1);
    EXPECT_EQ(pass(), (Log{"a", "b", "c"}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(Probe::alive, 2);
    EXPECT_EQ(pass(), (Log{"a", "c"}));
}

// RC_STOP ends the pass before "after" and also skips the sort, so order only changes after a pass
// that runs to the end. Drawing likewise halts at the stopping item.
TEST_F(BaseListTest, StopEndsThePassAndDefersTheSort)
{
    add("low", 1);
    Probe* stopper = add("high", 5, RC_STOP);
    add("after", 9);
    EXPECT_EQ(pass(), (Log{"low", "high"}));
    EXPECT_EQ(pass(), (Log{"low", "high"}));  // still unsorted
    stopper->answer(0);
    EXPECT_EQ(pass(), (Log{"low", "high", "after"}));
    EXPECT_EQ(pass(), (Log{"after", "high", "low"}));
    log.clear();
    stopper->answer(RC_STOP);
    list.draw_all();
    EXPECT_EQ(log, (Log{"low:2", "high:2"}));
}

// An item added during a pass is ticked at the end of that same pass.
TEST_F(BaseListTest, ItemsAddedDuringAPassTickInIt)
{
    Probe* a = add("a", 2);
    add("b", 1);
    a->spawn_into = &list;
    EXPECT_EQ(pass(), (Log{"a", "b", "a+"}));
    EXPECT_EQ(pass(), (Log{"a+", "a", "b"}));
}

TEST_F(BaseListTest, TickFilter)
{
    Probe* zero = add("zero", 2);
    zero->tick_level = 0;
    add("one", 1);
    EXPECT_EQ(pass(), (Log{"one"}));
    list.tick_mode = FILTER_LESS_EQUAL;
    list.tick_threshold = 0;
    EXPECT_EQ(pass(), (Log{"zero"}));
    list.tick_mode = FILTER_NOT_EQUAL;
    EXPECT_EQ(pass(), (Log{"one"}));
    list.tick_mode = FILTER_EQUAL;
    EXPECT_EQ(pass(), (Log{"zero"}));
    list.tick_mode = 0;  // any other mode: always
    EXPECT_EQ(pass(), (Log{"zero", "one"}));
    list.tick_mode = FILTER_EQUAL;
    list.draw_threshold = 7;
    // reset_levels puts the thresholds back to 1. The FILTER_EQUAL pass that follows ticks only
    // the level-1 item, which shows the tick threshold was reset as well.
    list.reset_levels();
    EXPECT_EQ(list.draw_threshold, 1);
    EXPECT_EQ(pass(), (Log{"one"}));
}

TEST_F(BaseListTest, Broadcast)
{
    Probe* m = add("m", 3);
    m->name = "bot_move";
    m->id = fourcc("abcd");
    add("x", 2)->last_name = "second";
    add("y", 1, 5);
    log.clear();
    // The trailing arguments filter by name, last_name and id. The unfiltered broadcast returns 5,
    // the only non-zero answer.
    EXPECT_EQ(list.broadcast(38, 0, 0, 0, nullptr, "bot_move"), 0);
    EXPECT_EQ(log, (Log{"m:38"}));
    log.clear();
    EXPECT_EQ(list.broadcast(45), 5);
    EXPECT_EQ(log, (Log{"m:45", "x:45", "y:45"}));
    log.clear();
    EXPECT_EQ(list.broadcast(45, 0, 0, 0, nullptr, nullptr, "second"), 0);
    EXPECT_EQ(log, (Log{"x:45"}));
    log.clear();
    list.broadcast(45, 0, 0, 0, nullptr, nullptr, nullptr, fourcc("abcd"));
    EXPECT_EQ(log, (Log{"m:45"}));
    log.clear();
    EXPECT_EQ(list.broadcast(45, 0, 0, 0, nullptr, nullptr, nullptr, 0, true, false), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(BaseListTest, BroadcastAndCollect)
{
    add("a", 3, RC_FINISHED);
    add("b", 2, RC_STOP);
    add("c", 1);
    log.clear();
    // "a" finishes and is removed, and "b" stops the broadcast, so "c" never hears it.
    EXPECT_EQ(list.broadcast_and_collect(45), 2);
    EXPECT_EQ(log, (Log{"a:45", "b:45"}));
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(BaseListTest, SearchDetachAndDelete)
{
    Probe* a = add("a", 1);
    a->name = "bot";
    a->last_name = "one";
    Probe* b = add("b", 1);
    b->name = "bot";
    b->last_name = "two";
    b->id = fourcc("bbbb");
    b->detach_mark = 7;
    // Both items share the name and priority, so the first one added is found.
    EXPECT_EQ(list.find_by_name("bot"), a);
    EXPECT_EQ(list.find_by_id(fourcc("bbbb")), b);
    EXPECT_EQ(list.find_by_name("none"), nullptr);
    // Detach removes b by name and last_name without deleting it and zeroes its detach_mark. The
    // test must then delete b itself.
    EXPECT_EQ(list.detach("bot", "two", 0), b);
    EXPECT_EQ(b->detach_mark, 0);
    EXPECT_EQ(list.count_items(), 1);
    EXPECT_EQ(list.current, a);
    delete b;
    list.delete_by_name_and_id("bot", fourcc("zzzz"));
    EXPECT_EQ(list.size(), 1u);
    // Only an exact id match deletes. "a" still has the default 'noid' id.
    list.delete_by_name_and_id("bot", fourcc("noid"));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(Probe::alive, 0);
}

// Destroying the list leaves its items alive, so whoever added them must free them.
TEST(BaseListLifetime, DestroyingAListLeavesItsItems)
{
    std::vector<std::string> log;
    Probe* kept = new Probe(log, "kept", 1);
    {
        KC_BASE_LIST list;
        list.add(kept);
    }
    EXPECT_EQ(Probe::alive, 1);
    delete kept;
}

TEST(BaseVector, TickAndMessage)
{
    std::vector<std::string> log;
    std::vector<KC_BASE*> items{new Probe(log, "a", 0, RC_FINISHED), new Probe(log, "b", 0)};
    EXPECT_EQ(tick_vector(&items), 1);
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(message_vector(&items, 9), 1);
    EXPECT_EQ(message_vector_4(&items), 1);
    EXPECT_EQ(log.back(), "b:4");
    // Null vectors return 0 instead of failing.
    EXPECT_EQ(tick_vector(nullptr), 0);
    EXPECT_EQ(message_vector(nullptr, 1), 0);
    delete items[0];
}

}  // namespace
}  // namespace KIX

// The control tree: walks, focus, lookup, removal, placement and the root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_root.h"

using namespace KIX;

namespace {

using Log = std::vector<std::string>;

// A control whose slots answer scripted codes and log every call.
class Probe : public KC_GUI_OBJECT
{
public:
    // Every Probe writes into the one Log owned by the fixture and keeps only a pointer to it, so
    // that Log must outlive the probes in the tree.
    Probe(int id, Log* log) : KC_GUI_OBJECT(id), log_(log) {}
    // Each field is the code the matching slot reports. With EVT_NONE a slot reports nothing, so
    // the walks pass over it, as the key-up walk with no codes set shows.
    int32_t move_code = EVT_NONE, down_code = EVT_NONE, up_code = EVT_NONE, update_code = EVT_NONE;

    KS_GUI_EVENT* on_mouse_move() override { return answer("m", move_code); }
    KS_GUI_EVENT* on_key_down() override { return answer("d", down_code); }
    KS_GUI_EVENT* on_key_up() override { return answer("u", up_code); }
    KS_GUI_EVENT* update() override { return answer("t", update_code); }
    void draw() override { log_->push_back("draw" + std::to_string(get_id())); }

private:
    // Logs the slot letter followed by the id (a1's mouse move logs "m11"), then hands the code to
    // report. The tests compare these strings to check the exact order of each walk.
    KS_GUI_EVENT* answer(const char* slot, int32_t code)
    {
        log_->push_back(slot + std::to_string(get_id()));
        return report(code);
    }
    Log* log_;
};

// The probes are allocated with new and handed to the root or to a. Once added, no test deletes
// them; the one refused control in the layout tests is deleted by hand.
struct Tree : ::testing::Test
{
    // root object 0 with children a(1) [a1(11)], b(2), c(3)
    Log log;
    KC_GUI_ROOT root;
    Probe* a = new Probe(1, &log);
    Probe* a1 = new Probe(11, &log);
    Probe* b = new Probe(2, &log);
    Probe* c = new Probe(3, &log);

    void SetUp() override
    {
        root.add(a);
        a->add_child(a1);
        root.add(b);
        root.add(c);
    }
    // Setting focus on the root's object alone is enough: the tests that call this then expect a,
    // a1, b and c to be focused as well.
    void focus_all() { root.object->set_focused(true); }
};

// index_of_child returns the child count for a control that is not a direct child. The root's
// object has three children, so a1 gives 3; a1 has none, so asking it gives 0.
TEST_F(Tree, AddingLinksParentTransformAndRoot)
{
    EXPECT_EQ(a1->parent, a);
    EXPECT_EQ(a1->transform->parent, a->transform);
    EXPECT_EQ(a1->root, &root);
    EXPECT_EQ(root.object->index_of_child(c), 2);
    EXPECT_EQ(root.object->index_of_child(a1), 3);  // not a direct child: the count
    EXPECT_EQ(a1->index_of_child(a), 0);            // no children at all
}

// The mouse-move walk visits a child's subtree before the child itself ("m11" before "m1") and
// stops at the first reporter. With b reporting, c and the root's own slot are skipped, and
// last_event_id reads 2.
TEST_F(Tree, FirstReporterEndsMouseMoveAndUpdateWalks)
{
    b->move_code = EVT_ENTER;
    KS_GUI_EVENT* result = root.on_mouse_move();
    ASSERT_EQ(result, &b->event);
    EXPECT_EQ(root.last_event_id(), 2);
    EXPECT_EQ(root.last_event_code(), EVT_ENTER);
    // a's subtree first, then b; c and the root's own slot are never reached.
    EXPECT_EQ(log, (Log{"m11", "m1", "m2"}));

    // With nothing reporting, every control is visited, the walk returns null and last_event is
    // reset to null, so last_event_id reads 0 rather than keeping the earlier 2.
    log.clear();
    EXPECT_EQ(root.on_key_up(), nullptr);
    EXPECT_EQ(log, (Log{"u11", "u1", "u2", "u3"}));
    EXPECT_EQ(root.last_event, nullptr);
    EXPECT_EQ(root.last_event_id(), 0);
}

// For each code, the table says whether a report from b also focuses its parent (the root's
// object) and unfocuses b's siblings together with their subtrees.
TEST_F(Tree, FocusTakingCodesMoveTheFocus)
{
    struct Case
    {
        int32_t code;
        bool takes_focus;
    };
    const Case cases[] = {{EVT_ENTER, false},     {EVT_LEAVE, false}, {EVT_DRAG, false}, {EVT_CHANGED, false},
                          {EVT_TAKE_FOCUS, true}, {EVT_PRESS, true},  {EVT_CLICK, true}, {EVT_FOCUS, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // Reset before each case: clearing the whole tree and then focusing the four probes by
        // hand, so each code starts from the same state.
        root.object->set_focused(false);
        a->focused = c->focused = a1->focused = b->focused = true;
        root.object->focused = false;
        b->move_code = k.code;
        root.on_mouse_move();
        EXPECT_EQ(root.object->focused, k.takes_focus);
        // Siblings before and after lose it, with their subtrees; the reporter keeps it.
        EXPECT_EQ(a->focused, !k.takes_focus);
        EXPECT_EQ(a1->focused, !k.takes_focus);
        EXPECT_EQ(c->focused, !k.takes_focus);
        EXPECT_TRUE(b->focused);
    }
}

// The update walk stops at reporter b. Only a and a1, visited before it, lose focus, and c, never
// reached, keeps its focus.
TEST_F(Tree, UpdateWalkClearsFocusOnlyBeforeTheReporter)
{
    focus_all();
    b->update_code = EVT_PRESS;
    EXPECT_EQ(root.update(), &b->event);
    EXPECT_FALSE(a->focused);
    EXPECT_FALSE(a1->focused);
    EXPECT_TRUE(b->focused);
    EXPECT_TRUE(c->focused);
}

// Key-down does not stop at a reporter: all four probes are logged, and the call returns the root
// object's own null result. a1 reports first and c later, so c's report unfocuses a1 again.
TEST_F(Tree, KeyDownReachesEveryControlAndReturnsTheRootsOwnResult)
{
    focus_all();
    a1->down_code = EVT_PRESS;
    c->down_code = EVT_CLICK;
    EXPECT_EQ(root.on_key_down(), nullptr);
    EXPECT_EQ(log, (Log{"d11", "d1", "d2", "d3"}));
    // The later reporter had the last word on the focus.
    EXPECT_TRUE(c->focused);
    EXPECT_FALSE(a->focused);
    EXPECT_FALSE(a1->focused);
    EXPECT_FALSE(b->focused);
    EXPECT_EQ(c->get_event_code(), EVT_CLICK);
}

// A reporter with stop_key_walk set ends the key-down walk: c is never logged, and b's event is
// returned.
TEST_F(Tree, StopKeyWalkEndsTheParentsKeyDownWalk)
{
    b->down_code = EVT_PRESS;
    b->stop_key_walk = true;
    EXPECT_EQ(root.on_key_down(), &b->event);
    EXPECT_EQ(log, (Log{"d11", "d1", "d2"}));
}

// The log test relies on ids: only a (1) and a1 (11) contain the digit "1", so no such entry means
// the disabled subtree was skipped by all four walks. Drawing still reaches it, parent before
// child.
TEST_F(Tree, DisabledHidesSubtreeFromInputButNotFromDrawing)
{
    a->set_enabled(false);
    a1->move_code = a1->down_code = a1->up_code = a1->update_code = EVT_PRESS;
    EXPECT_EQ(root.on_mouse_move(), nullptr);
    EXPECT_EQ(root.on_key_down(), nullptr);
    EXPECT_EQ(root.on_key_up(), nullptr);
    EXPECT_EQ(root.update(), nullptr);
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find("1"), std::string::npos) << entry;

    log.clear();
    root.draw();
    EXPECT_EQ(log, (Log{"draw1", "draw11", "draw2", "draw3"}));
}

// Hiding a keeps a1 in the input walks but removes both from drawing. Disabling the root then
// makes its mouse walk return null.
TEST_F(Tree, InvisibleHidesSubtreeFromDrawingButStillReacts)
{
    a->set_visible(false);
    a1->move_code = EVT_ENTER;
    EXPECT_EQ(root.on_mouse_move(), &a1->event);
    log.clear();
    root.draw();
    EXPECT_EQ(log, (Log{"draw2", "draw3"}));
    root.set_enabled(false);
    EXPECT_FALSE(root.is_enabled());
    EXPECT_EQ(root.on_mouse_move(), nullptr);
}

// The search is depth first: deep, id 2 under a1, is found before b. The node asked is never
// matched itself, so id 0 of the root's object and a's own id 1 give null. A missing id yields
// event code 0.
TEST_F(Tree, FindByIdIsDepthFirstAndSkipsTheNodeItself)
{
    Probe* deep = new Probe(2, &log);
    a1->add_child(deep);
    EXPECT_EQ(root.find_by_id(2), deep);  // a's subtree is searched before b
    EXPECT_EQ(root.find_by_id(0), nullptr);
    EXPECT_EQ(root.find_by_id(99), nullptr);
    EXPECT_EQ(a->find_by_id(1), nullptr);
    c->event.code = EVT_CLICK;
    EXPECT_EQ(root.get_event_code_by_id(3), EVT_CLICK);
    EXPECT_EQ(root.get_event_code_by_id(99), 0);
    c->set_id(0);
    EXPECT_EQ(root.find_by_id(0), c);
}

// remove_by_id takes every control with the id at any depth: a1, renamed to 2 under a, and b. The
// root's children become a and c, in that order.
TEST_F(Tree, RemovalByIdCanTakeSeveralControls)
{
    a1->set_id(2);
    root.remove_by_id(2);  // a1 under a, then b; c stays
    EXPECT_EQ(root.find_by_id(2), nullptr);
    EXPECT_TRUE(a->children.empty());
    ASSERT_EQ(root.object->children.size(), 2u);
    EXPECT_EQ(root.object->children[1], c);

    root.remove(a);
    ASSERT_EQ(root.object->children.size(), 1u);
    // A control on the stack that was never added: removing it must leave the tree as it was.
    Probe stranger(7, &log);
    root.remove(&stranger);  // not in the tree: nothing happens
    EXPECT_EQ(root.object->children.size(), 1u);
    root.clear();
    EXPECT_TRUE(root.object->children.empty());
}

// The last result must not outlive its control, however the control left:
// through the root, through a node below it, or with everything else.
TEST_F(Tree, LastEventForgetsARemovedReporter)
{
    // Captureless lambdas convert to plain function pointers. Each case takes the reporter out of
    // the tree in a different way.
    const struct
    {
        const char* how;
        void (*remove)(KC_GUI_ROOT&, Probe* a, Probe* a1);
    } cases[] = {
        {"root remove", [](KC_GUI_ROOT& r, Probe*, Probe* a1) { r.remove(a1); }},
        {"root remove by id", [](KC_GUI_ROOT& r, Probe*, Probe*) { r.remove_by_id(11); }},
        {"root clear", [](KC_GUI_ROOT& r, Probe*, Probe*) { r.clear(); }},
        {"node remove", [](KC_GUI_ROOT&, Probe* a, Probe* a1) { a->remove_child(a1); }},
        {"parent removed", [](KC_GUI_ROOT& r, Probe* a, Probe*) { r.remove(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh tree for each case, so the fixture's root is not touched. The reporter answers
        // key-up with EVT_CLICK and so becomes last_event before it is removed.
        KC_GUI_ROOT tree;
        Probe* parent = new Probe(1, &log);
        Probe* reporter = new Probe(11, &log);
        reporter->up_code = EVT_CLICK;
        tree.add(parent);
        parent->add_child(reporter);
        tree.add(new Probe(2, &log));
        ASSERT_EQ(tree.on_key_up(), &reporter->event);
        EXPECT_EQ(tree.last_event_id(), 11);
        c.remove(tree, parent, reporter);
        EXPECT_EQ(tree.last_event_id(), 0);
        EXPECT_EQ(tree.last_event_code(), 0);
    }
    // Removing another control keeps the result of one still there.
    a1->up_code = EVT_CLICK;
    // a1 becomes last_event through the fixture's root. Removing c, which is not the reporter,
    // must leave that result in place.
    root.on_key_up();
    root.remove(c);
    EXPECT_EQ(root.last_event, &a1->event);
    EXPECT_EQ(root.last_event_code(), EVT_CLICK);
}

TEST_F(Tree, InsertChildPlacesBeforeIndex)
{
    Probe* d = new Probe(4, &log);
    // Index 1 places d before b, giving a, d, b, c. The transform is linked to the parent's
    // transform just as with add_child.
    root.object->insert_child(d, 1);
    EXPECT_EQ(root.object->index_of_child(d), 1);
    EXPECT_EQ(d->transform->parent, root.object->transform);
    Probe* e = new Probe(5, &log);
    root.object->insert_child(e, 99);  // past the end: appended
    // An index past the end appends, so e lands at index 4 after a, d, b, c.
    EXPECT_EQ(root.object->index_of_child(e), 4);
}

TEST_F(Tree, RootMovesItsObject)
{
    // move_by adds to x and y, giving (10 + 5, 20 - 5) = (15, 15), and leaves z at 3.
    root.set_position(10, 20, 3);
    root.move_by(5, -5);
    EXPECT_FLOAT_EQ(root.get_position().x, 15);
    EXPECT_FLOAT_EQ(root.get_position().y, 15);
    EXPECT_FLOAT_EQ(root.object->transform->pos.z, 3);
}

TEST(Placement, AppliesTheListOfTheScreenWidth)
{
    KC_GUI_OBJECT control(1);
    // Twelve items read as position x, y, z, then pivot, rotation and scale. Pivot items add to
    // the existing pivot, so 5 + 1 = 6 and 5 + 2 = 7.
    control.transforms_1024 = {"10", "20", "0", "1", "2", "0", "0", "0", "0.5", "2", "3", "1"};
    control.transform->set_pivot(5, 5, 0);
    control.apply_layout(1024);
    const KS_TRANSFORM3& t = *control.transform;
    EXPECT_FLOAT_EQ(t.pos.x, 10);
    EXPECT_FLOAT_EQ(t.pos.y, 20);
    EXPECT_FLOAT_EQ(t.pivot.x, 6);  // added, not replaced
    EXPECT_FLOAT_EQ(t.pivot.y, 7);
    EXPECT_FLOAT_EQ(t.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(t.scale.x, 2);
    EXPECT_FLOAT_EQ(t.scale.y, 3);

    control.apply_layout(1024);  // the pivot items add again
    EXPECT_FLOAT_EQ(control.transform->pivot.x, 7);

    // Neither width has a list, so nothing changes. A list of three items is then ignored in the
    // same way.
    control.apply_layout(1366);  // no 1366 list: unchanged
    control.apply_layout(800);
    EXPECT_FLOAT_EQ(control.transform->pos.x, 10);
    EXPECT_FLOAT_EQ(control.transform->pivot.x, 7);

    control.transforms_1366 = {"1", "2", "3"};  // too short
    control.apply_layout(1366);
    EXPECT_FLOAT_EQ(control.transform->pos.x, 10);

    // true reads the 1024 list (y 20) and false the 1366 list (x 1). A non-numeric item reads as
    // 0, and a missing y also reads as 0.
    EXPECT_FLOAT_EQ(control.get_layout_position(true).y, 20);
    EXPECT_FLOAT_EQ(control.get_layout_position(false).x, 1);
    control.transforms_1366 = {"abc"};
    EXPECT_FLOAT_EQ(control.get_layout_position(false).x, 0);
    EXPECT_FLOAT_EQ(control.get_layout_position(false).y, 0);
}

TEST(Placement, AControlBeforeAnyInputStateReadsAStillMouse)
{
    // Before any input state exists, the mouse pointers already point at zero coordinates instead
    // of being null.
    KC_GUI_OBJECT control(1);
    ASSERT_NE(control.mouse_x, nullptr);
    EXPECT_EQ(*control.mouse_x, 0);
    EXPECT_EQ(*control.mouse_y, 0);
}

}  // namespace

// The window manager: lists, open and close by name, layers, modality,
// input front to back, the frame update, and windows reopened while they
// close.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/gui/gui_test_support.h"
#include "framework/window_manager.h"
#include "window_test_support.h"

using namespace KIX;
using namespace KIX_GF;
using namespace window_test;

namespace {

struct Manager : WindowFixture
{
    Log log;
    gWindowManager manager;

    LoggingWindow* add(const std::string& attributes)
    {
        auto w = make_window(attributes, &log);
        LoggingWindow* raw = w.release();
        manager.add(raw);
        return raw;
    }
    Probe* probe_in(G_WINDOW* w, int id)
    {
        auto* p = new Probe(id);
        w->get_gui()->add(p);
        return p;
    }
    std::vector<std::string> open_names() const
    {
        std::vector<std::string> names;
        for (G_WINDOW* w : manager.open_windows())
            names.push_back(w->get_name());
        return names;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            manager.update();
    }
};

using Names = std::vector<std::string>;

TEST_F(Manager, FindsTheFirstOfTwoNamesAndOpensOnce)
{
    LoggingWindow* first = add(R"(_name="A")");
    add(R"(_name="A")");
    EXPECT_EQ(manager.find("A"), first);
    EXPECT_EQ(manager.find("a"), nullptr);  // byte-exact names
    EXPECT_EQ(manager.open("A"), first);
    EXPECT_TRUE(first->is_loaded());
    EXPECT_EQ(manager.open("A"), first);
    EXPECT_EQ(open_names(), Names{"A"});
    EXPECT_EQ(manager.open("missing"), nullptr);
    EXPECT_EQ(manager.close("missing"), nullptr);
    EXPECT_TRUE(manager.is_open("A"));
}

TEST_F(Manager, OpenWindowsStandByLayerHighestFirst)
{
    add(R"(_name="five" layer="5")");
    add(R"(_name="old1" layer="1")");
    add(R"(_name="new1" layer="1")");
    add(R"(_name="zero")");
    manager.open("old1");
    manager.open("zero");
    manager.open("five");
    manager.open("new1");
    EXPECT_EQ(open_names(), (Names{"five", "new1", "old1", "zero"}));
    log.clear();
    manager.draw();
    EXPECT_EQ(log, (Log{"zero:draw", "old1:draw", "new1:draw", "five:draw"}));  // front drawn last
}

TEST_F(Manager, InputGoesFrontToBackUntilAControlReacts)
{
    G_WINDOW* front = add(R"(_name="front" layer="2")");
    G_WINDOW* back = add(R"(_name="back" layer="1")");
    Probe* front_probe = probe_in(front, 1);
    Probe* back_probe = probe_in(back, 2);
    manager.open("back");
    manager.open("front");
    manager.on_key_up(1);
    EXPECT_EQ(front_probe->calls, 1);
    EXPECT_EQ(back_probe->calls, 1);
    front_probe->up_code = EVT_CLICK;
    log.clear();
    manager.on_key_up(1);
    EXPECT_EQ(back_probe->calls, 1);  // the front took it
    EXPECT_EQ(log, (Log{"front:click1"}));
    front_probe->move_code = EVT_ENTER;
    manager.on_mouse_move();
    EXPECT_EQ(back_probe->calls, 1);
    manager.on_key_down(1);  // presses reach every window unless a control stops the walk
    EXPECT_EQ(back_probe->calls, 2);
}

TEST_F(Manager, AModalWindowShutsOffTheWindowsBehindIt)
{
    G_WINDOW* top = add(R"(_name="top" layer="9")");
    G_WINDOW* dialog = add(R"(_name="dialog" layer="3" _modal="1")");
    G_WINDOW* below = add(R"(_name="below" layer="1")");
    Probe* top_probe = probe_in(top, 1);
    Probe* dialog_probe = probe_in(dialog, 2);
    Probe* below_probe = probe_in(below, 3);
    manager.open("below");
    manager.open("top");
    manager.open("dialog");
    EXPECT_EQ(open_names(), (Names{"top", "dialog", "below"}));
    // The pass ran on the list as it stood before sorting: dialog in front.
    EXPECT_TRUE(dialog->is_input_enabled());
    EXPECT_FALSE(top->is_input_enabled());
    EXPECT_FALSE(below->is_input_enabled());
    EXPECT_EQ(dialog_probe->calls, 1);  // enabling re-tests the hover state
    top_probe->calls = dialog_probe->calls = below_probe->calls = 0;
    manager.on_key_up(1);
    EXPECT_EQ(top_probe->calls, 1);  // the higher window still gets input first
    EXPECT_EQ(dialog_probe->calls, 1);
    EXPECT_EQ(below_probe->calls, 0);  // the modal window stops the walk
    manager.close("dialog");
    dialog_probe->calls = 0;
    manager.on_key_up(1);
    EXPECT_EQ(dialog_probe->calls, 1);  // a closing window still takes part...
    EXPECT_EQ(below_probe->calls, 0);   // ...and still shields the windows behind it
    frames(6);
    EXPECT_EQ(open_names(), (Names{"top", "below"}));
    EXPECT_TRUE(below->is_input_enabled());  // the pass ran again when it left
    below_probe->calls = 0;
    manager.on_key_up(1);
    EXPECT_EQ(below_probe->calls, 1);
}

TEST_F(Manager, AClosingWindowTakesPartUntilItLeavesTheList)
{
    G_WINDOW* front = add(R"(_name="front" layer="2" _timeShow="0.5")");
    G_WINDOW* back = add(R"(_name="back" layer="1")");
    Probe* front_probe = probe_in(front, 1);
    Probe* back_probe = probe_in(back, 2);
    front_probe->move_code = front_probe->down_code = front_probe->up_code = EVT_CLICK;
    manager.open("back");
    manager.open("front");
    frames(6);
    manager.close("front");
    frames(1);
    ASSERT_EQ(front->get_state(), WS_CLOSING);
    struct Case
    {
        const char* input;
        void (gWindowManager::*send)(int);
        int back_calls;  // a press goes on to every window; a move or release stops at the reaction
    };
    const Case cases[] = {{"key down", &gWindowManager::on_key_down, 1},
                          {"key up", &gWindowManager::on_key_up, 0},
                          {"mouse move", nullptr, 0}};
    const auto send = [&](const Case& c) {
        front_probe->calls = back_probe->calls = 0;
        if (c.send)
            (manager.*c.send)(1);
        else
            manager.on_mouse_move();
    };
    for (const Case& c : cases) {
        send(c);
        EXPECT_EQ(front_probe->calls, 1) << c.input;
        EXPECT_EQ(back_probe->calls, c.back_calls) << c.input;
    }
    log.clear();
    manager.draw();
    EXPECT_EQ(log, (Log{"back:draw", "front:draw"}));
    const float y = front->live->pos.y;
    frames(1);
    EXPECT_NE(front->live->pos.y, y);  // still on its way out
    frames(6);
    EXPECT_EQ(open_names(), Names{"back"});
    for (const Case& c : cases) {
        send(c);
        EXPECT_EQ(front_probe->calls, 0) << c.input;  // gone from the list: nothing more
        EXPECT_EQ(back_probe->calls, 1) << c.input;
    }
}

TEST_F(Manager, AFinishedCloseEndsTheFramesUpdate)
{
    add(R"(_name="a" layer="2" _timeShow="0")");
    G_WINDOW* b = add(R"(_name="b" layer="1")");
    manager.open("a");
    manager.open("b");
    frames(1);
    EXPECT_EQ(b->get_state(), WS_OPENING);
    manager.close("a");
    frames(1);  // a leaves; b waits for the next frame
    EXPECT_EQ(open_names(), Names{"b"});
    const float b_y = b->live->pos.y;
    frames(1);
    EXPECT_NE(b->live->pos.y, b_y);
}

TEST_F(Manager, ClosingTwiceAndClosingAll)
{
    add(R"(_name="a")");
    add(R"(_name="b")");
    manager.open("a");
    manager.open("b");
    frames(6);
    log.clear();
    manager.close("a");
    manager.close("a");  // still listed, already closing: nothing more
    EXPECT_EQ(log, (Log{"a:close_begin", "a:close_started"}));
    manager.close_all();
    EXPECT_EQ(open_names(), (Names{"b", "a"}));
    frames(6);
    EXPECT_EQ(open_names(), Names{"a"});  // one window leaves per frame
    frames(1);
    EXPECT_TRUE(manager.open_windows().empty());
}

// Mended: a window opened again during its close is held once and stays.
TEST_F(Manager, AWindowReopenedDuringItsCloseIsHeldOnceAndStays)
{
    G_WINDOW* a = add(R"(_name="a")");
    add(R"(_name="b")");
    manager.open("a");
    manager.open("b");
    frames(6);
    manager.close("a");
    frames(2);
    EXPECT_EQ(manager.open("a"), a);
    EXPECT_EQ(open_names(), (Names{"a", "b"}));
    frames(10);
    EXPECT_EQ(open_names(), (Names{"a", "b"}));
    EXPECT_EQ(a->get_state(), WS_OPENED);
    EXPECT_TRUE(a->is_open());
}

TEST_F(Manager, SwitchesAndRefreshesEveryWindowOpenOrNot)
{
    G_WINDOW* open = add(R"(_name="open")");
    G_WINDOW* shut = add(R"(_name="shut")");
    manager.open("open");
    log.clear();
    manager.refresh_all();
    EXPECT_EQ(log, (Log{"open:refresh", "shut:refresh"}));
    screen_set_size(1366, 768);
    manager.switch_screen_width(1024);
    EXPECT_FLOAT_EQ(open->target.pos.x, 683);
    EXPECT_FLOAT_EQ(shut->target.pos.x, 683);
    EXPECT_EQ(manager.load_window("shut"), shut);
    EXPECT_TRUE(shut->is_loaded());
    EXPECT_EQ(manager.unload_window("shut"), shut);
    EXPECT_FALSE(shut->is_loaded());
}

// Counts the times its window gave its resources back.
class Holder : public KC_GUI_OBJECT
{
public:
    explicit Holder(int* unloads) : KC_GUI_OBJECT(1), unloads_(unloads) {}
    void unload_resources() override { ++*unloads_; }

private:
    int* unloads_;
};

// A manager that goes away (a level's HUD when the level is left) gives back
// what its loaded windows hold, once each; a window never loaded has
// nothing to give.
TEST_F(Manager, GoingAwayUnloadsTheLoadedWindowsOnce)
{
    int unloads = 0;
    {
        gWindowManager level_windows;
        for (const char* name : {"loaded", "idle", "unloaded"}) {
            auto w = make_window(std::string("_name=\"") + name + "\"");
            w->get_gui()->add(new Holder(&unloads));
            level_windows.add(w.release());
        }
        level_windows.load_window("loaded");
        level_windows.load_window("unloaded");
        level_windows.unload_window("unloaded");
        EXPECT_EQ(unloads, 1);
    }
    EXPECT_EQ(unloads, 2);
}

// One window taken out, open or not: it leaves the lists, its resources go
// back, and the next of its name is found; one the manager never held is
// refused.
TEST_F(Manager, RemovingOneWindowUnloadsItAndLeavesTheOthers)
{
    int unloads = 0;
    LoggingWindow* first = add(R"(_name="A")");
    first->get_gui()->add(new Holder(&unloads));
    LoggingWindow* second = add(R"(_name="A")");
    LoggingWindow* other = add(R"(_name="B")");
    manager.open("A");
    manager.open("B");
    EXPECT_TRUE(manager.remove(first));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(manager.find("A"), second);
    EXPECT_EQ(open_names(), Names{"B"});
    EXPECT_EQ(manager.all_windows().size(), 2u);
    EXPECT_FALSE(manager.remove(first));
    auto stranger = make_window(R"(_name="C")");
    EXPECT_FALSE(manager.remove(stranger.get()));
    EXPECT_TRUE(manager.remove(other));
    EXPECT_TRUE(open_names().empty());

    // Taken over whole, loaded and open as they were, and handed back so.
    manager.open("A");
    LoggingWindow* closed = add(R"(_name="D")");
    const gWindowManager::WINDOW_SET taken = manager.take_all();
    EXPECT_EQ(taken.all, (std::vector<G_WINDOW*>{second, closed}));
    EXPECT_EQ(taken.open, (std::vector<G_WINDOW*>{second}));
    EXPECT_TRUE(manager.all_windows().empty());
    EXPECT_TRUE(open_names().empty());
    EXPECT_EQ(manager.find("A"), nullptr);
    add(R"(_name="E")");
    manager.open("E");
    manager.put_back(taken);
    EXPECT_EQ(manager.find("A"), second);
    EXPECT_TRUE(second->is_loaded());
    EXPECT_EQ(open_names(), (Names{"E", "A"}));
    EXPECT_EQ(manager.all_windows().size(), 3u);
}

// The framework's factory knows the simple window; anything else is refused.
TEST_F(Manager, FrameworkFactoryNeedsTypeAndName)
{
    for (const char* xml : {R"(<w _type="G_WINDOW_SIMPLE"/>)", R"(<w _name="x"/>)",
                            R"(<w _type="g_window_simple" _name="x"/>)", R"(<w _type="OTHER" _name="x"/>)"}) {
        pugi::xml_document d;
        d.load_string(xml);
        EXPECT_EQ(create_framework_window(&d), nullptr) << xml;
    }
    pugi::xml_document d;
    d.load_string(R"(<w _type="G_WINDOW_SIMPLE" _name="Logo"/>)");
    std::unique_ptr<G_WINDOW> w(create_framework_window(&d));
    ASSERT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(w.get()), nullptr);
    EXPECT_EQ(w->get_name(), "Logo");
}

struct ManagerLists : gui_test::RepositoryFixture
{
    ManagerLists() : RepositoryFixture("xml") {}
    void fill() override
    {
        put("list.xml", R"(<windows><a file="xml one.xml"/><b/><c file="xml missing.xml"/>
            <d file="xml unknown.xml"/><e file="xml two.xml"/></windows>)");
        put("one.xml", R"(<w _type="G_WINDOW_SIMPLE" _name="One"/>)");
        put("two.xml", R"(<w _type="G_WINDOW_SIMPLE" _name="Two"/>)");
        put("unknown.xml", R"(<w _type="NOT_A_WINDOW" _name="Three"/>)");
        put("repeated.xml", R"(<windows><a file="xml one.xml"/><a file="xml broken.xml"/><a file="xml one.xml"/>
            <a file="xml missing.xml"/><a/><a file="xml broken.xml"/><a file="xml unknown.xml"/><a file="xml two.xml"/>
            <a file="xml one.xml"/></windows>)");
        put("broken.xml", R"(<w _type="G_WINDOW_SIMPLE" _name="Broken")");
    }
};

TEST_F(ManagerLists, LoadsTheListedWindowsAndGivesTheDocumentsBack)
{
    gWindowManager manager;
    EXPECT_FALSE(manager.load_list("xml nothing.xml"));
    ASSERT_TRUE(manager.load_list("xml list.xml"));
    ASSERT_EQ(manager.all_windows().size(), 2u);
    EXPECT_EQ(manager.all_windows()[0]->get_name(), "One");
    EXPECT_EQ(manager.all_windows()[1]->get_name(), "Two");
    EXPECT_EQ(uses("xml list.xml"), 0);
    EXPECT_EQ(uses("xml one.xml"), 0);
    EXPECT_EQ(uses("xml unknown.xml"), 0);
    ASSERT_TRUE(manager.load_list("xml list.xml"));  // windows add up
    EXPECT_EQ(manager.all_windows().size(), 4u);
}

// What a list names that makes no window is told, with why (an entry
// without a file under the list's name, a refused description with its
// type); a description the list names again is made once.
TEST_F(ManagerLists, UnreadEntriesAreToldAndRepeatedOnesMadeOnce)
{
    gWindowManager manager;
    ASSERT_TRUE(manager.load_list("xml repeated.xml"));
    ASSERT_EQ(manager.all_windows().size(), 2u);
    EXPECT_EQ(manager.all_windows()[0]->get_name(), "One");
    EXPECT_EQ(manager.all_windows()[1]->get_name(), "Two");
    const struct
    {
        const char* file;
        const char* why;
        const char* type;
    } unread[] = {{"xml broken.xml", "does not parse as XML", ""},
                  {"xml missing.xml", "is missing", ""},
                  {"xml repeated.xml", "has a window entry (number 5) without its file", ""},
                  {"xml unknown.xml", "is not a window description", "NOT_A_WINDOW"}};
    ASSERT_EQ(manager.unread().size(), std::size(unread));
    for (size_t i = 0; i < std::size(unread); ++i) {
        EXPECT_EQ(manager.unread()[i].file, unread[i].file);
        EXPECT_NE(manager.unread()[i].why.find(unread[i].why), std::string::npos) << manager.unread()[i].why;
        EXPECT_EQ(manager.unread()[i].type, unread[i].type);
    }
    manager.remove_all();
    EXPECT_TRUE(manager.unread().empty());
}

}  // namespace

namespace {

// Without a game to register its factory, the global manager knows the
// framework's windows.
TEST(GlobalWindows, BuiltOnceWithTheFrameworksFactory)
{
    EXPECT_EQ(fGetWindows(), fGetWindows());
    EXPECT_EQ(fGetWindows()->get_factory(), &create_framework_window);
}

}  // namespace

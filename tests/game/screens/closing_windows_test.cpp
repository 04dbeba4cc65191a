// Menu windows on their way out take part in input until they leave the
// window manager's list; the windows whose click chooses where the game goes
// (the levels and worlds pages, pause, the finish panel and the main panel)
// ignore clicks once their close has begun, while the help window's button
// still answers.
// Tried with real presses and releases through the window manager, on every
// button the window showed while open, between frames of its closing
// movement.
#include "menu_fixture.h"

#include "game/screens/comics_window.h"
#include "game/screens/finish_panel.h"
#include "game/screens/main_panel.h"

using namespace menu_test;

namespace {

// What a close leaves behind.
struct Outcome
{
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    std::vector<std::string> open_windows;
    int level = 0;
    int world = 0;
    int money = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "calls:";
    for (const std::string& c : o.calls)
        out << " " << c;
    out << "; sounds:";
    for (const std::string& s : o.sounds)
        out << " " << s;
    out << "; open:";
    for (const std::string& w : o.open_windows)
        out << " " << w;
    return out << "; level " << o.level << ", world " << o.world << ", money " << o.money;
}

struct ClosingWindows : MenuFixture
{
    // The window opened and settled from the same start each time, with its
    // comic pages shown whole and a result block for the finish panel.
    KIX_GF::G_WINDOW* settle(const std::string& name)
    {
        close_everything();
        progress(45);
        profile->money = 5000;
        game::g_current_level = 3;
        game::g_current_world = 1;
        if (auto* finish = game::find_window_as<game::SG_FINISH_PANEL>("WINDOW_FINISH"))
            finish->set_results(game::gFinish_Results{40, 25, 300, 200, 2});
        KIX_GF::G_WINDOW* w = open_fully(name);
        if (auto* comic = dynamic_cast<game::COMICS_WINDOW*>(w))
            comic->show_all_pages();
        frames(2);
        calls.clear();
        sounds.clear();
        return w;
    }
    Outcome outcome() const
    {
        Outcome o{calls, sounds, {}, game::g_current_level, game::g_current_world, profile->money};
        for (const KIX_GF::G_WINDOW* w : KIX_GF::fGetWindows()->open_windows())
            o.open_windows.push_back(w->get_name());
        return o;
    }
    // Closes the window by the manager and runs its close out; with `press`,
    // every button it showed while open is pressed, and Enter, Escape and a
    // letter are keyed, between the frames of the close.
    Outcome close_run(const std::string& name, bool press, int* pressed = nullptr)
    {
        KIX_GF::G_WINDOW* w = settle(name);
        if (!w || w->get_state() != KIX_GF::WS_OPENED)
            return {};
        std::vector<int> ids;
        live_buttons(w->get_gui()->object, ids);
        KIX_GF::fGetWindows()->close(name);
        if (press) {
            frames(1);  // well inside the movement
            EXPECT_EQ(w->get_state(), KIX_GF::WS_CLOSING) << name;
            for (int id : ids)
                press_control(w, id);
            press_at(512.0f, 20.0f);  // the levels page's comics band
            for (int code : {13, 27, static_cast<int>('A')})
                key_through_windows(code);
            if (pressed)
                *pressed = static_cast<int>(ids.size());
        }
        for (int i = 0; i < 20 && KIX_GF::fGetWindows()->find_open(name); ++i)
            frames(1);
        frames(10);  // anything a stray click started would have finished too
        return outcome();
    }
};

TEST_F(ClosingWindows, APressDuringTheCloseOfAWindowThatChoosesChangesNothing)
{
    for (const char* name : {"WINDOW_LEVELS", "WINDOW_WORLDS", "WINDOW_PAUSE", "WINDOW_FINISH", "WINDOW_MAIN_PANEL"}) {
        SCOPED_TRACE(name);
        const Outcome quiet = close_run(name, false);
        int pressed = 0;
        const Outcome pressed_run = close_run(name, true, &pressed);
        EXPECT_EQ(pressed_run, quiet);
        EXPECT_GT(pressed, 0);
    }
}

TEST_F(ClosingWindows, ASecondClickOnTheHelpWindowWhileItClosesPlaysBothSoundsAgain)
{
    KIX_GF::G_WINDOW* pause = settle("WINDOW_PAUSE");
    press_control(pause, 3);
    KIX_GF::G_WINDOW* help = open_fully("Help");
    ASSERT_NE(help, nullptr);
    frames(2);
    sounds.clear();
    press_control(help, 1);
    ASSERT_EQ(help->get_state(), KIX_GF::WS_CLOSING);
    frames(1);
    press_control(help, 1);
    until_closed(help);
    frames(2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound_button_click", "sound_gui_window", "sound_button_click",
                                                "sound_gui_window"}));
    EXPECT_FALSE(open("Help"));
    EXPECT_TRUE(open("WINDOW_PAUSE"));  // it closes only itself
    EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(ClosingWindows, TheLevelsPageLeavingForALevelIgnoresTheComicsBandAndOtherLevels)
{
    settle("WINDOW_MAIN_PANEL");
    auto* panel = game::find_window_as<game::SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
    panel->show_page(2);
    KIX_GF::G_WINDOW* levels = open_fully("WINDOW_LEVELS");
    frames(2);
    calls.clear();
    press_control(levels, 1);
    ASSERT_EQ(levels->get_state(), KIX_GF::WS_CLOSING);
    frames(1);
    press_at(512.0f, 20.0f);  // the comics band
    press_control(levels, 15);
    for (int i = 0; i < 20 && !KIX_GF::fGetWindows()->open_windows().empty(); ++i)
        frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start_level"});
    EXPECT_EQ(game::g_current_level, 1);
    EXPECT_TRUE(KIX_GF::fGetWindows()->open_windows().empty()) << outcome();
}

TEST_F(ClosingWindows, TwoWorldsClickedWhileTheWorldsPageLeavesStartOneTrack)
{
    settle("WINDOW_MAIN_PANEL");
    auto* panel = game::find_window_as<game::SG_MAIN_PANEL>("WINDOW_MAIN_PANEL");
    panel->show_page(1);
    KIX_GF::G_WINDOW* worlds = open_fully("WINDOW_WORLDS");
    frames(2);
    sounds.clear();
    press_control(worlds, 2);
    ASSERT_EQ(worlds->get_state(), KIX_GF::WS_CLOSING);
    press_control(worlds, 3);
    frames(1);
    press_control(worlds, 3);
    until_closed(worlds);
    frames(5);
    EXPECT_EQ(count("music_track2 (loop)"), 1);
    EXPECT_EQ(count("music_track3 (loop)"), 0);
    EXPECT_EQ(playing.count("music_track3"), 0u);
    EXPECT_EQ(game::g_current_world, 2);
    EXPECT_TRUE(open("WINDOW_LEVELS"));
}

}  // namespace

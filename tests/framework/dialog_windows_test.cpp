// The ready-made dialogs: the yes/no confirmation, the text entry with its
// validator, error label, pointer test and cancel lock, and the simple
// window that ignores its clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/line_box.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/input.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "window_test_support.h"

using namespace KIX;
using namespace KIX_GF;
using namespace window_test;

namespace {

// One call of the confirmation's answer function: the value it was given and whether the window
// still said it was open at that moment, so the test can tell whether the answer came before the
// close began.
struct Answer
{
    int value;
    bool open_when_called;
};

// Builds dialogs from XML strings. build parses into a local document that is destroyed on return,
// so a window's constructor has to take what it needs from the element while it runs. A string
// that fails to parse is reported by EXPECT_TRUE and still yields a window built from an empty
// element.
struct Dialogs : WindowFixture
{
    KC_INPUT input;  // the controls' mouse position
    template <class T>
    std::unique_ptr<T> build(const std::string& xml)
    {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(xml.c_str()));
        return std::make_unique<T>(d.document_element());
    }
};

// Buttons 3 and 4 are the yes and no answers. Here an answer leaves the window in WS_CLOSING
// rather than closed, unlike the entry dialog below, whose _timeShow is 0.
const char* const kConfirm = R"(<w _name="Confirm_Exit" _timeShow="0.2"><GUI>
    <BUTTON5 ID="3" TEXTURE="y"/><BUTTON5 ID="4" TEXTURE="n"/></GUI></w>)";

// Handed to the window as a void pointer. window is filled in before the window opens, so note can
// ask it whether it is still open.
struct ConfirmLog
{
    G_WINDOW_CONFIRM* window = nullptr;
    std::vector<Answer> answers;
    static void note(void* context, int yes)
    {
        auto* log = static_cast<ConfirmLog*>(context);
        // yes arrives as 1 for button 3 and as 0 for button 4.
        log->answers.push_back({yes, log->window->is_open()});
    }
};

TEST_F(Dialogs, ConfirmationReportsTheAnswerThenCloses)
{
    auto w = build<G_WINDOW_CONFIRM>(kConfirm);
    ConfirmLog log{w.get(), {}};
    w->set_callback(&ConfirmLog::note, &log);
    w->open();
    // 7 names no control of this window, so there is no answer and the window stays open.
    w->on_click(7);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_TRUE(w->is_open());
    w->on_click(3);
    ASSERT_EQ(log.answers.size(), 1u);
    EXPECT_EQ(log.answers[0].value, 1);
    EXPECT_TRUE(log.answers[0].open_when_called);  // reported before the close starts
    EXPECT_EQ(w->get_state(), WS_CLOSING);
    // Opening again while the first close is still running.
    w->open();
    w->on_click(4);
    EXPECT_EQ(log.answers.back().value, 0);
    // An empty element gives a window with no buttons and no answer function.
    G_WINDOW_CONFIRM silent(pugi::xml_node{});
    silent.open();
    silent.on_click(3);  // no answer function: just closes
    EXPECT_FALSE(silent.is_open());
}

// Both colour notations, with and without 0x, read to the same ARGB value. The window finds its
// controls by id: 2 is the line box, 3 is OK, 4 is cancel and 10 is the error label. The tests
// expect the window opened after one update and closed right after an answer.
const char* const kEntry = R"(<w _name="Players_EditBox" _timeShow="0" _typeOpen="SH_MOMENTAL">
  <SETTINGS text_color="0xFF112233" text_color_error="FFAA0000"/>
  <GUI>
    <LINEBOX ID="2" TEXTURE="f" FONT="g" FONT_TEXTURE="h" MAXLEN="16"/>
    <BUTTON5 ID="3" TEXTURE="ok"><POSITION>-100 80</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="cancel"><POSITION>100 80</POSITION></BUTTON5>
    <WLABEL ID="10" FONT="a" FONT_TEXTURE="b" TEXT="bad"/>
  </GUI></w>)";

struct EntryLog
{
    std::vector<std::pair<int, std::wstring>> results;
    // ok is 1 for OK and 0 for cancel; text is the box's contents at that moment.
    static void result(void* context, int ok, const std::wstring& text)
    {
        static_cast<EntryLog*>(context)->results.push_back({ok, text});
    }
    // Names of letters only.
    static bool letters(void*, const std::wstring& text)
    {
        // An empty text passes this check; the window itself keeps OK disabled while the box is
        // empty.
        for (wchar_t c : text)
            if (!iswalpha(c))
                return false;
        return true;
    }
};

struct Entry : Dialogs
{
    std::unique_ptr<G_WINDOW_EDITBOX> w;
    EntryLog log;
    void SetUp() override
    {
        Dialogs::SetUp();
        w = build<G_WINDOW_EDITBOX>(kEntry);
        w->set_result_callback(&EntryLog::result, &log);
        // letters ignores its context, so none is given.
        w->set_validator(&EntryLog::letters, nullptr);
        // The pointer starts at the origin, away from both buttons, so a left release chooses no
        // button until a test moves the pointer.
        input.on_mouse_move(0, 0);
    }
    // Null when id 10 is missing or is not a wide label.
    KC_GUI_WLABEL* error_label() { return dynamic_cast<KC_GUI_WLABEL*>(w->get_gui()->find_by_id(10)); }
    // Writes the box's text directly and then sends a key release, the moment at which the window
    // judges the text. 'A' is an ordinary key, 1 is the left mouse button and 8 is backspace.
    void type(const std::wstring& text, int key = 'A')
    {
        w->line_box->text = text;
        w->on_key_up(key);
    }
};

TEST_F(Entry, FindsItsControlsAndColours)
{
    ASSERT_NE(w->line_box, nullptr);
    ASSERT_NE(w->ok_button, nullptr);
    ASSERT_NE(w->cancel_button, nullptr);
    EXPECT_EQ(w->text_color.argb(), 0xFF112233u);
    EXPECT_EQ(w->error_color.argb(), 0xFFAA0000u);
    // Here id 2 is an image, so no line box is found. The error colour falls back to opaque red,
    // and a key release with no box must do nothing.
    auto plain = build<G_WINDOW_EDITBOX>(R"(<w><GUI><IMAGE ID="2" TEXTURE="x"/></GUI></w>)");
    EXPECT_EQ(plain->line_box, nullptr);  // id 2 of another class
    EXPECT_EQ(plain->error_color.argb(), 0xFFFF0000u);
    EXPECT_EQ(plain->get_text(), L"");
    plain->open();
    plain->on_key_up('A');  // nothing to judge
}

TEST_F(Entry, OpeningEmptiesTheBoxAndDisablesOk)
{
    w->line_box->text = L"left over";
    w->open();
    EXPECT_EQ(w->get_text(), L"");
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_DISABLED);
    EXPECT_FALSE(error_label()->visible);
    EXPECT_TRUE(w->line_box->auto_focus);
    EXPECT_EQ(w->line_box->font_color.argb(), 0xFF112233u);
    // One update finishes the opening and gives the box focus.
    w->update();
    EXPECT_EQ(w->get_state(), WS_OPENED);
    EXPECT_TRUE(w->line_box->focused);
}

TEST_F(Entry, TheValidatorJudgesEveryRelease)
{
    w->open();
    type(L"Ann");
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_NORMAL);
    EXPECT_FALSE(error_label()->visible);
    type(L"Ann7");
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_DISABLED);
    EXPECT_EQ(w->line_box->font_color.argb(), 0xFFAA0000u);
    EXPECT_TRUE(error_label()->visible);
    type(L"Ann7", 1);  // a left click on the box leaves that state alone
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_DISABLED);
    EXPECT_TRUE(error_label()->visible);
    type(L"Ann");
    EXPECT_EQ(w->line_box->font_color.argb(), 0xFF112233u);
    EXPECT_FALSE(error_label()->visible);
    // An empty box disables OK without counting as an error.
    type(L"", 8);  // cleared with backspace
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_DISABLED);
    EXPECT_FALSE(error_label()->visible);
    w->set_validator(nullptr, nullptr);
    type(L"42");  // without a validator any text will do
    EXPECT_EQ(w->ok_button->get_state(), BUTTON_NORMAL);
}

TEST_F(Entry, TheButtonUnderThePointerIsChosenOnce)
{
    w->open();  // target (512, 384): OK's centre at (412, 464)
    type(L"Bea");
    input.on_mouse_move(412 + 30, 464);  // 30 right of the centre: past the pointer test
    w->on_click(-1);
    EXPECT_TRUE(log.results.empty());
    // This point is inside the pointer test over OK, so the left release that follows chooses OK,
    // reports and closes.
    input.on_mouse_move(412 + 10, 464 + 20);
    w->on_key_up(1);
    ASSERT_EQ(log.results.size(), 1u);
    EXPECT_EQ(log.results[0], (std::pair<int, std::wstring>{1, L"Bea"}));
    EXPECT_FALSE(w->is_open());
    w->on_click(3);  // closed already: the button's own report changes nothing
    EXPECT_EQ(log.results.size(), 1u);

    w->open();
    // Cancel reports 0 together with the empty text of a freshly opened box.
    input.on_mouse_move(0, 0);
    w->on_click(4);
    EXPECT_EQ(log.results.back(), (std::pair<int, std::wstring>{0, L""}));
}

// Mended: the lock keeps the first player's name entry from being cancelled,
// also when the game sets it right after asking for the opening.
TEST_F(Entry, TheCancelLockHoldsUntilANameIsGiven)
{
    w->open();
    w->set_cancel_lock(true);
    EXPECT_EQ(w->cancel_button->get_state(), BUTTON_DISABLED);
    // Cancel's centre is (512 + 100, 384 + 80).
    input.on_mouse_move(612, 464);  // over cancel
    w->on_key_up(1);
    // While the lock holds, neither the left release over cancel nor cancel's own click report
    // gets through.
    w->on_click(4);
    EXPECT_TRUE(log.results.empty());
    EXPECT_TRUE(w->is_open());
    w->close();  // the game may still close it itself; the lock stays for the next opening
    w->update();
    w->open();
    EXPECT_EQ(w->cancel_button->get_state(), BUTTON_DISABLED);
    type(L"Cid");
    // An accepted name reports 1 and lifts the lock.
    w->on_click(3);
    EXPECT_EQ(log.results.back().first, 1);
    EXPECT_FALSE(w->get_cancel_lock());
    w->update();
    w->open();
    EXPECT_EQ(w->cancel_button->get_state(), BUTTON_NORMAL);
    w->on_click(4);
    EXPECT_EQ(log.results.back().first, 0);
}

// A plain window has no answers, so clicks on any id leave it open.
TEST_F(Dialogs, SimpleWindowIgnoresClicks)
{
    auto w = build<G_WINDOW_SIMPLE>(R"(<w _name="Logo"><GUI><BUTTON5 ID="3" TEXTURE="x"/></GUI></w>)");
    w->open();
    w->on_click(3);
    w->on_click(4);
    EXPECT_TRUE(w->is_open());
}

}  // namespace

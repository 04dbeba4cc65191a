// Windows for the window and manager tests: a window built from a short
// description that logs its hooks and clicks, a control that answers the
// input walks with a scripted code, and frame stepping with a fixed step.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"
#include "framework/screen_size.h"
#include "framework/sprite.h"
#include "framework/window.h"

namespace window_test {

using Log = std::vector<std::string>;

class LoggingWindow : public KIX_GF::G_WINDOW
{
public:
    LoggingWindow(pugi::xml_node d, Log* log) : G_WINDOW(d), log_(log) {}
    void on_click(int id) override { note("click" + std::to_string(id)); }
    void on_open_begin() override { note("open_begin"); }
    void on_open_started() override { note("open_started"); }
    void on_opened() override { note("opened"); }
    void on_close_begin() override { note("close_begin"); }
    void on_close_started() override { note("close_started"); }
    void on_closed() override { note("closed"); }
    void on_input_enabled() override { note("input_on"); }
    void on_input_disabled() override { note("input_off"); }
    void on_refresh() override { note("refresh"); }
    void draw() override { note("draw"); }

private:
    void note(const std::string& what)
    {
        if (log_)
            log_->push_back(get_name() + ":" + what);
    }
    Log* log_;
};

// Answers each walk with its scripted code (EVT_NONE: no reaction).
class Probe : public KIX::KC_GUI_OBJECT
{
public:
    explicit Probe(int id) : KC_GUI_OBJECT(id) {}
    int32_t move_code = KIX::EVT_NONE, down_code = KIX::EVT_NONE, up_code = KIX::EVT_NONE;
    int calls = 0;
    KIX::KS_GUI_EVENT* on_mouse_move() override { return answer(move_code); }
    KIX::KS_GUI_EVENT* on_key_down() override { return answer(down_code); }
    KIX::KS_GUI_EVENT* on_key_up() override { return answer(up_code); }

private:
    KIX::KS_GUI_EVENT* answer(int32_t code)
    {
        ++calls;
        return report(code);
    }
};

// A window from the attributes of its root element (and optional inner XML).
inline std::unique_ptr<LoggingWindow> make_window(const std::string& attributes, Log* log = nullptr,
                                                  const std::string& inner = "")
{
    pugi::xml_document d;
    const std::string xml = "<window " + attributes + ">" + inner + "</window>";
    EXPECT_TRUE(d.load_string(xml.c_str()));
    return std::make_unique<LoggingWindow>(d.document_element(), log);
}

// Each test starts on a fresh 1024 x 768 screen with a frame step of 0.1 s.
struct WindowFixture : ::testing::Test
{
    void SetUp() override
    {
        KIX_GF::screen_reset();
        KIX_GF::screen_set_size(1024, 768);
        KIX::g_frame_time = 0.1f;
    }
    void TearDown() override
    {
        KIX_GF::screen_reset();
        KIX::g_frame_time = 0.0f;
    }
    static void frames(KIX_GF::G_WINDOW& w, int n)
    {
        for (int i = 0; i < n; ++i)
            w.update();
    }
};

}  // namespace window_test

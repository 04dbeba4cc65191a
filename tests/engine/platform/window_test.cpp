// The main window: modes, letterbox, cursor confinement, mouse mapping and
// the window hooks. Runs on the offscreen video driver; no display needed.
#include <gtest/gtest.h>

#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"

using namespace KIX;

namespace {
int g_closes = 0;
int count_close(void*, void*) { return ++g_closes; }

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new KC_MAIN_WINDOW;
        measured = window_get_desktop_size();
        if (window->create("Window test") != 1)
            GTEST_SKIP() << "no video driver";
        ASSERT_NE(window->get_handle(), nullptr);
    }
    void TearDown() override
    {
        delete window;
        window_set_desktop_size(measured.x, measured.y);
    }
    // Posts a mouse move in window pixels and returns where the input state
    // sees it.
    KS_VECTOR2I move_to(int x, int y)
    {
        platform_post_mouse_move(x, y);
        pump_messages(&input, window);
        return input.mouse;
    }
    KC_MAIN_WINDOW* window = nullptr;
    KS_VECTOR2I measured;
    KC_INPUT input;
};
}  // namespace

TEST(Letterbox, FitsTheLogicalScreenUniformlyAndCentred)
{
    struct Case
    {
        KS_VECTOR2I desktop, logical;
        float scale, x, y;
    };
    const Case cases[] = {
        {{1920, 1080}, {1024, 768}, 1.40625f, 240.0f, 0.0f},
        {{1280, 1024}, {1024, 768}, 1.25f, 0.0f, 32.0f},
        {{1366, 768}, {1366, 768}, 1.0f, 0.0f, 0.0f},
        {{800, 600}, {1024, 768}, 0.78125f, 0.0f, 0.0f},
        {{0, 0}, {1024, 768}, 1.0f, 0.0f, 0.0f},     // nothing to scale to
        {{1920, 1080}, {0, 768}, 1.0f, 0.0f, 0.0f},  // nothing to scale
    };
    for (const Case& c : cases) {
        const KS_LETTERBOX box = letterbox_fit(c.desktop, c.logical);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.desktop.x << "x" << c.desktop.y;
        EXPECT_FLOAT_EQ(box.offset.x, c.x) << c.desktop.x << "x" << c.desktop.y;
        EXPECT_FLOAT_EQ(box.offset.y, c.y) << c.desktop.x << "x" << c.desktop.y;
    }
}

TEST_F(WindowTest, AWindowShowsTheLogicalScreenUnscaled)
{
    window_set_desktop_size(1920, 1080);
    EXPECT_EQ(window->set_mode(1024, 768, false, false), 0);
    EXPECT_FALSE(window->clip_active);
    EXPECT_EQ(move_to(10, 20), KS_VECTOR2I(10, 20));
}

TEST_F(WindowTest, FullScreenLetterboxesClipsAndMapsTheMouseBack)
{
    window_set_desktop_size(1920, 1080);
    EXPECT_EQ(window->set_mode(1024, 768, true, true), 1);
    EXPECT_FLOAT_EQ(window->letterbox_scale, 1.40625f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.x, 240.0f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.y, 0.0f);
    ASSERT_TRUE(window->clip_active);
    EXPECT_EQ(window->clip.left, 240);
    EXPECT_EQ(window->clip.top, 0);
    EXPECT_EQ(window->clip.right, 1680);
    EXPECT_EQ(window->clip.bottom, 1080);

    struct Case
    {
        int x, y;
        KS_VECTOR2I logical;
    };
    const Case cases[] = {
        {240, 0, {0, 0}},
        {380, 540, {99, 384}},  // truncated toward zero
        {1679, 1079, {1023, 767}},
        {1000, 200, {540, 142}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_to(c.x, c.y), c.logical) << c.x << "," << c.y;

    // Without keep_desktop_size the picture is stretched over the desktop
    // (which keeps its resolution): positions scale per axis, nothing is
    // clipped; the letterbox itself is still computed.
    window->set_mode(1024, 768, true, false);
    EXPECT_FALSE(window->clip_active);
    EXPECT_FLOAT_EQ(window->letterbox_scale, 1.40625f);
    EXPECT_EQ(move_to(380, 540), KS_VECTOR2I(202, 384));
    EXPECT_EQ(move_to(1919, 1079), KS_VECTOR2I(1023, 767));
    EXPECT_EQ(window->screen_to_logical_point({380, 540}), KS_VECTOR2I(99, 384));

    // Back to a window: no confinement, no mapping.
    window->set_mode(1024, 768, false, true);
    EXPECT_FALSE(window->clip_active);
    EXPECT_EQ(move_to(380, 540), KS_VECTOR2I(380, 540));
}

TEST_F(WindowTest, FullScreenAtTheDesktopSizeNeedsNoLetterbox)
{
    window_set_desktop_size(1366, 768);
    window->set_mode(1366, 768, true, true);
    EXPECT_FLOAT_EQ(window->letterbox_scale, 1.0f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.x, 0.0f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.y, 0.0f);
    EXPECT_FALSE(window->clip_active);
    EXPECT_EQ(move_to(700, 300), KS_VECTOR2I(700, 300));
}

TEST_F(WindowTest, OptionsAreIgnoredInFullScreenAndKeptInAWindow)
{
    window->set_mode(1024, 768, true, true);
    window->set_resizable(true);
    window->set_caption(false);
    EXPECT_FALSE(window->resizable);
    EXPECT_TRUE(window->caption);
    window->set_mode(800, 600, false, false);
    window->set_resizable(true);
    window->set_caption(false);
    EXPECT_TRUE(window->resizable);
    EXPECT_FALSE(window->caption);
    EXPECT_EQ(window->size, KS_VECTOR2I(800, 600));
    int w = 0, h = 0;
    window->outer_size(800, 600, w, h);
    EXPECT_GE(w, 800);
    EXPECT_GE(h, 600);
}

TEST_F(WindowTest, CloseRequestFiresTheHookAndTheWindowStays)
{
    g_closes = 0;
    g_on_close = callback_create(count_close);
    platform_post_window_message(WINDOW_MSG_CLOSE);
    pump_messages(&input, window);
    EXPECT_EQ(g_closes, 1);
    EXPECT_NE(window->get_handle(), nullptr);
    delete g_on_close;
    g_on_close = nullptr;
    // Without a handler a close request does nothing at all.
    platform_post_window_message(WINDOW_MSG_CLOSE);
    EXPECT_EQ(pump_messages(&input, window), 0);
}

TEST_F(WindowTest, CursorVisibilityAndSmallServices)
{
    window->show_cursor(false);
    EXPECT_FALSE(window->is_cursor_visible());
    window->show_cursor(true);
    EXPECT_TRUE(window->is_cursor_visible());
    EXPECT_GT(window->working_set_bytes(), 0);
    EXPECT_EQ(window->working_set_mb(), window->working_set_bytes() / (1 << 20));
    EXPECT_EQ(platform_locale_name(), "no locale");
    EXPECT_EQ(platform_quit_requested(), 0);
    EXPECT_EQ(platform_suspend_requested(), 0);
    EXPECT_FALSE(shell_open(""));
    EXPECT_FALSE(shell_open(nullptr));
}

// The main window: modes (a display mode of the game's size or the desktop
// letterboxed), cursor confinement, mouse mapping, the icon and the window
// hooks. Runs on the offscreen video driver; no display needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

using namespace KIX;

namespace {
// Counts calls to the close hook and returns the new count.
int g_closes = 0;
int count_close(void*, void*) { return ++g_closes; }

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new KC_MAIN_WINDOW;
        // The real desktop size is saved before tests override it, and TearDown restores it.
        measured = window_get_desktop_size();
        // create returns 1 on success; any other value skips the test.
        if (window->create("Window test") != 1)
            GTEST_SKIP() << "no video driver";
        ASSERT_NE(window->get_handle(), nullptr);
    }
    void TearDown() override
    {
        delete window;
        window_set_desktop_size(measured.x, measured.y);
        // Passing std::nullopt drops any mode list a test forced, so later tests are not affected.
        window_set_display_modes(std::nullopt);
    }
    // Posts a mouse move in window pixels and returns where the input state
    // sees it.
    KS_VECTOR2I move_to(int x, int y)
    {
        // The move goes through the posted-event path and pump_messages, just as a real mouse
        // event would, so input.mouse shows the mapping the window applies.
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
    // For 1920x1080, the scale is min(1920/1024, 1080/768) = 1.40625, the picture is 1440 wide,
    // and the offset is (1920-1440)/2 = 240. For 1280x1024, the scale is min(1.25, 1.33) = 1.25,
    // the picture is 960 high, and the offset is 32. Zero sizes give scale 1 and no offset.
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
    // A windowed set_mode returns 0, and a full-screen one returns 1.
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
    // The clip rectangle is exactly the picture: from 240 to 240 + 1440 = 1680 across, and the
    // full 1080 down.
    EXPECT_EQ(window->clip.left, 240);
    EXPECT_EQ(window->clip.top, 0);
    EXPECT_EQ(window->clip.right, 1680);
    EXPECT_EQ(window->clip.bottom, 1080);

    struct Case
    {
        int x, y;
        KS_VECTOR2I logical;
    };
    // The mapping is (x - 240) / 1.40625 and y / 1.40625, truncated: 380 gives 140 / 1.40625 =
    // 99.6, so 99; 1679 gives 1023.3, so 1023; 1000,200 gives 540.4 and 142.2.
    const Case cases[] = {
        {240, 0, {0, 0}},
        {380, 540, {99, 384}},  // truncated toward zero
        {1679, 1079, {1023, 767}},
        {1000, 200, {540, 142}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_to(c.x, c.y), c.logical) << c.x << "," << c.y;

    // Back to a window: no confinement, no mapping.
    window->set_mode(1024, 768, false, true);
    EXPECT_FALSE(window->clip_active);
    EXPECT_EQ(move_to(380, 540), KS_VECTOR2I(380, 540));
}

TEST_F(WindowTest, FullScreenTakesADisplayModeOfTheGameSizeWhereTheDisplayHasOne)
{
    window_set_desktop_size(1280, 1024);
    window_set_display_modes(std::vector<KS_VECTOR2I>{{1280, 1024}, {1024, 768}, {800, 600}});
    // The display lists 1024x768 and keep is false, so the mode is switched instead of
    // letterboxing.
    EXPECT_EQ(window->set_mode(1024, 768, true, false), 1);
    EXPECT_TRUE(window->display_mode_set);
    EXPECT_FALSE(window->keeps_desktop());
    // The picture is the whole screen: no bars, no clip, no mapping; the
    // letterbox is computed all the same.
    EXPECT_FALSE(window->clip_active);
    EXPECT_FLOAT_EQ(window->letterbox_scale, 1.25f);
    EXPECT_EQ(move_to(1000, 700), KS_VECTOR2I(1000, 700));
    // Called directly, screen_to_logical_point still applies the 1.25 scale and the 32 offset:
    // (0,32) maps to (0,0).
    EXPECT_EQ(window->screen_to_logical_point({0, 32}), KS_VECTOR2I(0, 0));

    struct Case
    {
        const char* what;
        int width;
        bool keep;
    };
    // Where the display has no such mode, or the desktop's size is to be
    // kept, the desktop stays and the picture is letterboxed into it.
    const Case kept[] = {{"no 1366x768 mode", 1366, false}, {"keep_desktop_size", 1024, true}};
    // The expected point comes from letterbox_fit itself, so the 1366-wide case needs no
    // hand-computed scale.
    for (const Case& c : kept) {
        window->set_mode(c.width, 768, true, c.keep);
        EXPECT_FALSE(window->display_mode_set) << c.what;
        EXPECT_TRUE(window->keeps_desktop()) << c.what;
        EXPECT_TRUE(window->clip_active) << c.what;
        const KS_LETTERBOX box = letterbox_fit({1280, 1024}, {c.width, 768});
        EXPECT_EQ(move_to(640, 512), KS_VECTOR2I(static_cast<int>((640 - box.offset.x) / box.scale),
                                                 static_cast<int>((512 - box.offset.y) / box.scale)))
            << c.what;
    }

    window->set_mode(1024, 768, false, false);
    EXPECT_FALSE(window->display_mode_set);
    EXPECT_FALSE(window->keeps_desktop());
    // With an empty mode list nothing matches, so the desktop is letterboxed: 640/1.25 = 512 and
    // (512-32)/1.25 = 384.
    window_set_display_modes(std::vector<KS_VECTOR2I>{});
    window->set_mode(1024, 768, true, false);
    EXPECT_FALSE(window->display_mode_set);
    EXPECT_EQ(move_to(640, 512), KS_VECTOR2I(512, 384));
}

TEST_F(WindowTest, FullScreenAtTheDesktopSizeNeedsNoLetterbox)
{
    window_set_desktop_size(1366, 768);
    // The desktop equals the game size, so even in full screen the scale is 1, there is no offset
    // and nothing is clipped.
    window->set_mode(1366, 768, true, true);
    EXPECT_FLOAT_EQ(window->letterbox_scale, 1.0f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.x, 0.0f);
    EXPECT_FLOAT_EQ(window->letterbox_offset.y, 0.0f);
    EXPECT_FALSE(window->clip_active);
    EXPECT_EQ(move_to(700, 300), KS_VECTOR2I(700, 300));
}

TEST_F(WindowTest, OptionsAreIgnoredInFullScreenAndKeptInAWindow)
{
    // In full screen, set_resizable and set_caption leave the window's fields unchanged.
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
    // outer_size adds the frame around an 800x600 client area, so each side is at least that size.
    window->outer_size(800, 600, w, h);
    EXPECT_GE(w, 800);
    EXPECT_GE(h, 600);
}

TEST_F(WindowTest, CloseRequestFiresTheHookAndTheWindowStays)
{
    g_closes = 0;
    // The hook is deleted and nulled afterwards, so later tests and the second close request see
    // no handler.
    g_on_close = callback_create(count_close);
    platform_post_window_message(WINDOW_MSG_CLOSE);
    pump_messages(&input, window);
    EXPECT_EQ(g_closes, 1);
    EXPECT_NE(window->get_handle(), nullptr);
    delete g_on_close;
    g_on_close = nullptr;
    // Without a handler a close request does nothing at all.
    platform_post_window_message(WINDOW_MSG_CLOSE);
    // With no handler, pump_messages returns 0 for the close request.
    EXPECT_EQ(pump_messages(&input, window), 0);
}

TEST_F(WindowTest, CursorVisibilityAndSmallServices)
{
    window->show_cursor(false);
    EXPECT_FALSE(window->is_cursor_visible());
    window->show_cursor(true);
    EXPECT_TRUE(window->is_cursor_visible());
    EXPECT_GT(window->working_set_bytes(), 0);
    // working_set_mb is the byte count divided by 2^20 with integer division.
    EXPECT_EQ(window->working_set_mb(), window->working_set_bytes() / (1 << 20));
    EXPECT_EQ(platform_locale_name(), "no locale");
    EXPECT_EQ(platform_quit_requested(), 0);
    EXPECT_EQ(platform_suspend_requested(), 0);
    // Both an empty string and a null string are refused.
    EXPECT_FALSE(shell_open(""));
    EXPECT_FALSE(shell_open(nullptr));
}

TEST(WindowIcon, ComesFromTheDataRootsPictureWhenThereIsOne)
{
    const kix_test::TempFolder root;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The window looks for WINDOW_ICON_FILE relative to the current directory, so the test moves
    // into the temporary root and restores the directory on every exit.
    std::filesystem::current_path(root.path);
    const std::vector<u32> blue(32 * 32, 0xff2467b4u);
    const std::string not_png = "not a picture";
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool icon;
    };
    const Case cases[] = {
        {"a 32x32 picture", make_png(32, 32, blue), true},
        {"no file", {}, false},
        {"not a PNG", std::vector<unsigned char>(not_png.begin(), not_png.end()), false},
        {"too big for an icon", make_png(300, 2, std::vector<u32>(600, 0xffffffffu)), false},
    };
    for (const Case& c : cases) {
        // The file is removed first so the no-file case does not see what the previous case wrote.
        std::filesystem::remove(root / WINDOW_ICON_FILE);
        if (!c.bytes.empty())
            kix_test::write_text_file(root / WINDOW_ICON_FILE, std::string(c.bytes.begin(), c.bytes.end()));
        KC_MAIN_WINDOW window;
        if (window.create("Icon test") != 1) {
            // GTEST_SKIP returns from the test, so the working directory has to be restored before
            // it.
            std::filesystem::current_path(previous);
            GTEST_SKIP() << "no video driver";
        }
        EXPECT_EQ(window.has_icon, c.icon) << c.what;
    }
    std::filesystem::current_path(previous);
}

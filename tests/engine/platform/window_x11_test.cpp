// The main window as the X window system sees it: its class name and its
// icon, read back with xprop. Registered to run under a virtual X server;
// skipped where there is no X display or no xprop.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "support/png_fixture.h"
#include "support/temp_folder.h"

extern char** environ;

using namespace KIX;

namespace {
// What xprop prints about one property of the window with that title;
// empty when it cannot run.
std::string xprop(const char* title, const char* property)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<std::string> words = {"xprop", "-name", title, property};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, "xprop", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string out;
    char buffer[256];
    for (ssize_t got; started && (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    if (started)
        waitpid(child, &status, 0);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}
}  // namespace

TEST(WindowOnX, CarriesItsClassNameAndItsIcon)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const kix_test::TempFolder root;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root.path);
    const std::vector<unsigned char> png = make_png(32, 32, std::vector<u32>(32 * 32, 0xff2467b4u));
    kix_test::write_text_file(root / WINDOW_ICON_FILE, std::string(png.begin(), png.end()));
    {
        KC_MAIN_WINDOW window;
        ASSERT_EQ(window.create("Class and icon"), 1);
        KC_INPUT input;
        pump_messages(&input, &window);
        const std::string class_hint = xprop("Class and icon", "WM_CLASS");
        if (class_hint.empty()) {
            std::filesystem::current_path(previous);
            GTEST_SKIP() << "xprop cannot read the window";
        }
        EXPECT_NE(class_hint.find("\"KESTRIX\", \"KESTRIX\""), std::string::npos) << class_hint;
        const std::string icon = xprop("Class and icon", "_NET_WM_ICON");
        EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon;
    }
    // The name was for the video system only: programs started later (the
    // desktop's opener) do not inherit it.
    EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
    std::filesystem::current_path(previous);
}

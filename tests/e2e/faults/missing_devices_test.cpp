// The real game started without an audio device and without a display,
// each in a child process with its own environment (the drivers are chosen
// once per process). Without sound the game runs silent to the title's
// name box and ends normally; without a display it stops before its loop
// with a message that says so and a failure status. Neither run may end by
// a signal. The game's program itself, stopped before its loop for want of
// a display or of its data, closes its sound device: OpenAL reports none
// left open when the process ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/game/game_script.h"
#include "engine/platform/hooks.h"
#include "engine/platform/sound_device.h"
#include "framework/window_manager.h"
#include "game/app/game_hooks.h"
#include "support/temp_folder.h"
#include "tests/e2e/faults/game_program.h"

namespace {

struct RUN
{
    int result = -1;
    bool stuck = false;
    bool finished = false;
    bool sound_device_missing = false;
    bool saw_title = false;
    int frames = 0;
    char problem[64] = {};
};

struct CHILD
{
    bool exited = false;  // by exit, not by a signal
    int signal = 0;
    RUN run;
    std::string told;  // the child's standard error
};

// Runs body in a child process whose environment has `set` and lacks
// `unset`, its standard error kept in a file.
CHILD in_child(const kix_test::TempFolder& user, std::initializer_list<std::pair<const char*, const char*>> set,
               std::initializer_list<const char*> unset, const std::function<void(RUN&)>& body)
{
    CHILD out;
    const std::string errors = user / "stderr.txt";
    int channel[2];
    if (::pipe(channel) != 0)
        return out;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (FILE* file = std::freopen(errors.c_str(), "w", stderr))
            std::setvbuf(file, nullptr, _IONBF, 0);
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        for (const auto& [name, value] : set)
            setenv(name, value, 1);
        for (const char* name : unset)
            unsetenv(name);
        RUN run;
        body(run);
        const ssize_t wrote = ::write(channel[1], &run, sizeof run);
        _exit(wrote == static_cast<ssize_t>(sizeof run) ? 0 : 2);
    }
    ::close(channel[1]);
    const bool got = ::read(channel[0], &out.run, sizeof out.run) == static_cast<ssize_t>(sizeof out.run);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    out.exited = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    out.told = kix_test::read_text_file(errors);
    return out;
}

void keep_outcome(RUN& run, const e2e::GameScript& script, int result)
{
    run.result = result;
    run.stuck = script.stuck();
    run.finished = script.finished();
    run.frames = script.frames_run();
    std::snprintf(run.problem, sizeof run.problem, "%s", game::game_start_problem().c_str());
}

TEST(MissingDevices, WithoutAnAudioDeviceTheGameRunsSilentToTheTitle)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    kix_test::TempFolder user;
    // An OpenAL driver list that names no driver there is: no device opens.
    const CHILD child =
        in_child(user, {{"ALSOFT_DRIVERS", "no-such-driver"}, {"SDL_AUDIODRIVER", "no-such-driver"}}, {}, [](RUN& run) {
            e2e::GameScript script;
            script.wait_open("Players_EditBox")
                .act("look at the sound device",
                     [&run] {
                         run.sound_device_missing = KIX::g_sound_device && !KIX::g_sound_device->device;
                         run.saw_title = KIX_GF::fGetWindows()->is_open("Title");
                     })
                .frames(30)
                .close_game();
            keep_outcome(run, script, script.play());
        });
    ASSERT_TRUE(child.exited) << "signal " << child.signal << "\n" << child.told;
    EXPECT_EQ(child.run.result, game::GAME_EXIT_CODE) << child.told;
    EXPECT_FALSE(child.run.stuck) << child.told;
    EXPECT_TRUE(child.run.finished);
    EXPECT_TRUE(child.run.sound_device_missing) << "an audio device opened after all";
    EXPECT_TRUE(child.run.saw_title);
    EXPECT_STREQ(child.run.problem, "");
}

TEST(MissingDevices, WithoutADisplayTheGameStopsWithAMessage)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    kix_test::TempFolder user;
    // The X11 driver with no display to connect to.
    const CHILD child = in_child(user, {{"SDL_VIDEODRIVER", "x11"}}, {"DISPLAY", "WAYLAND_DISPLAY"}, [](RUN& run) {
        e2e::GameScript script;
        keep_outcome(run, script, script.play());
    });
    ASSERT_TRUE(child.exited) << "signal " << child.signal << "\n" << child.told;
    EXPECT_EQ(child.run.result, game::GAME_START_FAILED);
    EXPECT_STREQ(child.run.problem, game::GAME_NO_DISPLAY);
    EXPECT_EQ(child.run.frames, 0);
    EXPECT_NE(child.told.find("Flumorama cannot start: no window could be opened"), std::string::npos) << child.told;
}

using e2e_faults::ENVIRONMENT;
using e2e_faults::PROGRAM_RUN;
using e2e_faults::run_program;

TEST(MissingDevices, TheProgramStoppedBeforeItsLoopClosesItsSoundDevice)
{
    ASSERT_TRUE(std::filesystem::exists(std::string(KIX_BUILD_DIR) + "/flumorama"));
    kix_test::TempFolder user;
    kix_test::TempFolder empty;  // a working folder without the game's data
    // The null OpenAL driver opens a device wherever the test runs.
    const struct
    {
        const char* why;
        std::string folder;
        ENVIRONMENT set;
        std::vector<const char*> unset;
        const char* told;
    } cases[] = {
        {"no display",
         KIX_BUILD_DIR,
         {{"SDL_VIDEODRIVER", "x11"}, {"ALSOFT_DRIVERS", "null"}},
         {"DISPLAY", "WAYLAND_DISPLAY"},
         "no window could be opened"},
        {"no data", empty.path, {{"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}}, {}, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const PROGRAM_RUN run = run_program(c.folder, user, c.set, c.unset);
        EXPECT_EQ(run.status, game::GAME_START_FAILED) << run.told;
        EXPECT_NE(run.told.find(c.told), std::string::npos) << run.told;
        EXPECT_EQ(run.told.find("device not closed"), std::string::npos) << run.told;
    }
}

}  // namespace

// A game killed at a random moment while it saves its profiles: a child
// process saves the registry in a loop through the game's own save path and
// the test kills it with SIGKILL after a seeded number of saves and a short
// seeded pause, a hundred times. After every kill players.xml must parse and
// hold every profile, nothing may be set aside as damaged, and the next
// start must leave no temporary file of the killed save behind.
//
// Only the file is checked afterwards: where the kill lands is left to
// chance and never asserted.
#include "game/model/players.h"
#include "game/model/save_folder.h"

#include "support/temp_folder.h"
#include "tests/game/model/player_fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace game;
namespace fs = std::filesystem;

constexpr int KILLS = 100;
constexpr int PROFILES = 6;

class ProfileKillTest : public kix_test::ProfileConfigTest
{};

std::vector<std::wstring> make_profiles()
{
    std::vector<std::wstring> names;
    for (int k = 0; k < PROFILES; ++k) {
        names.push_back(L"Player " + std::to_wstring(k));
        auto* p = new gPlayer_Flumo(names.back());
        p->tutorial_completed = k % 2 == 0;
        for (int n = 1; n <= 10 + k; ++n) {
            g_current_level = n;
            p->record_level_result(100 * n, 1 + n % 3, n % 2 == 0, false);
            p->add_collected_coin(n, k);
        }
        EXPECT_TRUE(fGetPlayers()->add(p));
    }
    fGetPlayers()->current = fGetPlayers()->profiles[2];
    return names;
}

// The child: saves again and again with changing money, telling the parent
// after each save. Never returns.
[[noreturn]] void save_until_killed(const std::string& folder, int round, int tell)
{
    for (int save = 0;; ++save) {
        for (gPlayer_Flumo* p : fGetPlayers()->profiles)
            p->money = round * 1000 + save;
        if (!fGetPlayers()->save(folder))
            _exit(3);
        const char done = 's';
        if (::write(tell, &done, 1) != 1)
            _exit(4);
    }
}

std::vector<std::string> leftovers(const std::string& folder)
{
    std::vector<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "players.xml")
            out.push_back(entry.path().filename().string());
    return out;
}

TEST_F(ProfileKillTest, EveryProfileSurvivesAKillAtAnyMomentOfTheSave)
{
    kix_test::TempFolder user;
    const gSave_Folder folder = save_folder_for(user.path.c_str(), L"Kestrix", L"Flumorama", true);
    ASSERT_TRUE(folder.problem.empty()) << folder.problem;
    const std::vector<std::wstring> names = make_profiles();
    std::vector<int> scores;
    for (const gPlayer_Flumo* p : fGetPlayers()->profiles)
        scores.push_back(p->total_score());
    ASSERT_TRUE(fGetPlayers()->save(folder.path));

    std::mt19937 random(240624u);
    int killed_mid_save = 0;  // rounds that left a temporary file: told, not asserted
    for (int round = 0; round < KILLS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const unsigned saves_first = random() % 2;
        const unsigned pause_us = random() % 2000;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            save_until_killed(folder.path, round, channel[1]);
        }
        ::close(channel[1]);
        char done = 0;
        for (unsigned s = 0; s < saves_first; ++s)
            ASSERT_EQ(::read(channel[0], &done, 1), 1) << "the saving child stopped by itself";
        ::usleep(pause_us);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status;
        if (!leftovers(folder.path).empty())
            ++killed_mid_save;

        // The next start reads every profile and tidies what the killed
        // save left.
        gPlayers next;
        EXPECT_TRUE(next.load(folder.path)) << next.last_report();
        EXPECT_EQ(next.names(), names);
        EXPECT_TRUE(next.last_report().empty()) << next.last_report();
        ASSERT_NE(next.current, nullptr);
        EXPECT_EQ(next.current->get_name(), names[2]);
        // One whole save: every profile's progress, and the money of the
        // same save in all of them.
        for (size_t k = 0; k < next.profiles.size() && k < scores.size(); ++k) {
            EXPECT_EQ(next.profiles[k]->total_score(), scores[k]);
            EXPECT_EQ(next.profiles[k]->money, next.profiles[0]->money);
        }
        EXPECT_TRUE(leftovers(folder.path).empty()) << leftovers(folder.path).front();
    }
    std::printf("kills that left a temporary file behind: %d of %d\n", killed_mid_save, KILLS);
}

}  // namespace

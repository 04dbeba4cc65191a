// The players registry: names, the current profile, and players.xml on disk:
// round trips, damaged files kept aside, failed writes that leave the old
// file whole.
#include "framework/players_list.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using kix_test::read_text_file;
using kix_test::TempFolder;
using kix_test::write_text_file;

struct TestProfile : KIX_GF::gPlayer
{
    TestProfile() = default;
    explicit TestProfile(const std::wstring& name) : gPlayer(name) {}
    void reserved_hook1() override {}
    void reserved_hook2() override {}
    void load(const pugi::xml_node& element) override
    {
        gPlayer::load(element);
        coins = element.attribute("coins").as_int();
    }
    void save_profile(pugi::xml_node element) const
    {
        save(element);
        element.append_attribute("coins") = coins;
    }
    int coins = 0;
};

using Registry = KIX_GF::gPlayers_List<TestProfile>;

TestProfile* profile(const std::wstring& name, int coins)
{
    auto* p = new TestProfile(name);
    p->coins = coins;
    return p;
}

std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PlayersList, AddFindRemove)
{
    Registry list;
    EXPECT_TRUE(list.names().empty());
    ASSERT_TRUE(list.add(profile(L"Ann", 1)));
    ASSERT_TRUE(list.add(profile(L"ann", 2)));  // case matters
    ASSERT_TRUE(list.add(profile(L"Bo", 3)));
    TestProfile* duplicate = profile(L"Ann", 9);
    EXPECT_FALSE(list.add(duplicate));
    delete duplicate;
    TestProfile* bad = profile(L"a\nb", 0);
    EXPECT_FALSE(list.add(bad));
    delete bad;
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_EQ(list.names(), (std::vector<std::wstring>{L"Ann", L"ann", L"Bo"}));
    EXPECT_EQ(list.find(L"ann")->coins, 2);
    EXPECT_EQ(list.find(L"Cy"), nullptr);
    EXPECT_EQ(list.current, nullptr);  // adding never chooses

    list.current = list.find(L"Bo");
    EXPECT_TRUE(list.remove(L"ann"));
    EXPECT_EQ(list.current, list.find(L"Bo"));
    EXPECT_TRUE(list.remove(L"Bo"));
    EXPECT_EQ(list.current, nullptr);
    EXPECT_FALSE(list.remove(L"Bo"));
    EXPECT_EQ(list.names(), (std::vector<std::wstring>{L"Ann"}));
}

TEST(PlayersList, SaveAndLoadRoundTrip)
{
    TempFolder temp;
    std::string folder = temp / "deep/er/";  // missing parents are made
    Registry list;
    list.add(profile(L"Ann", 10));
    list.add(profile(L"B\u00f6rje", 20));
    list.add(profile(L"Cy", 30));
    list.find(L"Cy")->set_sound_volume(12.5f);
    list.current = list.find(L"B\u00f6rje");
    ASSERT_TRUE(list.save(folder)) << list.last_report();
    EXPECT_TRUE(list.last_report().empty());

    std::string text = read_text_file(folder + "players.xml");
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Players current=\"B\xC3\xB6rje\">\n\t<player ", 0), 0u)
        << text;
    EXPECT_EQ(files_in(folder), (std::vector<std::string>{"players.xml"}));  // no temporary left

    Registry back;
    ASSERT_TRUE(back.load(folder));
    EXPECT_EQ(back.names(), list.names());
    ASSERT_NE(back.current, nullptr);
    EXPECT_EQ(back.current->get_name(), L"B\u00f6rje");
    EXPECT_EQ(back.find(L"Cy")->coins, 30);
    EXPECT_FLOAT_EQ(back.find(L"Cy")->get_sound_volume(), 12.5f);
}

TEST(PlayersList, NoCurrentIsWrittenEmpty)
{
    TempFolder temp;
    Registry list;
    list.add(profile(L"Ann", 1));
    ASSERT_TRUE(list.save(temp.slash()));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((temp / "players.xml").c_str()));
    EXPECT_TRUE(doc.document_element().attribute("current"));
    EXPECT_STREQ(doc.document_element().attribute("current").value(), "");
    Registry back;
    ASSERT_TRUE(back.load(temp.path));  // a folder without a separator works too
    EXPECT_EQ(back.current, nullptr);
}

TEST(PlayersList, AnyNamesLoadAndALaterNameTakenIsRenamed)
{
    TempFolder temp;
    const std::string text = "<Whatever current='Nobody'><x name='A' coins='1'/><!-- c -->"
                             "<y name='B' coins='2'/><z name='A' coins='3'/></Whatever>";
    write_text_file(temp / "players.xml", text);
    Registry list;
    ASSERT_TRUE(list.load(temp.slash()));
    EXPECT_EQ(list.names(), (std::vector<std::wstring>{L"A", L"B", L"A (2)"}));
    EXPECT_EQ(list.find(L"A")->coins, 1);
    EXPECT_EQ(list.find(L"A (2)")->coins, 3);
    EXPECT_EQ(list.current, nullptr);
    EXPECT_NE(list.last_report().find("\"A\" is now \"A (2)\""), std::string::npos) << list.last_report();
    EXPECT_EQ(read_text_file(temp / "players.xml.bad"), text);
}

// Names an earlier profile holds, whether written the same or read the same
// (pugixml turns a tab in an attribute into a blank, a broken UTF-8 byte
// reads as the replacement character): every profile keeps its progress
// under a free name within the name length, through a save and a load.
TEST(PlayersList, ProfilesOfOneNameAllSurviveALoadAndASave)
{
    const std::string long_name(KIX_GF::gPlayer::NAME_MAX_LENGTH, 'x');
    const std::wstring long_wide(KIX_GF::gPlayer::NAME_MAX_LENGTH - 4, L'x');
    const struct
    {
        std::vector<std::string> names;  // as the file writes them
        std::vector<std::wstring> loaded;
    } cases[] = {
        {{"Ann", "Ann"}, {L"Ann", L"Ann (2)"}},
        {{"Ann", "Ann", "Ann", "Ann (2)"}, {L"Ann", L"Ann (2)", L"Ann (3)", L"Ann (2) (2)"}},
        {{"Ann (2)", "Ann", "Ann"}, {L"Ann (2)", L"Ann", L"Ann (3)"}},
        {{"A\tB", "A B"}, {L"A B", L"A B (2)"}},
        {{"Ann\xFF", "Ann\xFE"}, {L"Ann\uFFFD", L"Ann\uFFFD (2)"}},
        {{long_name, long_name}, {std::wstring(long_name.begin(), long_name.end()), long_wide + L" (2)"}},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        std::string text = "<Players current='Ann'>";
        for (size_t i = 0; i < c.names.size(); ++i)
            text += "<player name='" + c.names[i] + "' coins='" + std::to_string(i + 1) + "'/>";
        text += "</Players>";
        SCOPED_TRACE(text);
        write_text_file(temp / "players.xml", text);
        Registry list;
        ASSERT_TRUE(list.load(temp.slash()));
        EXPECT_EQ(list.names(), c.loaded);
        EXPECT_FALSE(list.last_report().empty());
        EXPECT_EQ(read_text_file(temp / "players.xml.bad"), text);
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();

        Registry back;
        ASSERT_TRUE(back.load(temp.slash()));
        EXPECT_EQ(back.names(), c.loaded);
        EXPECT_TRUE(back.last_report().empty()) << back.last_report();
        for (size_t i = 0; i < c.loaded.size() && i < back.profiles.size(); ++i) {
            EXPECT_EQ(back.profiles[i]->coins, static_cast<int>(i + 1));
            EXPECT_TRUE(KIX_GF::gPlayer::is_acceptable_name(back.profiles[i]->get_name()));
        }
    }
}

TEST(PlayersList, MissingFileLoadsNothingQuietly)
{
    TempFolder temp;
    Registry list;
    EXPECT_FALSE(list.load(temp.slash()));
    EXPECT_TRUE(list.last_report().empty());
    EXPECT_TRUE(list.names().empty());
}

// A load adds to the profiles held; clear first gives a registry as made,
// so that a second start in one process holds only its own folder's.
TEST(PlayersList, ClearLeavesNoProfileNoCurrentAndNoBlockedSave)
{
    TempFolder temp;
    fs::create_directories(temp / "blocked/players.xml");
    Registry list;
    list.add(profile(L"Ann", 1));
    list.current = list.find(L"Ann");
    EXPECT_FALSE(list.load(temp / "blocked/"));
    EXPECT_FALSE(list.can_save());
    list.clear();
    EXPECT_TRUE(list.names().empty());
    EXPECT_EQ(list.current, nullptr);
    EXPECT_TRUE(list.can_save());
    EXPECT_TRUE(list.last_report().empty());
    list.add(profile(L"Bo", 2));
    EXPECT_TRUE(list.save(temp.slash())) << list.last_report();
    EXPECT_EQ(list.names(), (std::vector<std::wstring>{L"Bo"}));
}

// Any damage, even one that leaves a parsable start, gives no profile at all,
// and the file is kept aside where the next save does not touch it.
TEST(PlayersList, DamagedFileIsKeptAsideAndReported)
{
    TempFolder source;
    Registry full;
    full.add(profile(L"Ann", 1));
    full.add(profile(L"Bo", 2));
    full.add(profile(L"Cy", 3));
    ASSERT_TRUE(full.save(source.slash()));
    std::string whole = read_text_file(source / "players.xml");

    const std::string damaged[] = {
        whole.substr(0, whole.size() / 2),        // cut in the middle of the second profile
        whole.substr(0, whole.size() - 3),        // only the end tag cut
        "",                                       // emptied
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n",  // declaration only
        std::string("\x00\x13\x7f garbage", 11),  // not XML at all
    };
    for (const std::string& bytes : damaged) {
        TempFolder temp;
        write_text_file(temp / "players.xml", bytes);
        Registry list;
        EXPECT_FALSE(list.load(temp.slash()));
        EXPECT_TRUE(list.names().empty());
        EXPECT_NE(list.last_report().find("players.xml.bad"), std::string::npos) << list.last_report();
        EXPECT_FALSE(fs::exists(temp / "players.xml"));
        EXPECT_EQ(read_text_file(temp / "players.xml.bad"), bytes);

        // The next save writes a fresh file and leaves the damaged one alone.
        list.add(profile(L"New", 5));
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();
        EXPECT_EQ(read_text_file(temp / "players.xml.bad"), bytes);

        // A second damaged file never replaces the first one kept.
        write_text_file(temp / "players.xml", "<Players><player");
        Registry again;
        EXPECT_FALSE(again.load(temp.slash()));
        EXPECT_EQ(read_text_file(temp / "players.xml.bad"), bytes);
        EXPECT_EQ(read_text_file(temp / "players.xml.bad.2"), "<Players><player");
    }
}

TEST(PlayersList, ProfilesWithUnacceptableNamesAreSkippedAndTheFileKept)
{
    TempFolder temp;
    std::string text = "<Players><player name='Ok' coins='1'/><player name='Tab&#9;Name'/>"
                       "<player name='" +
                       std::string(KIX_GF::gPlayer::NAME_MAX_LENGTH + 1, 'x') + "'/><player name=''/></Players>";
    write_text_file(temp / "players.xml", text);
    Registry list;
    ASSERT_TRUE(list.load(temp.slash()));
    EXPECT_EQ(list.names(), (std::vector<std::wstring>{L"Ok"}));
    EXPECT_NE(list.last_report().find("3 profile(s)"), std::string::npos) << list.last_report();
    EXPECT_EQ(read_text_file(temp / "players.xml.bad"), text);
    EXPECT_EQ(read_text_file(temp / "players.xml"), text);  // a copy: the file itself stays
}

// Tests run as root, so a read-only folder would not stop the write: the
// failures are made with a file-size limit, a file where a folder must be,
// and a folder where the file must be.
TEST(PlayersList, FailedWriteLeavesOldFileWholeAndReports)
{
    TempFolder temp;
    Registry list;
    list.add(profile(L"Ann", 1));
    ASSERT_TRUE(list.save(temp.slash()));
    std::string old = read_text_file(temp / "players.xml");
    for (int i = 0; i < 40; ++i)
        list.add(profile(L"Player " + std::to_wstring(i), i));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 256;
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved_ok = list.save(temp.slash());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_NE(list.last_report().find("not saved"), std::string::npos) << list.last_report();
    EXPECT_EQ(read_text_file(temp / "players.xml"), old);
    EXPECT_EQ(files_in(temp.path), (std::vector<std::string>{"players.xml"}));

    // The next save tries again and succeeds.
    ASSERT_TRUE(list.save(temp.slash()));
    EXPECT_NE(read_text_file(temp / "players.xml"), old);
}

TEST(PlayersList, SaveFailuresAreReported)
{
    TempFolder temp;
    write_text_file(temp / "plain_file", "x");
    fs::create_directories(temp / "taken/players.xml");
    Registry list;
    list.add(profile(L"Ann", 1));
    const std::string folders[] = {temp / "plain_file/sub/", temp / "taken/", ""};
    for (const std::string& folder : folders) {
        EXPECT_FALSE(list.save(folder)) << folder;
        EXPECT_FALSE(list.last_report().empty()) << folder;
    }
    EXPECT_TRUE(fs::is_directory(temp / "taken/players.xml"));
    EXPECT_EQ(files_in(temp / "taken"), (std::vector<std::string>{"players.xml"}));
}

TEST(PlayersList, AFolderInPlaceOfTheFileBlocksSaving)
{
    TempFolder temp;
    fs::create_directories(temp / "players.xml");
    Registry list;
    EXPECT_FALSE(list.load(temp.slash()));
    EXPECT_FALSE(list.last_report().empty());
    EXPECT_FALSE(list.can_save());
    list.add(profile(L"Ann", 1));
    EXPECT_FALSE(list.save(temp.slash()));
    EXPECT_TRUE(fs::is_directory(temp / "players.xml"));
}

}  // namespace

// The level's HUD across a width switch (full screen turned on or off in
// the options during a level): every HUD window the level opens must stand
// where a level started at the new width puts it, the pause button
// included, or the player loses it until a restart.
#include "menu_fixture.h"

#include <map>
#include <utility>

#include "engine/SERVICE/game.h"
#include "game/screens/hud_factory.h"

using namespace menu_test;

namespace {

// The windows a level opens at its start.
const char* const kLevelHud[] = {"HUD_PAUSE", "HUD_COMPLETION",      "HUD_DESTRUCTION",
                                 "HUD_MONEY", "HUD_WATER_INDICATOR", "HUD_WATER_INSCRIPTION"};

struct HudWidth : MenuFixture
{
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The width comes from the screen size alone here.
        KIX::g_game = nullptr;
    }
    void TearDown() override
    {
        KIX_GF::screen_reset();
        KIX_GF::screen_set_size(1024, 768);
        MenuFixture::TearDown();
    }

    using Places = std::map<std::string, std::pair<float, float>>;

    // The HUD of a level, opened and settled at the current width.
    static std::unique_ptr<KIX_GF::gWindowManager> level_hud()
    {
        auto hud = std::make_unique<KIX_GF::gWindowManager>(&game::create_hud_window);
        EXPECT_TRUE(hud->load_list("xml/Game HUDwindows.xml"));
        for (const char* name : kLevelHud)
            EXPECT_NE(hud->open(name), nullptr) << name;
        for (int i = 0; i < 20; ++i)
            hud->update();
        return hud;
    }
    static Places places(const KIX_GF::gWindowManager& hud)
    {
        Places out;
        for (const KIX_GF::G_WINDOW* w : hud.open_windows())
            out[w->get_name()] = {w->live->pos.x, w->live->pos.y};
        return out;
    }
};

TEST_F(HudWidth, EveryHudWindowStandsWhereALevelStartedAtTheNewWidthPutsIt)
{
    struct Case
    {
        int from, to;
    };
    for (const Case& c : {Case{1366, 1024}, Case{1024, 1366}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // The game fixes its design width at start-up.
        KIX_GF::screen_reset();
        KIX_GF::screen_set_size(c.from, 768);
        auto switched = level_hud();
        KIX_GF::screen_set_size(c.to, 768);
        switched->switch_screen_width(c.from);
        switched->refresh_all();
        for (int i = 0; i < 20; ++i)
            switched->update();
        auto fresh = level_hud();
        const Places want = places(*fresh);
        const Places got = places(*switched);
        ASSERT_EQ(got.size(), std::size(kLevelHud));
        for (const auto& [name, at] : want) {
            EXPECT_FLOAT_EQ(got.at(name).first, at.first) << name;
            EXPECT_FLOAT_EQ(got.at(name).second, at.second) << name;
        }
        // The pause button can be reached: it lies on the screen.
        const auto pause = got.at("HUD_PAUSE");
        EXPECT_GT(pause.first, 0.0f);
        EXPECT_LT(pause.first, static_cast<float>(c.to));
    }
}

}  // namespace

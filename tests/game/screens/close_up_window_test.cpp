// The close-up window: the growing picture, the frames and their loop, the
// close and what follows it; the nine pack windows of the data, and where
// they show their picture.
#include "menu_fixture.h"

#include "support/quad_boxes.h"

#include <utility>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/platform/texture.h"
#include "game/play/field.h"
#include "game/screens/close_up_window.h"
#include "game/screens/hud_factory.h"

using namespace menu_test;
using game::CLOSE_UP_WINDOW;

namespace {

std::string close_up_xml(int pack, int frames)
{
    std::string xml = "<window _type=\"CLOSE_UP_WINDOW\" _name=\"CLOSE_UP_PACK_" + std::to_string(pack) +
                      R"(" _typeOpen="SH_FADE" _typeClose="SH_FADE" _timeShow="0.2"><GUI>
        <IMAGE ID="100" TEXTURE="graphics/main/backs back6.png" VISIBLE="0"/>)";
    for (int f = 1; f <= frames; ++f)
        xml += "<IMAGE ID=\"" + std::to_string(f) + "\" TEXTURE=\"graphics/main/backs splash1.png\" VISIBLE=\"0\"/>";
    return xml + "</GUI></window>";
}

struct CloseUp : MenuFixture
{
    KIX_GF::gWindowManager manager{&game::create_close_up_window};
    CLOSE_UP_WINDOW* window = nullptr;
    int now = 0;

    // Opens the pack's window with the given timings.
    void open_pack(int pack, float scale, float frame, float loop)
    {
        window = dynamic_cast<CLOSE_UP_WINDOW*>(manager.open("CLOSE_UP_PACK_" + std::to_string(pack)));
        ASSERT_NE(window, nullptr);
        window->pack = pack;
        window->scale_time = scale;
        window->frame_time = frame;
        window->loop_time = loop;
    }
    // 100 ms of the level clock: the manager, then the window, as the scene does.
    void step()
    {
        now += 100;
        manager.update();
        window->update(now);
    }
    std::vector<int> visible_frames() const
    {
        std::vector<int> ids;
        for (int id = 1; id <= 15; ++id)
            if (shown(window, id))
                ids.push_back(id);
        return ids;
    }
};

TEST_F(CloseUp, ThePackWindowsOfTheDataAreMadeByTheFactory)
{
    ASSERT_TRUE(manager.load_list("xml/Game CloseUpWindows.xml"));
    EXPECT_EQ(manager.all_windows().size(), 9u);
    for (int pack = 1; pack <= 9; ++pack) {
        auto* w = dynamic_cast<CLOSE_UP_WINDOW*>(manager.find("CLOSE_UP_PACK_" + std::to_string(pack)));
        ASSERT_NE(w, nullptr) << pack;
        w->pack = pack;
        int frames = 0;
        while (control<KIX::KC_GUI_IMAGE>(w, frames + 1))
            ++frames;
        EXPECT_GE(frames, w->loop_frame()) << "pack " << pack << " has its loop frame";
        EXPECT_NE(control<KIX::KC_GUI_IMAGE>(w, 100), nullptr) << pack;
        // The band is the field's own, by name: one texture for both.
        const auto* band = control<KIX::KC_GUI_IMAGE>(w, 99);
        ASSERT_NE(band, nullptr) << pack;
        EXPECT_EQ(band->texture_name, game::PACK_STRIPE_TEXTURE) << pack;
    }
    for (auto [pack, loop] : {std::pair{1, 5}, {3, 3}, {6, 7}, {9, 4}}) {
        auto* w = dynamic_cast<CLOSE_UP_WINDOW*>(manager.find("CLOSE_UP_PACK_" + std::to_string(pack)));
        w->pack = pack;
        EXPECT_EQ(w->loop_frame(), loop);
    }
    pugi::xml_document other;
    other.load_string(R"(<w _type="SG_WINDOW_PAUSE" _name="x"/>)");
    EXPECT_EQ(game::create_close_up_window(&other), nullptr);
}

// Every pack's window centres its band and its grown picture on the screen
// row where the field leaves its own copies when the close-up scroll ends,
// so the window opens over the field's picture, not beside it.
TEST_F(CloseUp, EveryPackShowsItsPictureWhereTheFieldLeavesItsOwn)
{
    ASSERT_TRUE(manager.load_list("xml/Game CloseUpWindows.xml"));
    auto& renderer = world().renderer;
    auto* device = static_cast<KIX::KC_RECORDING_GPU_DEVICE*>(renderer.get_device());
    for (int pack = 1; pack <= 9; ++pack) {
        open_pack(pack, 0.1f, 10.0f, 10.0f);
        while (window->next_ms <= 0 && now < 3000)
            step();  // opened, and the picture grown to full size
        auto* picture = control<KIX::KC_GUI_IMAGE>(window, 100);
        ASSERT_TRUE(picture && picture->sprite && picture->sprite->get_texture()) << pack;
        const KIX::KS_VECTOR2I size = picture->sprite->get_texture()->size;
        renderer.begin_frame();
        device->clear_record();
        manager.draw();
        renderer.flush();
        const auto drawn = kix_test::quad_boxes(kix_test::recorded_vertices(*device));
        renderer.end_frame();
        auto centre_of = [&](float w, float h) {
            const auto found = kix_test::boxes_sized(drawn, w, h);
            return found.empty() ? std::pair{-1.0f, -1.0f} : std::pair{found[0].cx, found[0].cy};
        };
        const auto shown_at = centre_of(static_cast<float>(size.x), static_cast<float>(size.y));
        EXPECT_NEAR(shown_at.first, 512.0f, 0.5f) << "picture of pack " << pack;
        EXPECT_NEAR(shown_at.second, game::CLOSE_UP_CENTRE_Y, 0.5f) << "picture of pack " << pack;
        const auto band = centre_of(1366.0f, 400.0f);
        EXPECT_NEAR(band.second, game::CLOSE_UP_CENTRE_Y, 0.5f) << "band of pack " << pack;
        manager.close_all();
        for (int i = 0; i < 10; ++i)
            manager.update();
        now = 0;
    }
}

TEST_F(CloseUp, TheTimelineOfPackTwo)
{
    ASSERT_TRUE(manager.load_list("xml/Game CloseUpWindows.xml"));
    open_pack(2, 1.0f, 0.1f, 2.0f);
    EXPECT_EQ(window->last_frame, 8);
    window->update(now);  // before the open effect has finished nothing happens
    EXPECT_EQ(window->scale_end_ms, -1);
    EXPECT_FALSE(shown(window, 100));
    while (window->get_state() != KIX_GF::WS_OPENED && now < 2000)
        step();  // the open effect ends in the manager's update; the window's update then sets the growth's end
    ASSERT_EQ(calls, std::vector<std::string>{"hide_hud"});
    const int opened = now;
    EXPECT_EQ(window->scale_end_ms, opened + 1000);
    step();
    step();
    step();
    step();
    step();  // halfway
    auto* picture = control<KIX::KC_GUI_IMAGE>(window, 100);
    EXPECT_TRUE(picture->visible);
    EXPECT_EQ(static_cast<int>(picture->sprite->width()), picture->sprite->get_texture()->size.x / 2);
    std::vector<std::pair<int, std::vector<int>>> seen;  // ms after opening, frames shown
    while (window->is_open() && now < opened + 5000) {
        step();
        seen.push_back({now - opened, visible_frames()});
    }
    auto at = [&](int ms) {
        for (auto& [t, ids] : seen)
            if (t == ms)
                return ids;
        return std::vector<int>{-1};
    };
    EXPECT_EQ(at(1000), std::vector<int>{1});
    EXPECT_EQ(at(1700), std::vector<int>{8});
    EXPECT_EQ(at(1800), std::vector<int>{5});  // the first wrap; the loop ends at 3.8 s
    EXPECT_EQ(at(2100), std::vector<int>{8});
    EXPECT_EQ(at(2200), std::vector<int>{5});
    EXPECT_TRUE(window->looping);
    EXPECT_EQ(window->end_ms, opened + 3800);
    EXPECT_EQ(seen.back().first, 3800);  // the close started there
    EXPECT_EQ(picture->sprite->width(), static_cast<float>(picture->sprite->get_texture()->size.x));
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide_hud", "close_up_finished"}));
}

TEST_F(CloseUp, AMissingLoopFrameLeavesOnlyThePictureAndStillCloses)
{
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(close_up_xml(6, 5).c_str()));
    manager.add(game::create_close_up_window(&d));
    open_pack(6, 0.0f, 0.1f, 0.5f);  // a scale time of 0: full size at once, no division
    for (int i = 0; i < 12 && window->is_open(); ++i)
        step();
    EXPECT_TRUE(window->looping);
    EXPECT_EQ(window->frame, 7);
    EXPECT_TRUE(visible_frames().empty());
    EXPECT_TRUE(shown(window, 100));
    for (int i = 0; i < 10 && window->is_open(); ++i)
        step();
    EXPECT_FALSE(window->is_open());
}

TEST_F(CloseUp, AWindowWithoutFramesWrapsAtTheFirstChange)
{
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(close_up_xml(4, 0).c_str()));
    manager.add(game::create_close_up_window(&d));
    open_pack(4, 0.1f, 0.1f, 0.3f);
    for (int i = 0; i < 20 && window->is_open(); ++i)
        step();
    EXPECT_EQ(window->last_frame, 0);
    EXPECT_TRUE(window->looping);
    EXPECT_FALSE(window->is_open());
}

}  // namespace

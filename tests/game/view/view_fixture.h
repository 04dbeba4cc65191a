// A data root for the field view: a small game elements atlas and a
// decoration atlas with pictures at known places, a configuration whose
// values the test picks, a level grid the test fills, and a view set up on
// it with a recorder attached, over a renderer on the recording device.
#pragma once

#include "tests/framework/media_fixture.h"

#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/open_connection.h"
#include "game/model/pipe_rules.h"
#include "game/view/draw_recorder.h"
#include "game/view/element_ids.h"
#include "game/view/field_view.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace view_test {

// Every element id the view asks for, each 50 x 50 at a distinct place of a
// 2048 x 512 page, except the pictures a test names in `extra`.
inline std::string element_atlas(const std::string& extra)
{
    std::string xml = "<images>" + extra;
    int i = 0;
    auto add = [&](const std::string& id, int w = 50, int h = 50) {
        xml += "<image id='" + id + "' aX='" + std::to_string((i % 40) * 51) + "' aY='" +
               std::to_string((i / 40) * 51) + "' aW='" + std::to_string(w) + "' aH='" + std::to_string(h) + "'/>";
        ++i;
    };
    for (int n = 1; n <= 17; ++n) {
        add(game::pipe_sprite_id(n));
        add(game::frame_sprite_id(n));
    }
    for (int k = 1; k <= 7; ++k)
        add(game::active_frame_id(k));
    for (int f = 1; f <= 3; ++f)
        add(game::glow_sprite_id(f));
    for (int f = 1; f <= 4; ++f)
        add(game::coin_sprite_id(f));
    for (int t = 1; t <= 8; ++t)
        add(game::obstacle_sprite_id(t, 1, 0));
    add(game::OPEN_CONNECTION_ID);
    return xml + "</images>";
}

struct ViewFixture : framework_test::MediaFixture
{
    ViewFixture() { pack = "graphics/main"; }

    virtual std::string atlas_xml()
    {
        return element_atlas("<image id='main_elements_tiles_tile1_1' aX='0' aY='110' aW='400' aH='400'/>");
    }
    virtual std::string config_xml()
    {
        return "<config><equipmentAnimationFrameTime text='0.2'/>"
               "<bottomOpenConnectionGlowAnimationFrameTimeRender text='0.12'/>"
               "<coinAnimationFrameTime text='0.1'/><coinAnimationDelay text='2'/></config>";
    }
    virtual std::string decor_xml()
    {
        std::string xml = "<images>";
        for (int n = 1; n <= 18; ++n)
            xml += "<image id='main_elements_decor_1_" + std::to_string(n) + "' aX='" + std::to_string(n * 40) +
                   "' aY='0' aW='40' aH='40'/>";
        return xml + "</images>";
    }

    void fill() override
    {
        put("game_elements_atlas.png", gui_test::white_png(2048, 512));
        put("decor_1_2_atlas.png", gui_test::white_png(1024, 64));
        put("config.xml", config_xml());
        const auto root = std::filesystem::path(files->resources_folder);
        std::filesystem::create_directories(root / "xml/atlas");
        std::ofstream(root / "xml/atlas/game_elements_atlas.xml") << atlas_xml();
        std::ofstream(root / "xml/atlas/decor_1_2_atlas.xml") << decor_xml();
    }

    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_TRUE(game::fGetConfig()->load("graphics/main config.xml"));
        game::g_screen_width = 1024;
        game::g_current_level = 1;
    }
    void TearDown() override
    {
        view.reset();
        game::release_cell_highlight();
        game::fGetConfig()->load(nullptr);
        MediaFixture::TearDown();
    }

    // A view on a width x height grid, sprites loaded, origin (ox, oy).
    game::gField_View& make_view(int width, int height, float ox = 0.0f, float oy = 0.0f)
    {
        level.make_grid(width, height);
        view = std::make_unique<game::gField_View>();
        view->setup(&level);
        view->load_sprites();
        view->set_origin(ox, oy);
        view->recorder = &rec;
        return *view;
    }

    game::gLevel_Cell& pipe(int x, int y, int type, int angle, int part = 0)
    {
        game::gLevel_Cell& c = level.cells[x][y];
        c.contentType = game::CONTENT_PIPE;
        c.pipeType = type;
        c.pipeAngle = angle;
        c.pipePartNumber = part;
        return c;
    }
    game::gLevel_Cell& obstacle(int x, int y, int type, int angle, int part = 0)
    {
        game::gLevel_Cell& c = level.cells[x][y];
        c.contentType = game::CONTENT_OBSTACLE;
        c.obstacleType = type;
        c.obstacleAngle = angle;
        c.obstaclePartNumber = part;
        return c;
    }

    game::gLevel_Data level;
    std::unique_ptr<game::gField_View> view;
    game::gDraw_Recorder rec;
};

}  // namespace view_test

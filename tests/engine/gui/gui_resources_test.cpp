// Controls loading by resource name through a real repository on the
// recording device: one use taken per load, given back by the unload, the
// default texture in between, and a wide label built from its description.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/panel9.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/file_system.h"
#include "engine/platform/renderer.h"
#include "gui_test_support.h"
#include "support/recording_gpu_device.h"

using namespace KIX;
using namespace gui_test;
namespace fs = std::filesystem;

namespace {

std::string png_of(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0xFF);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

const char* const kFont = R"(<font><common lineHeight="20"/><chars>
    <char id="53" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="48" x="10" y="0" width="12" height="16" xoffset="0" yoffset="0" xadvance="12"/>
  </chars></font>)";

// A data root in a fresh temporary folder with the pack "gui".
struct Resources : ::testing::Test {
    Screen screen;
    fs::path previous = fs::current_path();
    std::string work;
    std::unique_ptr<KC_FILE_SYSTEM> files;
    KC_RENDERER renderer;
    std::unique_ptr<KC_REPOSITORY> repo;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kix_gui_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        files = std::make_unique<KC_FILE_SYSTEM>(work);
        g_file_system = files.get();
        put("strip.png", png_of(500, 60));
        put("bar.png", png_of(200, 20));
        put("other.png", png_of(30, 10));
        put("glyphs.png", png_of(64, 64));
        put("font.xml", kFont);
        renderer.use_device(std::make_unique<KC_RECORDING_GPU_DEVICE>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        g_renderer = &renderer;
        repo = std::make_unique<KC_REPOSITORY>();
        ASSERT_EQ(repo->add_pack("gui", nullptr), PACK_ADDED);
        g_repository = repo.get();
    }
    void TearDown() override
    {
        g_repository = nullptr;
        repo.reset();
        g_renderer = nullptr;
        g_file_system = nullptr;
        files.reset();
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    void put(const std::string& name, const std::string& bytes)
    {
        const fs::path path = fs::path(files->resources_folder) / "gui" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    int uses(const char* name) { return repo->find(name)->use_count; }
};

TEST_F(Resources, ButtonTakesOneUseAndGivesItBack)
{
    KC_GUI_BUTTON5 button(1, std::string("gui strip.png"));
    button.load_resources();
    EXPECT_FLOAT_EQ(button.get_width(), 100);
    EXPECT_EQ(uses("gui strip.png"), 1);
    KS_TEXTURE* texture = button.sprite->get_texture();
    button.unload_resources();
    EXPECT_EQ(uses("gui strip.png"), 0);
    EXPECT_EQ(button.sprite->get_texture(), renderer.default_texture);
    button.unload_resources();  // already on the default texture: nothing more
    EXPECT_EQ(uses("gui strip.png"), 0);
    button.load_resources();
    EXPECT_EQ(uses("gui strip.png"), 1);
    EXPECT_EQ(button.sprite->get_texture(), texture);
    EXPECT_FLOAT_EQ(button.get_width(), 100);  // swapped in, not rebuilt
}

TEST_F(Resources, BarAndNinePiecesCountEveryUse)
{
    KC_GUI_PROGRESS_BAR bar(1, std::string("gui bar.png"));
    bar.load_resources();
    EXPECT_EQ(bar.cell_width, 100);
    EXPECT_EQ(uses("gui bar.png"), 1);
    bar.unload_resources();
    EXPECT_EQ(uses("gui bar.png"), 0);
    EXPECT_EQ(bar.fill->get_texture(), renderer.default_texture);

    const std::string n = "gui other.png";
    KC_GUI_PANEL9 panel(2, n, n, n, n, n, n, n, n, n);
    panel.load_resources();
    EXPECT_EQ(uses("gui other.png"), 9);
    EXPECT_EQ(panel.width, 60);  // two 30-wide corners
    panel.unload_resources();
    EXPECT_EQ(uses("gui other.png"), 0);
}

TEST_F(Resources, ImageRebuildsForANewName)
{
    KC_GUI_IMAGE image(1, std::string("gui strip.png"));
    image.load_resources();
    EXPECT_FLOAT_EQ(image.get_width(), 500);
    image.set_texture_name("gui other.png");
    EXPECT_EQ(uses("gui strip.png"), 0);
    EXPECT_EQ(uses("gui other.png"), 1);
    EXPECT_FLOAT_EQ(image.get_width(), 30);
    EXPECT_EQ(image.texture_name, "gui other.png");
}

TEST_F(Resources, WideLabelBuildsItsFontFromNames)
{
    KC_GUI_WLABEL label(1, "gui font.xml", "gui glyphs.png", L"50");
    label.load_resources();
    ASSERT_NE(label.font, nullptr);
    EXPECT_FLOAT_EQ(label.get_width(), 22);
    EXPECT_FLOAT_EQ(label.get_height(), 20);
    EXPECT_EQ(uses("gui glyphs.png"), 1);
    EXPECT_EQ(uses("gui font.xml"), 0);  // the description is read and given back
    label.unload_resources();
    EXPECT_EQ(uses("gui glyphs.png"), 0);
    label.load_resources();
    EXPECT_EQ(uses("gui glyphs.png"), 1);
    EXPECT_FLOAT_EQ(label.get_width(), 22);
}

} // namespace

// Shared pieces of the control tests: a scripted input state driving a
// control tree the way a window does, textures of a chosen size, a callback
// that counts its calls, a renderer on the recording device that reads back
// the drawn quads, and a real repository over a temporary data root.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/file_system.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture.h"
#include "support/engine_globals.h"
#include "support/png_fixture.h"
#include "support/recording_gpu_device.h"

namespace gui_test {

// One input state per test: controls read it through KC_INPUT::current, so
// it is made before any control.
struct Screen
{
    KIX::KC_INPUT input;
    KIX::KC_GUI_ROOT root;

    // Each step feeds the input state, runs the tree's walk as a window does
    // and ages the keys afterwards, as the next frame would.
    KIX::KS_GUI_EVENT* move(int x, int y)
    {
        input.on_mouse_move(x, y);
        return root.on_mouse_move();
    }
    KIX::KS_GUI_EVENT* press(int code = KIX::KEY_LBUTTON)
    {
        input.on_key_down(static_cast<unsigned>(code));
        KIX::KS_GUI_EVENT* result = root.on_key_down();
        input.end_frame();
        return result;
    }
    KIX::KS_GUI_EVENT* release(int code = KIX::KEY_LBUTTON)
    {
        input.on_key_up(code);
        KIX::KS_GUI_EVENT* result = root.on_key_up();
        input.end_frame();
        return result;
    }
};

inline KIX::KS_TEXTURE texture_of(int width, int height)
{
    KIX::KS_TEXTURE texture;
    texture.size = {width, height};
    return texture;
}

// Callback calls, in order: which tag fired and the argument it was given.
struct Fired
{
    int tag;
    void* argument;
    bool operator==(const Fired&) const = default;
};
inline std::vector<Fired>& fired()
{
    static std::vector<Fired> log;
    return log;
}
template <int Tag>
int record_call(void*, void* argument)
{
    fired().push_back({Tag, argument});
    return 1;
}
// A callback that logs `Tag` when fired (whoever stores it owns it).
template <int Tag>
KIX::KS_CALLBACK* logging_callback()
{
    return KIX::callback_create(&record_call<Tag>);
}
enum Tag
{
    ENTER,
    LEAVE,
    DOWN,
    UP,
    GRAB,
    FILLED
};

// The four event callbacks of a control, each logging its own tag.
inline void log_callbacks(KIX::KC_GUI_OBJECT& control)
{
    control.on_enter = logging_callback<ENTER>();
    control.on_leave = logging_callback<LEAVE>();
    control.on_down = logging_callback<DOWN>();
    control.on_up = logging_callback<UP>();
    fired().clear();
}

// The strip cell a mesh shows, from the u of its top-left corner.
inline int shown_cell(const KIX::KC_MESH* mesh, int cells)
{
    return static_cast<int>(mesh->quad[0].u * static_cast<float>(cells) + 0.5f);
}

// A quad handed to the renderer, as its box on the screen and the range of
// its u coordinates.
struct Box
{
    float left, top, right, bottom, u0, u1;
};

// A renderer on the recording device with a frame begun, so controls can
// draw and `drawn` reads back what they handed over.
struct RecordingFixture : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;
    Screen screen;
    KIX::KC_RENDERER renderer;
    KIX::KC_RECORDING_GPU_DEVICE* device = nullptr;

    void SetUp() override
    {
        auto owned = std::make_unique<KIX::KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer.begin_frame(), 1);
        KIX::g_renderer = &renderer;
    }
    void TearDown() override { globals.restore(); }

    // The quads drawn since the last call.
    std::vector<Box> drawn()
    {
        renderer.flush();
        std::vector<Box> out;
        for (const auto& d : device->draws) {
            const size_t n = d.vertices.size() / sizeof(KIX::KS_VERTEX);
            std::vector<KIX::KS_VERTEX> v(n);
            std::memcpy(v.data(), d.vertices.data(), n * sizeof(KIX::KS_VERTEX));
            for (size_t q = 0; q + 4 <= n; q += 4) {
                Box b{1e9f, 1e9f, -1e9f, -1e9f, 9, -9};
                for (size_t i = q; i < q + 4; ++i) {
                    b.left = std::min(b.left, v[i].position.x);
                    b.right = std::max(b.right, v[i].position.x);
                    b.top = std::min(b.top, v[i].position.y);
                    b.bottom = std::max(b.bottom, v[i].position.y);
                    b.u0 = std::min(b.u0, v[i].u);
                    b.u1 = std::max(b.u1, v[i].u);
                }
                out.push_back(b);
            }
        }
        device->clear_record();
        return out;
    }
};

// The bytes of a white PNG picture of the given size.
inline std::string white_png(int width, int height)
{
    const std::vector<KIX::u32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFFFFFFu);
    const std::vector<unsigned char> bytes = KIX::make_png(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

// A data root in a fresh temporary folder holding the one folder pack
// `pack`, a renderer on the recording device and a repository over them.
// A folder pack lists its files when added, so a test fixture puts its
// files in `fill`, which runs before the pack is added.
struct RepositoryFixture : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;  // the working folder too
    Screen screen;
    std::string pack;
    std::string work;
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
    KIX::KC_RENDERER renderer;
    std::unique_ptr<KIX::KC_REPOSITORY> repo;

    explicit RepositoryFixture(std::string pack_name) : pack(std::move(pack_name)) {}

    virtual void fill() = 0;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kix_gui_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(work);
        KIX::g_file_system = files.get();
        fill();
        renderer.use_device(std::make_unique<KIX::KC_RECORDING_GPU_DEVICE>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        KIX::g_renderer = &renderer;
        repo = std::make_unique<KIX::KC_REPOSITORY>();
        ASSERT_EQ(repo->add_pack(pack.c_str(), nullptr), KIX::PACK_ADDED);
        KIX::g_repository = repo.get();
    }
    void TearDown() override
    {
        globals.restore();
        repo.reset();
        files.reset();
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    }
    void put(const std::string& name, const std::string& bytes)
    {
        const auto path = std::filesystem::path(files->resources_folder) / pack / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    int uses(const char* name) { return repo->find(name)->use_count; }
};

}  // namespace gui_test

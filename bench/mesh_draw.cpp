// Mesh draw cost: a field of 5,000 small quads from one atlas (the count of a busy
// level), each drawn with its own transform (draw) or through a parent
// chain (draw_world), and a 2,000-particle system; one frame per iteration
// through the real renderer on an offscreen OpenGL surface. The figure to
// watch is the processor time per mesh (a draw is a matrix build and one
// batch append); the real time is mostly Mesa's software rasteriser.
//
//   SDL_VIDEODRIVER=offscreen build/bench/bench_mesh_draw
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/PRIMITIVES/particle_system.h"
#include "engine/core/random.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"

using namespace KIX;

namespace {

constexpr int MESHES = 5000;

struct SCENE
{
    KC_GL_SURFACE surface{1024, 768};
    KC_RENDERER renderer;
    KS_TEXTURE* atlas = nullptr;
    KS_TRANSFORM3 field;  // the parent of every cell
    std::vector<std::unique_ptr<KS_TRANSFORM3>> transforms;
    std::vector<std::unique_ptr<KC_MESH>> meshes;

    bool ready()
    {
        if (atlas != nullptr)
            return true;
        if (!surface.ok() || renderer.init(surface.window(), 0.1f, 0.0f) != 1)
            return false;
        renderer.set_mode(1024, 768, false, false);
        atlas = renderer.create_texture(256, 256);
        std::vector<u32> pixels(256 * 256, 0xff808080u);
        renderer.upload_pixels(atlas, pixels.data());
        field.set_position(12, 9, 0);
        for (int i = 0; i < MESHES; ++i) {
            auto t = std::make_unique<KS_TRANSFORM3>();
            t->set_position(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 15.0f, 0);
            t->parent = &field;
            KS_MESH_DESC d;
            d.texture = atlas;
            d.width = d.height = 8;  // small: the figure is the processor side, not the raster
            d.left = static_cast<float>(i % 4) * 0.25f;
            d.right = d.left + 0.25f;
            d.top = 0.0f;
            d.bottom = 0.25f;
            d.rotated = (i % 3) == 0;
            auto m = std::make_unique<KC_MESH>();
            m->build(&d, t.get());
            m->set_anchor(ANCHOR_CENTER, 0, 0);
            transforms.push_back(std::move(t));
            meshes.push_back(std::move(m));
        }
        return true;
    }
};

SCENE& scene()
{
    static SCENE s;
    return s;
}

template <bool WORLD>
void draw_meshes(benchmark::State& state)
{
    SCENE& s = scene();
    if (!s.ready()) {
        state.SkipWithError("no offscreen OpenGL surface");
        return;
    }
    for (auto _ : state) {
        s.renderer.begin_frame();
        for (auto& m : s.meshes) {
            if (WORLD)
                m->draw_world();
            else
                m->draw();
        }
        s.renderer.end_frame();
    }
    state.SetItemsProcessed(state.iterations() * MESHES);
    state.counters["draw_calls"] = s.renderer.draw_calls;
}

void particles(benchmark::State& state)
{
    SCENE& s = scene();
    if (!s.ready()) {
        state.SkipWithError("no offscreen OpenGL surface");
        return;
    }
    KC_RANDOM random(1);
    KC_PARTICLE_SYSTEM system(s.atlas, nullptr);
    system.templ.lifetime = 1000.0f;
    system.set_emitter_rect(512, 384, 800, 600);
    system.resume();
    system.burst(2000);
    g_frame_time = 0.016f;
    for (auto _ : state) {
        system.update();
        s.renderer.begin_frame();
        system.draw();
        s.renderer.end_frame();
    }
    state.SetItemsProcessed(state.iterations() * system.count);
}

}  // namespace

BENCHMARK(draw_meshes<false>)->Name("mesh_draw_own_transform")->Unit(benchmark::kMicrosecond);
BENCHMARK(draw_meshes<true>)->Name("mesh_draw_parent_chain")->Unit(benchmark::kMicrosecond);
BENCHMARK(particles)->Name("particles_2000")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

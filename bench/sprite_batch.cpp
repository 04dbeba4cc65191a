// Sprite throughput: one scene of 20,000 turning 16x16 sprites from 8
// textures, in runs of one texture and blend mode (every fourth run
// additive), drawn through the engine's batch and through SDL2's own
// renderer (SDL_RenderGeometry on its OpenGL driver, batching on) in the
// same run. Prints frames per second and draw calls per frame for each and
// the ratio. This program measures SDL itself, so unlike the rest of the
// engine's users it calls SDL directly.
//
//   SDL_VIDEODRIVER=offscreen build/bench/bench_sprite_batch [frames]
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/renderer.h"

using namespace KIX;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 20000;
constexpr int kTextures = 8;
constexpr int kRun = 625;  // sprites per run of one texture and blend mode
constexpr int kRuns = kSprites / kRun;
constexpr float kSize = 16.0f;

struct SPRITE
{
    float x, y, angle, spin;
    u32 color;
    int texture;
    bool additive;
};

std::vector<SPRITE> make_scene()
{
    std::vector<SPRITE> sprites(kSprites);
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < kSprites; ++i) {
        SPRITE& s = sprites[i];
        s.x = next() * (kWidth - kSize);
        s.y = next() * (kHeight - kSize);
        s.angle = next() * 6.2831853f;
        s.spin = (next() - 0.5f) * 0.1f;
        s.color = 0xc0000000u | (static_cast<u32>(next() * 0xffffff) & 0xffffffu) | 0x404040u;
        s.texture = (i / kRun) % kTextures;
        s.additive = (i / kRun) % 4 == 3;
    }
    return sprites;
}

std::vector<u32> make_pixels(int index)
{
    std::vector<u32> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = x - 16, dy = y - 16;
            u32 alpha = dx * dx + dy * dy < 15 * 15 ? 0xff : 0x00;
            u32 shade = static_cast<u32>(((x ^ y) * (index + 3)) & 0xff);
            pixels[static_cast<size_t>(y) * 32 + x] =
                (alpha << 24) | (shade << 16) | ((255 - shade) << 8) | static_cast<u32>(index * 32);
        }
    return pixels;
}

// The four corners of a sprite turned about its centre, as the engine's
// transform would place them.
void corners(const SPRITE& s, float out[4][2])
{
    float c = std::cos(s.angle), sn = std::sin(s.angle);
    const float local[4][2] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
    for (int i = 0; i < 4; ++i) {
        float px = local[i][0] - kSize / 2, py = local[i][1] - kSize / 2;
        out[i][0] = px * c - py * sn + s.x + kSize / 2;
        out[i][1] = px * sn + py * c + s.y + kSize / 2;
    }
}

struct RESULT
{
    double fps = 0;
    double draw_calls = 0;
    double cpu_ms = 0;  // processor time per frame, all threads (the rasteriser's too)
};

// Processor time of the whole process: a fairer yardstick than the wall
// clock on a machine that other work shares.
double cpu_seconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

RESULT run_engine(std::vector<SPRITE> sprites, int frames)
{
    RESULT result;
    KC_GL_SURFACE surface(kWidth, kHeight);
    if (!surface.ok()) {
        std::fprintf(stderr, "no window: %s\n", surface.error().c_str());
        return result;
    }
    KC_RENDERER renderer;
    if (renderer.init(surface.window(), 0.1f, 0.0f) != 1)
        return result;
    renderer.set_mode(kWidth, kHeight, false, false);
    renderer.present.present_interval = 0;  // measure drawing, not the display's rate
    renderer.reset();
    std::vector<KS_TEXTURE*> textures;
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(renderer.create_texture(32, 32));
        std::vector<u32> pixels = make_pixels(i);
        renderer.upload_pixels(textures.back(), pixels.data());
    }
    const u32 base = STATE_BLEND | STATE_TEXTURED | STATE_SCREEN | (PRIMITIVE_TRIANGLES << STATE_PRIMITIVE_SHIFT);
    const KS_RENDER_STATE normal(base), additive(base | STATE_ADDITIVE);
    static const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    KS_VERTEX quad[4];
    quad[0].set_position(0, 0, 0);
    quad[1].set_position(kSize, 0, 0);
    quad[2].set_position(kSize, kSize, 0);
    quad[3].set_position(0, kSize, 0);
    quad[0].set_uv(0, 0);
    quad[1].set_uv(1, 0);
    quad[2].set_uv(1, 1);
    quad[3].set_uv(0, 1);
    KS_TRANSFORM3 transform;
    transform.set_pivot(kSize / 2, kSize / 2, 0);

    long long draws = 0;
    double cpu_start = cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (renderer.begin_frame() != 1)
            continue;
        for (SPRITE& s : sprites) {
            s.angle += s.spin;
            transform.set_position(s.x + kSize / 2, s.y + kSize / 2, 0);
            transform.set_rotation(0, 0, s.angle);
            renderer.set_world_transform(&transform);
            for (KS_VERTEX& v : quad)
                v.set_color(s.color);
            renderer.batch(quad, textures[s.texture], s.additive ? &additive : &normal, 4, indices, 6);
        }
        renderer.flush();
        draws += renderer.draw_calls;
        renderer.end_frame();
    }
    u32 pixel;
    renderer.read_pixels(0, 0, 1, 1, &pixel);  // waits for the last frame
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.fps = frames / seconds;
    result.cpu_ms = (cpu_seconds() - cpu_start) * 1000.0 / frames;
    result.draw_calls = static_cast<double>(draws) / frames;
    return result;
}

RESULT run_sdl(std::vector<SPRITE> sprites, int frames)
{
    RESULT result;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // asking for a driver turns it off otherwise
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return result;
    SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("SDL renderer: %s\n", info.name);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        std::vector<u32> pixels = make_pixels(i);
        SDL_UpdateTexture(t, nullptr, pixels.data(), 32 * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        textures.push_back(t);
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];

    double cpu_start = cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 0x44, 0x44, 0x44, 0xff);
        SDL_RenderClear(renderer);
        for (SPRITE& s : sprites) {
            s.angle += s.spin;
            float at[4][2];
            corners(s, at);
            SDL_Color color = {static_cast<Uint8>(s.color >> 16), static_cast<Uint8>(s.color >> 8),
                               static_cast<Uint8>(s.color), static_cast<Uint8>(s.color >> 24)};
            for (int i = 0; i < 4; ++i)
                v[i] = {{at[i][0], at[i][1]}, color, {uv[i][0], uv[i][1]}};
            SDL_Texture* texture = textures[s.texture];
            SDL_SetTextureBlendMode(texture, s.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        }
        SDL_RenderPresent(renderer);
    }
    Uint32 pixel;
    SDL_Rect one = {0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.fps = frames / seconds;
    result.cpu_ms = (cpu_seconds() - cpu_start) * 1000.0 / frames;
    // SDL's OpenGL renderer draws each run of consecutive geometry with one
    // texture and blend mode in one call; it offers no counter of its own.
    // (Mesa's GALLIUM_TRACE with "sdl" as second argument shows one draw per
    // run in the driver.)
    result.draw_calls = kRuns;
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    // "engine" or "sdl" as a second argument runs that side alone (for tracing
    // one renderer's calls, e.g. with Mesa's GALLIUM_TRACE).
    const std::string only = argc > 2 ? argv[2] : "";
    const std::vector<SPRITE> scene = make_scene();
    std::printf("%d sprites, %d textures, %d runs of one texture and blend mode, %d frames\n", kSprites, kTextures,
                kRuns, frames);
    // Alternate three times and keep each side's best, so that neither pays
    // alone for a warming or busy machine.
    RESULT engine, sdl;
    const int rounds = only.empty() ? 3 : 1;
    for (int round = 0; round < rounds; ++round) {
        RESULT e = only != "sdl" ? run_engine(scene, frames) : RESULT{};
        RESULT s = only != "engine" ? run_sdl(scene, frames) : RESULT{};
        if (e.fps > engine.fps)
            engine.fps = e.fps;
        if (s.fps > sdl.fps)
            sdl.fps = s.fps;
        if (engine.cpu_ms == 0 || e.cpu_ms < engine.cpu_ms)
            engine.cpu_ms = e.cpu_ms;
        if (sdl.cpu_ms == 0 || s.cpu_ms < sdl.cpu_ms)
            sdl.cpu_ms = s.cpu_ms;
        engine.draw_calls = e.draw_calls;
        sdl.draw_calls = s.draw_calls;
    }
    std::printf("engine batch : %8.1f frames/s, %7.1f ms processor/frame, %6.1f draw calls/frame (measured)\n",
                engine.fps, engine.cpu_ms, engine.draw_calls);
    std::printf("SDL2 geometry: %8.1f frames/s, %7.1f ms processor/frame, %6.1f draw calls/frame (one per run; SDL "
                "keeps no count)\n",
                sdl.fps, sdl.cpu_ms, sdl.draw_calls);
    if (sdl.fps > 0 && engine.fps > 0 && engine.cpu_ms > 0)
        std::printf("ratio engine/SDL: %.2f in frames per second, %.2f in processor time\n", engine.fps / sdl.fps,
                    sdl.cpu_ms / engine.cpu_ms);
    bool ok = (only == "sdl" || (engine.fps > 0 && engine.draw_calls == kRuns)) && (only == "engine" || sdl.fps > 0);
    return ok ? 0 : 1;
}

// The cost of finding one pipe picture in the game elements atlas, as the
// completion preview does it for every open connection in every frame:
//
//   parse   the description parsed from disk for each lookup (the way a
//           piece was cut before the description was kept)
//   cached  the kept description with its index by id (atlas_image)
//
// On the generated data (build/Resources); the figure is per lookup.
//
//   build/bench/game/bench_atlas_lookup [--benchmark_...]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/view/atlas_cut.h"

namespace {

std::string picture(int n) { return "main_elements_pipes_pipe" + std::to_string(n % 12 + 1); }

void BM_ParseForEachLookup(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        pugi::xml_document atlas;
        game::atlas_load(atlas);
        benchmark::DoNotOptimize(game::atlas_find(atlas, picture(n++).c_str()));
    }
}
BENCHMARK(BM_ParseForEachLookup)->Unit(benchmark::kMicrosecond);

void BM_CachedLookup(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(game::atlas_image(picture(n++).c_str()));
}
BENCHMARK(BM_CachedLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (chdir(KIX_BUILD_DIR "/Resources") != 0) {
        std::fprintf(stderr, "no generated data under %s\n", KIX_BUILD_DIR "/Resources");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

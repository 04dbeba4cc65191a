// The configuration's reads by key, as the game makes them every frame (the
// tape's speed, a value held to a range) and at events (a pipe's score, a
// plain number), a key that is missing, and the load of the whole shipped
// file, on the generated configuration source.
//
//   build/bench/game/bench_config_read [--benchmark_...]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/model/config.h"

namespace {

const std::string& config_path()
{
    static const std::string path =
        (std::filesystem::path(KIX_BUILD_DIR) / "data_stage/config/Config/config.xml").string();
    return path;
}

game::gConfig& shipped()
{
    static game::gConfig config;
    if (!config.loaded())
        config.load_file(config_path());
    return config;
}

void read_float(benchmark::State& state, const std::string& key)
{
    const game::gConfig& config = shipped();
    if (!config.loaded()) {
        state.SkipWithError("no generated config.xml: build the data first");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(config.get_float(key));
}

void BM_ConfigLimitedFloat(benchmark::State& state) { read_float(state, "speedOfTape"); }
BENCHMARK(BM_ConfigLimitedFloat);

void BM_ConfigPlainFloat(benchmark::State& state) { read_float(state, "probability_pipe5"); }
BENCHMARK(BM_ConfigPlainFloat);

void BM_ConfigMissingKey(benchmark::State& state) { read_float(state, "noSuchKeyInTheFile"); }
BENCHMARK(BM_ConfigMissingKey);

void BM_ConfigPlainInt(benchmark::State& state)
{
    const game::gConfig& config = shipped();
    const std::string key = "pipe_5";
    for (auto _ : state)
        benchmark::DoNotOptimize(config.get_int(key));
}
BENCHMARK(BM_ConfigPlainInt);

void BM_ConfigLoadFile(benchmark::State& state)
{
    game::gConfig config;
    for (auto _ : state)
        benchmark::DoNotOptimize(config.load_file(config_path()));
}
BENCHMARK(BM_ConfigLoadFile);

}  // namespace

BENCHMARK_MAIN();

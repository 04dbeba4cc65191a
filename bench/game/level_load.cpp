// The gate every level passes before play (read from the protected pack,
// then the level rules): a shipped level, and the same level with its first
// cell element repeated 100,000 times, which the reader stops reading at the
// grid's own size and the gate refuses. The pack is made once in a temporary
// data root from the generated level 1.
//
//   build/bench/game/bench_level_load [--benchmark_...]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "game/model/level_check.h"
#include "game/model/level_description.h"
#include "tools/packzip/zip_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* PASSWORD = "bench";
constexpr int REPEATS = 100000;

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with `copies` more copies of its first cell element's line.
std::string repeated_cells(const std::string& text, int copies)
{
    const size_t at = text.find("<cell ");
    if (at == std::string::npos)
        return text;
    const size_t begin = text.rfind('\n', at) + 1;
    const size_t end = text.find('\n', at) + 1;
    const std::string line = text.substr(begin, end - begin);
    std::string lines;
    lines.reserve(line.size() * static_cast<size_t>(copies));
    for (int i = 0; i < copies; ++i)
        lines += line;
    return text.substr(0, end) + lines + text.substr(end);
}

struct LEVEL_PACK
{
    std::string work;
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
    std::unique_ptr<KIX::KC_REPOSITORY> repository;
    bool ready = false;

    LEVEL_PACK()
    {
        const std::string level = read_file(fs::path(KIX_BUILD_DIR) / "data_stage/levels/Levels/level_1.xml");
        std::string pattern = (fs::temp_directory_path() / "kix_bench_XXXXXX").string();
        work = mkdtemp(pattern.data()) ? pattern : std::string();
        if (level.empty() || work.empty())
            return;
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(work);
        KIX::g_file_system = files.get();
        const std::string data = files->resources_folder;
        fs::create_directories(data + "xml");
        const std::vector<packzip::ZIP_ENTRY> entries = {{"Levels/level_1.xml", level},
                                                         {"Levels/level_2.xml", repeated_cells(level, REPEATS)}};
        if (!packzip::write_zip(data + "xml/Levels", entries, PASSWORD))
            return;
        repository = std::make_unique<KIX::KC_REPOSITORY>();
        ready = repository->add_pack("xml/Levels", PASSWORD) == KIX::PACK_ADDED;
        KIX::g_repository = repository.get();
    }
    ~LEVEL_PACK()
    {
        KIX::g_repository = nullptr;
        repository.reset();
        KIX::g_file_system = nullptr;
        files.reset();
        std::error_code ec;
        fs::remove_all(work, ec);
    }
};

LEVEL_PACK& pack()
{
    static LEVEL_PACK made;
    return made;
}

void gate(benchmark::State& state, int level, bool playable)
{
    if (!pack().ready) {
        state.SkipWithError("no level pack (build the data first)");
        return;
    }
    game::gLevel_Description description;
    size_t reasons = 0;
    for (auto _ : state) {
        reasons = game::load_checked_level(description, level).size();
        benchmark::DoNotOptimize(reasons);
    }
    if ((reasons == 0) != playable)
        state.SkipWithError(playable ? "the shipped level was refused" : "the repeated cells were let through");
    state.counters["reasons"] = static_cast<double>(reasons);
}

void BM_GateShippedLevel(benchmark::State& state) { gate(state, 1, true); }
void BM_GateRepeatedCells(benchmark::State& state) { gate(state, 2, false); }
BENCHMARK(BM_GateShippedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateRepeatedCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

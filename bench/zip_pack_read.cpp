// Reading every entry of a 4,000-entry zip pack through the file system,
// as the repository does when a game reads its packs (goal: under 0.1 s for
// the whole pack). The pack is made once in a temporary data root; the first
// read of each run indexes it again, as opening the game would.
#include <benchmark/benchmark.h>

#include "engine/SERVICE/repository_resource.h"
#include "engine/platform/file_system.h"
#include "tools/packzip/zip_writer.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace KIX;

namespace {

constexpr int ENTRY_COUNT = 4000;

std::string entry_name(int i) { return "items/" + std::to_string(i / 100) + "/item" + std::to_string(i) + ".xml"; }

struct PACK_ROOT
{
    std::string work;
    std::vector<std::string> names;

    PACK_ROOT()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kix_bench_XXXXXX").string();
        work = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(work + "/Resources");
        std::vector<packzip::ZIP_ENTRY> entries;
        for (int i = 0; i < ENTRY_COUNT; ++i) {
            names.push_back(entry_name(i));
            entries.push_back({names.back(), "<item id=\"" + std::to_string(i) + "\" cost=\"" +
                                                 std::to_string(i * 7 % 100) + "\">" + std::string(200, 'x') +
                                                 "</item>"});
        }
        packzip::write_zip(work + "/Resources/big.zip", entries, "");
    }
    ~PACK_ROOT()
    {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    }
};

void BM_ReadEveryEntryOf4000(benchmark::State& state)
{
    static PACK_ROOT root;
    for (auto _ : state) {
        // A new file system each run: the pack's directory is indexed anew.
        auto files = std::make_unique<KC_FILE_SYSTEM>(root.work);
        int read = 0;
        for (const std::string& name : root.names) {
            KS_RESOURCE record;
            record.pack_name = "big.zip";
            record.entry_name = name;
            if (files->read_resource(&record) == RES_LOAD_OK)
                ++read;
            KC_FILE_SYSTEM::free_resource_bytes(&record);
        }
        if (read != ENTRY_COUNT)
            state.SkipWithError("an entry did not read");
    }
}
BENCHMARK(BM_ReadEveryEntryOf4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

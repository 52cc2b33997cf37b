// The folder search over 500 PE files, in process.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "IconFolder.h"
#include "icons/core/IconSearch.h"

namespace {

// Building the folder inside a function-local static means the files are copied once, on the first
// call, and later calls return the same path.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = iconbench::MakePeFolder(
        std::filesystem::path(TINTMILL_SOURCE_DIR) / "tests/fixtures/icons",
        std::filesystem::temp_directory_path() / "tintmill-bench-icon-search");
    return folder;
}

void BM_SearchFolderOf500PeFiles(benchmark::State& state) {
    const std::string folder = Folder().string();
    for (auto _ : state) {
        auto found = icons::FindIconFiles(folder);
        benchmark::DoNotOptimize(found);
        // MakePeFolder makes 500 files by default, so any other count means the timing would cover
        // a different amount of work, and the run is marked as failed.
        if (found.size() != 500) state.SkipWithError("not every file was found");
    }
}
BENCHMARK(BM_SearchFolderOf500PeFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Reading a spreadsheet the size of the design one (20 worksheets, about 4000 cells) from each
// file form and from a published feed on the loopback address (HTTPS, one request per
// worksheet). The files are written by scripts/make_sheet_fixtures.py --design on start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SpreadsheetFeed.h"
#include "platform/SpreadsheetFile.h"
#include "tests/platform/FeedServer.h"

namespace {

// The generated files, removed when the benchmark ends.
struct Generated {
    std::filesystem::path folder;
    ~Generated() { std::filesystem::remove_all(folder); }
};

// The first call generates the files and later calls reuse them, since the static's initialiser
// runs once. Its destructor removes the folder at normal exit. The process id in the name keeps
// two simultaneous runs apart.
const std::filesystem::path& Folder() {
    static const Generated generated{[] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("isle-sheets-bench-" + std::to_string(::getpid()));
        const std::string command = "python3 '" + std::string(ISLE_SOURCE_DIR) +
                                    "/scripts/make_sheet_fixtures.py' --design '" + dir.string() + "'";
        // A failed script ends the process at once: no benchmark can run without its files, and
        // abort skips static destructors, so whatever was written stays on disk.
        if (std::system(command.c_str()) != 0) std::abort();
        return dir;
    }()};
    return generated.folder;
}

void Count(benchmark::State& state, const platform::SpreadsheetFetch& fetch) {
    if (!fetch.ok()) {
        state.SkipWithError(fetch.error.c_str());
        return;
    }
    size_t cells = 0;
    for (const auto& ws : fetch.worksheets) cells += ws.cells.size();
    state.counters["worksheets"] = static_cast<double>(fetch.worksheets.size());
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_ReadFile(benchmark::State& state, const char* name) {
    // Calling Folder() here, before the loop, keeps the generation of the files out of the timing.
    platform::SpreadsheetFile file(Folder() / name);
    // Declared outside the loop so that the last pass's result is still there for Count.
    platform::SpreadsheetFetch fetch;
    for (auto _ : state) {
        fetch = file.Fetch();
        benchmark::DoNotOptimize(fetch.worksheets.data());
    }
    Count(state, fetch);
}
BENCHMARK_CAPTURE(BM_ReadFile, fods, "design.fods")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, ods, "design.ods")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFile, xlsx, "design.xlsx")->Unit(benchmark::kMillisecond);

void BM_ReadFeed(benchmark::State& state) {
    // The server is declared before the feed, so it is destroyed after it.
    isle_test::FeedServer server(Folder() / "feed", Folder() / "tls");
    platform::SpreadsheetFeed::Settings settings;
    settings.host = server.Host();
    settings.spreadsheetId = isle_test::FeedServer::kSpreadsheetId;
    settings.caFile = server.CaFile();
    platform::SpreadsheetFeed feed(settings);
    platform::SpreadsheetFetch fetch;
    for (auto _ : state) {
        fetch = feed.Fetch();
        benchmark::DoNotOptimize(fetch.worksheets.data());
    }
    Count(state, fetch);
    // An average per pass: 200 requests over 10 iterations read as 20.
    state.counters["requests"] =
        static_cast<double>(server.Requests()) / static_cast<double>(state.iterations());
}
// Fetching waits on the network, which CPU time would leave out, so wall time is what gets
// measured.
BENCHMARK(BM_ReadFeed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

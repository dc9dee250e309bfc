// The design spreadsheet's import as a designer runs it: the shipped design.fods read from
// disk, imported into fresh records and turned into the data files (nothing is written), and
// its parts: reading the file alone, and the import from worksheets already in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "data/DesignImport.h"
#include "engine/Debug.h"
#include "platform/SpreadsheetFile.h"

namespace {

const std::string kSpreadsheet = std::string(ISLE_SOURCE_DIR) + "/assets/design/design.fods";

void BM_ImportFromFile(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        platform::SpreadsheetFile file(kSpreadsheet);
        DesignImport::Result result;
        if (!DesignImport::Run(file, result)) state.SkipWithError("the shipped spreadsheet does not import");
        benchmark::DoNotOptimize(result.files.size());
    }
    state.SetLabel("design.fods to 25 data files");
}
BENCHMARK(BM_ImportFromFile)->Unit(benchmark::kMillisecond);

void BM_ReadFileOnly(benchmark::State& state) {
    for (auto _ : state) {
        platform::SpreadsheetFile file(kSpreadsheet);
        platform::SpreadsheetFetch fetch = file.Fetch();
        if (!fetch.ok()) state.SkipWithError(fetch.error.c_str());
        benchmark::DoNotOptimize(fetch.worksheets.size());
    }
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

void BM_ImportFromWorksheets(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    platform::SpreadsheetFile file(kSpreadsheet);
    const platform::SpreadsheetFetch fetch = file.Fetch();
    for (auto _ : state) {
        DesignImport::Result result;
        if (!DesignImport::FromWorksheets(fetch.worksheets, result))
            state.SkipWithError("the shipped spreadsheet does not import");
        benchmark::DoNotOptimize(result.files.size());
    }
}
BENCHMARK(BM_ImportFromWorksheets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

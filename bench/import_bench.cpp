// The design spreadsheet's import as a designer runs it: the shipped design.fods read from
// disk, imported into fresh records and turned into the data files (nothing is written), and
// its parts: reading the file alone, and the import from worksheets already in memory. The same
// spreadsheet published as a worksheet feed on the loopback address (HTTPS, certificates
// checked, pages of 1000 cells) is imported the same way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/DesignImport.h"
#include "engine/Debug.h"
#include "platform/SpreadsheetFeed.h"
#include "platform/SpreadsheetFile.h"
#include "tests/platform/FeedServer.h"

namespace {

// Built from the ISLE_SOURCE_DIR macro, so the source tree must still be in place when the
// benchmark runs.
const std::string kSpreadsheet = std::string(ISLE_SOURCE_DIR) + "/assets/design/design.fods";

// The whole path from disk to data files. The reader and the result are made anew in each pass, so
// parsing is paid for every time and no records carry over.
void BM_ImportFromFile(benchmark::State& state) {
    // Turned off before the loop so that printing to the console can't count towards the time.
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

// Stops after Fetch, so the gap between this time and the full import's is roughly what the import
// itself costs.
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
    // Fetched once, outside the timed loop. The worksheets are const and shared by all passes,
    // while each pass fills its own Result.
    const platform::SpreadsheetFetch fetch = file.Fetch();
    for (auto _ : state) {
        DesignImport::Result result;
        if (!DesignImport::FromWorksheets(fetch.worksheets, result))
            state.SkipWithError("the shipped spreadsheet does not import");
        benchmark::DoNotOptimize(result.files.size());
    }
}
BENCHMARK(BM_ImportFromWorksheets)->Unit(benchmark::kMillisecond);

// ---- the feed -------------------------------------------------------------------------------

std::string Escaped(const std::string& text) {
    std::string out;
    // Enough for text without special characters; replacements may make the string grow further.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

constexpr const char* kFeedHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
    "xmlns:gs=\"http://schemas.google.com/spreadsheets/2006\">";
constexpr size_t kCellsPerPage = 1000;

// The feed pages of the worksheets, as the feed server serves them ("{{BASE}}" and "{{ID}}"
// are filled in by the server).
void WriteFeedPages(const std::vector<platform::SpreadsheetWorksheet>& worksheets,
                    const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::string list = std::string(kFeedHead) + "<title type=\"text\">Design</title>";
    for (size_t n = 1; n <= worksheets.size(); ++n) {
        const platform::SpreadsheetWorksheet& ws = worksheets[n - 1];
        // Worksheets are numbered from 1, so the first is od1. This id ties together the link in
        // the list, the page file names and the next links; change them together.
        const std::string od = "od" + std::to_string(n);
        list += "<entry><title type=\"text\">" + Escaped(ws.title) +
                "</title><link rel=\"http://schemas.google.com/spreadsheets/2006#cellsfeed\" "
                "type=\"application/atom+xml\" href=\"{{BASE}}/feeds/cells/{{ID}}/" +
                od + "/public/full\"/></entry>";
        // Rounds up: 2500 cells give (2500 + 999) / 1000 = 3 pages and exactly 1000 give 1. An
        // empty worksheet still gets one page without entries, since the list links to it all the
        // same.
        const size_t pages = ws.cells.empty() ? 1 : (ws.cells.size() + kCellsPerPage - 1) / kCellsPerPage;
        for (size_t p = 0; p < pages; ++p) {
            // The first page carries the bare id that the list links to; later ones add their
            // index, as in cells-od1.xml, cells-od1-1.xml and cells-od1-2.xml.
            const std::string name = p == 0 ? od : od + "-" + std::to_string(p);
            std::string page =
                std::string(kFeedHead) + "<title type=\"text\">" + Escaped(ws.title) + "</title>";
            // Every page but the last names its successor, and that is how a reader gets past the
            // first 1000 cells. The id in the link must equal the name the next pass of this loop
            // gives its file.
            if (p + 1 < pages)
                page +=
                    "<link rel=\"next\" type=\"application/atom+xml\" href=\"{{BASE}}/feeds/cells/{{ID}}/" +
                    od + "-" + std::to_string(p + 1) + "/public/full\"/>";
            // The last page may be short: with 2500 cells, page 2 runs from 2000 to min(2500,
            // 3000) = 2500.
            const size_t end = std::min(ws.cells.size(), (p + 1) * kCellsPerPage);
            for (size_t i = p * kCellsPerPage; i < end; ++i) {
                const platform::SpreadsheetCell& c = ws.cells[i];
                // Escaped once and used twice, as the inputValue attribute and as the text of the
                // cell.
                const std::string value = Escaped(c.value);
                page += "<entry><title type=\"text\">R" + std::to_string(c.row) + "C" +
                        std::to_string(c.column) + "</title><gs:cell row=\"" + std::to_string(c.row) +
                        "\" col=\"" + std::to_string(c.column) + "\" inputValue=\"" + value + "\">" + value +
                        "</gs:cell></entry>";
            }
            page += "</feed>\n";
            std::ofstream(folder / ("cells-" + name + ".xml"), std::ios::binary) << page;
        }
    }
    std::ofstream(folder / "worksheets.xml", std::ios::binary) << list << "</feed>\n";
}

// The shipped spreadsheet's feed pages and certificate, removed when the benchmark ends.
struct FeedFolder {
    // The process id in the name keeps two runs at the same time from sharing a folder or deleting
    // each other's pages.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("isle-import-bench-" + std::to_string(::getpid()));
    FeedFolder() {
        platform::SpreadsheetFile file(kSpreadsheet);
        const platform::SpreadsheetFetch fetch = file.Fetch();
        // If the spreadsheet can't be read, no pages are written.
        if (fetch.ok()) WriteFeedPages(fetch.worksheets, root / "feed");
    }
    // Takes the tls folder along too, because the server is given a path under the same root.
    ~FeedFolder() { std::filesystem::remove_all(root); }
};

void BM_ImportFromFeed(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    // Static because the library may call this function several times while it settles the
    // iteration count: the pages are written on the first call and removed at program exit, after
    // each call's server is gone.
    static const FeedFolder folder;
    isle_test::FeedServer server(folder.root / "feed", folder.root / "tls");
    platform::SpreadsheetFeed::Settings settings;
    // Host and certificate come from the running server, so it has to be created before the
    // settings are filled in.
    settings.host = server.Host();
    settings.spreadsheetId = isle_test::FeedServer::kSpreadsheetId;
    settings.caFile = server.CaFile();
    size_t files = 0;
    for (auto _ : state) {
        // A new feed object per pass, so nothing it holds can shorten the next import.
        platform::SpreadsheetFeed feed(settings);
        DesignImport::Result result;
        if (!DesignImport::Run(feed, result)) {
            // Reports the first problem the import recorded, or a general message if it recorded
            // none.
            state.SkipWithError(result.problems.empty() ? "the feed does not import"
                                                        : result.problems.front().Text().c_str());
            break;
        }
        files = result.files.size();
        benchmark::DoNotOptimize(files);
    }
    state.counters["files"] = static_cast<double>(files);
    // Average number of requests per import. The lower bound of 1 avoids a division by zero when
    // no iteration is counted.
    state.counters["requests"] = static_cast<double>(server.Requests()) /
                                 static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetLabel("the design feed over loopback HTTPS to 25 data files");
}
// Wall-clock time is used because much of an import over a socket is waiting, which CPU time would
// leave out.
BENCHMARK(BM_ImportFromFeed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

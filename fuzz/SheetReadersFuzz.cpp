// The spreadsheet readers on outside bytes. The input's first byte picks the reader:
// 0 flat OpenDocument XML, 1 an .ods zip, 2 an .xlsx zip, 3 a worksheet feed page, 4 a cell
// feed page; the rest is the file or page. Whatever comes in ends in worksheets or in an
// error that says why, never both; worksheets that are read are built into Sheets too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/SheetSummary.h"
#include "engine/Debug.h"
#include "fuzz/FuzzCheck.h"
#include "platform/OfficeOpenXmlSheets.h"
#include "platform/OpenDocumentSheets.h"
#include "platform/WorksheetFeedXml.h"

namespace {

void CheckFetch(const platform::SpreadsheetFetch& fetch) {
    if (!fetch.ok()) {
        FUZZ_CHECK(fetch.worksheets.empty(), "a failed read gives no worksheets");
        return;
    }
    FUZZ_CHECK(!fetch.worksheets.empty(), "a read that gives no worksheets says why");
    size_t cells = 0;
    for (const platform::SpreadsheetWorksheet& ws : fetch.worksheets) {
        for (const platform::SpreadsheetCell& c : ws.cells) {
            FUZZ_CHECK(c.row >= 1 && c.column >= 1, "cells are numbered from 1");
            FUZZ_CHECK(!c.value.empty(), "empty cells are left out");
        }
        cells += ws.cells.size();
    }
    FUZZ_CHECK(cells <= platform::OfficeOpenXmlSheets::kMaxCells, "the cell cap holds");
    SheetSummary summary;
    std::string error;
    if (!summary.ParseWorksheets(fetch.worksheets, error))
        FUZZ_CHECK(!error.empty(), "a refused parse says why");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            CheckFetch(platform::OpenDocumentSheets::Parse(input));
            break;
        case 1:
            CheckFetch(platform::OpenDocumentSheets::ParsePackage(input));
            break;
        case 2:
            CheckFetch(platform::OfficeOpenXmlSheets::Parse(input));
            break;
        case 3: {
            const auto page = platform::WorksheetFeedXml::ParseWorksheets(input);
            FUZZ_CHECK(page.error.empty() || page.entries.empty(), "a failed page gives no entries");
            for (const auto& entry : page.entries)
                FUZZ_CHECK(!entry.cellsUrl.empty(), "every entry has its cells");
            break;
        }
        default: {
            const auto page = platform::WorksheetFeedXml::ParseCells(input);
            FUZZ_CHECK(page.error.empty() || page.cells.empty(), "a failed page gives no cells");
            for (const auto& c : page.cells)
                FUZZ_CHECK(c.row >= 1 && c.column >= 1 && c.row <= platform::WorksheetFeedXml::kMaxIndex,
                           "cells are numbered from 1 within the sheet");
            if (page.error.empty()) {
                platform::SpreadsheetFetch fetch;
                fetch.worksheets.push_back({"Feed", page.cells});
                CheckFetch(fetch);
            }
            break;
        }
    }
    return 0;
}

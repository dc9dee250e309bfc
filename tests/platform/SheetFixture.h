#pragma once
// The spreadsheet fixture that scripts/make_sheet_fixtures.py writes in every form, and a
// way to compare what two sources read from it.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/SpreadsheetSource.h"

namespace isle_test {

inline std::filesystem::path SheetFixtures() {
    return std::filesystem::path(ISLE_SOURCE_DIR) / "tests" / "platform" / "fixtures";
}

// Worksheets in order, each as its title and its cells by (row, column).
using SheetSnapshot = std::vector<std::pair<std::string, std::map<std::pair<int, int>, std::string>>>;

// The published feed shows booleans as the sheet does ("TRUE"); the files store them
// ("true"). Both read alike through Row::ParseBool, so they are compared alike.
inline SheetSnapshot Snapshot(const platform::SpreadsheetFetch& fetch) {
    SheetSnapshot out;
    for (const platform::SpreadsheetWorksheet& ws : fetch.worksheets) {
        auto& [title, cells] = out.emplace_back();
        title = ws.title;
        for (const platform::SpreadsheetCell& c : ws.cells) {
            std::string value = c.value == "TRUE" ? "true" : c.value == "FALSE" ? "false" : c.value;
            cells[{c.row, c.column}] = std::move(value);
        }
    }
    return out;
}

}  // namespace isle_test

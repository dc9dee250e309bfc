#include "data/Worksheet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// A Sheet is a dense table from its first to its last cell, so one stray cell far out (a
// note in XFD1048576) would ask for billions of empty cells; such a worksheet is refused.
constexpr std::int64_t kMaxSheetArea = 1'000'000;

std::int64_t Area(const platform::SpreadsheetWorksheet& worksheet) {
    if (worksheet.cells.empty()) return 0;
    int r0 = INT_MAX, r1 = INT_MIN, c0 = INT_MAX, c1 = INT_MIN;
    for (const platform::SpreadsheetCell& cell : worksheet.cells) {
        r0 = std::min(r0, cell.row);
        r1 = std::max(r1, cell.row);
        c0 = std::min(c0, cell.column);
        c1 = std::max(c1, cell.column);
    }
    return (std::int64_t{r1} - r0 + 1) * (std::int64_t{c1} - c0 + 1);
}

}  // namespace

bool Worksheet::ParseWorksheets(const std::vector<platform::SpreadsheetWorksheet>& worksheets,
                                std::string& error) {
    SheetMap sheets;
    for (const platform::SpreadsheetWorksheet& worksheet : worksheets) {
        if (sheets.contains(worksheet.title)) {
            error = "Two worksheets are titled \"" + worksheet.title + "\"";
            return false;
        }
        if (const std::int64_t area = Area(worksheet); area > kMaxSheetArea) {
            error = "The worksheet \"" + worksheet.title + "\" spans " + std::to_string(area) +
                    " cells from its first to its last, more than " + std::to_string(kMaxSheetArea);
            return false;
        }
        sheets.emplace(worksheet.title, std::make_unique<Sheet>(worksheet));
    }
    Parse(sheets);
    return true;
}

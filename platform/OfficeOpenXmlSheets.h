#pragma once
// Reads the worksheets of an Office Open XML workbook (.xlsx): the sheet names and order
// from the workbook, each sheet's part through the relationships, and its cells with
// shared strings, inline strings, numbers, booleans and formula results. Empty cells are
// left out; numbers are written in their shortest exact form, booleans as "true"/"false",
// as the OpenDocument reader gives them.

#include <string_view>

#include "platform/SpreadsheetSource.h"

namespace platform {

class OfficeOpenXmlSheets {
public:
    static constexpr size_t kMaxCells = 1'000'000;
    static constexpr size_t kMaxWorksheets = 1'000;
    // The largest sheet Office itself allows.
    static constexpr int kMaxRow = 1'048'576;
    static constexpr int kMaxColumn = 16'384;

    // `zip` is the whole .xlsx file.
    static SpreadsheetFetch Parse(std::string_view zip);

    // "AB12" -> column 28, row 12; false for anything else or beyond the largest sheet.
    static bool ParseReference(std::string_view reference, int& row, int& column);
};

}  // namespace platform

/*
 * Turns a loose list of spreadsheet cells into a dense table with a name-to-column index. The
 * constructor measures the used rectangle, fills the header and cells in a second pass, and then
 * lists the rows that hold some text. Lookups pass column names through the same ColumnKey as the
 * header, which is why spelling with capitals or spaces still matches.
 */
#include "data/Sheet.h"

#include <algorithm>
#include <cctype>
#include <climits>

Sheet::Sheet(const platform::SpreadsheetWorksheet& worksheet) : title(worksheet.title) {
    if (worksheet.cells.empty()) return;
    int r0 = INT_MAX, r1 = INT_MIN, c0 = INT_MAX, c1 = INT_MIN;
    for (const platform::SpreadsheetCell& cell : worksheet.cells) {
        r0 = std::min(r0, cell.row);
        r1 = std::max(r1, cell.row);
        c0 = std::min(c0, cell.column);
        c1 = std::max(c1, cell.column);
    }
    headerRow = r0;
    const int dataRows = r1 - r0;
    const int columns = c1 - c0 + 1;
    cells.assign(static_cast<size_t>(dataRows), std::vector<std::string>(static_cast<size_t>(columns)));
    validRows.assign(static_cast<size_t>(dataRows), false);
    for (const platform::SpreadsheetCell& cell : worksheet.cells) {
        if (cell.row == r0) {
            std::string name = ColumnKey(cell.value);
            // A column without a name cannot be looked up, and of two columns with the same key
            // the one met first keeps it.
            if (name.empty() || header.contains(name)) continue;
            header.emplace(std::move(name), cell.column - c0);
            continue;
        }
        // Rows are counted from just under the header: with the header in row 3, a cell in row 5
        // goes to index 1.
        const size_t r = static_cast<size_t>(cell.row - r0 - 1);
        cells[r][static_cast<size_t>(cell.column - c0)] = cell.value;
        if (!cell.value.empty()) validRows[r] = true;
    }
    // Blank rows get no Row but still take up an index, so Row::row can skip numbers and stays in
    // line with cells.
    for (int r = 0; r < dataRows; ++r)
        if (validRows[static_cast<size_t>(r)]) rows.emplace_back(this, r);
}

std::string Sheet::ColumnKey(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::optional<std::string> Sheet::GetCell(int row, std::string_view columnName) const {
    const auto column = header.find(ColumnKey(columnName));
    if (column == header.end()) return std::nullopt;
    if (row < 0 || static_cast<size_t>(row) >= cells.size()) return std::nullopt;
    const std::string& text = cells[static_cast<size_t>(row)][static_cast<size_t>(column->second)];
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<Row> Sheet::RowWhere(std::string_view keyName, std::string_view keyValue) const {
    for (const Row& row : rows) {
        const std::optional<std::string> cell = GetCell(row.row, keyName);
        // An empty cell reads as none, so searching for an empty keyValue finds nothing.
        if (cell && *cell == keyValue) return row;
    }
    return std::nullopt;
}

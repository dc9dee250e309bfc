#pragma once
// One worksheet as a table: the first row of cells is the header (column names in lower
// case without spaces), the rows under it are the data. A Sheet's rows point back at it, so
// it stays where it was built (keep it in a map or behind a pointer).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Row.h"
#include "platform/SpreadsheetSource.h"

class Sheet {
public:
    // Builds the table from the worksheet's cells.
    explicit Sheet(const platform::SpreadsheetWorksheet& worksheet);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    const std::string& Title() const { return title; }
    // The cell text at a data row, or none when the cell is empty or the column unknown.
    std::optional<std::string> GetCell(int row, std::string_view columnName) const;
    // The first valid row whose `keyName` cell equals `keyValue` exactly.
    std::optional<Row> RowWhere(std::string_view keyName, std::string_view keyValue) const;

    // Enumerating a sheet yields its valid rows in order.
    std::vector<Row>::const_iterator begin() const { return rows.begin(); }
    std::vector<Row>::const_iterator end() const { return rows.end(); }

    // "Unlock At Lv" -> "unlockatlv".
    static std::string ColumnKey(std::string_view name);

    std::string title;
    int headerRow = 1;  // the spreadsheet row of the header, from 1 (data row r is headerRow + 1 + r)
    std::map<std::string, int, std::less<>> header;
    std::vector<std::vector<std::string>> cells;  // [row][column]; "" for an empty cell
    std::vector<bool> validRows;
    std::vector<Row> rows;
};

/*
 * Reduces each sheet to an entry, replacing earlier results; the header map is ordered by name, so
 * its pairs are flipped and sorted to restore column order.
 */
#include "data/SheetSummary.h"

#include <algorithm>

void SheetSummary::Parse(SheetMap& map) {
    sheets.clear();
    for (const auto& [title, sheet] : map) {
        Entry& entry = sheets.emplace_back();
        entry.title = title;
        std::vector<std::pair<int, std::string>> columns;
        for (const auto& [name, column] : sheet->header) columns.emplace_back(column, name);
        std::sort(columns.begin(), columns.end());
        for (auto& [column, name] : columns) entry.columns.push_back(std::move(name));
        entry.rows = sheet->rows.size();
    }
}

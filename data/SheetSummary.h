#pragma once
// A Worksheet that keeps only the shape of what it was given: each sheet's title, its
// column names and its number of valid rows. The tools print it to check a spreadsheet
// before an import.

#include <string>
#include <vector>

#include "data/Worksheet.h"

class SheetSummary final : public Worksheet {
public:
    struct Entry {
        std::string title;
        std::vector<std::string> columns;  // header names, in column order
        size_t rows = 0;
    };

    void Parse(SheetMap& sheets) override;

    std::vector<Entry> sheets;  // by title
};

#pragma once
// The pages of a published spreadsheet's feed (Atom XML): the worksheet feed lists each
// worksheet's title and the address of its cell feed; a cell feed lists each non-empty
// cell's row, column and value. Either may point at a next page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/SpreadsheetSource.h"

namespace platform {

class WorksheetFeedXml {
public:
    struct Entry {
        std::string title;
        std::string cellsUrl;
    };
    struct WorksheetPage {
        std::vector<Entry> entries;
        std::string next;  // the next page's address, or empty
        std::string error;
    };
    struct CellPage {
        std::vector<SpreadsheetCell> cells;
        std::string next;
        std::string error;
    };

    // Row and column numbers beyond this are refused as damaged.
    static constexpr int kMaxIndex = 1 << 24;

    static WorksheetPage ParseWorksheets(std::string_view xml);
    static CellPage ParseCells(std::string_view xml);
};

}  // namespace platform

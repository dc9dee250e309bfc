#pragma once
// Where design spreadsheets come from: the published worksheet feed on the web, or a
// spreadsheet file. Every source gives the same thing: the worksheets in order, each
// with its title and its non-empty cells, numbered from 1 as in a spreadsheet.

#include <string>
#include <vector>

namespace platform {

struct SpreadsheetCell {
    int row = 0;     // from 1
    int column = 0;  // from 1
    std::string value;
};

struct SpreadsheetWorksheet {
    std::string title;
    std::vector<SpreadsheetCell> cells;  // any order
};

// What a fetch gave: the worksheets, or why there are none.
struct SpreadsheetFetch {
    std::vector<SpreadsheetWorksheet> worksheets;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class SpreadsheetSource {
public:
    SpreadsheetSource() = default;
    virtual ~SpreadsheetSource() = default;
    SpreadsheetSource(const SpreadsheetSource&) = delete;
    SpreadsheetSource& operator=(const SpreadsheetSource&) = delete;

    // Reads every worksheet. Never throws: a failure comes back in `error`, naming its cause.
    virtual SpreadsheetFetch Fetch() = 0;
    // Where the source reads from, for log lines ("design.fods", a feed address).
    virtual std::string Describe() const = 0;
};

}  // namespace platform

#pragma once
// A design-data container filled from a spreadsheet: the worksheets are read into Sheets,
// keyed by title, and handed to the subclass's Parse, which copies them into its records.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Sheet.h"
#include "platform/SpreadsheetSource.h"

using SheetMap = std::map<std::string, std::unique_ptr<Sheet>, std::less<>>;

class Worksheet {
public:
    virtual ~Worksheet() = default;

    // Builds one Sheet per worksheet, in order, and calls Parse. Two worksheets with the
    // same title fail the whole parse: false, with the reason in `error`, nothing parsed.
    bool ParseWorksheets(const std::vector<platform::SpreadsheetWorksheet>& worksheets, std::string& error);

    // Fills the records from the sheets by title.
    virtual void Parse(SheetMap& sheets) = 0;

    std::string spreadsheetId;  // the published spreadsheet's identifier
};

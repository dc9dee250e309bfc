#include "data/Worksheet.h"

bool Worksheet::ParseWorksheets(const std::vector<platform::SpreadsheetWorksheet>& worksheets,
                                std::string& error) {
    SheetMap sheets;
    for (const platform::SpreadsheetWorksheet& worksheet : worksheets) {
        if (sheets.contains(worksheet.title)) {
            error = "Two worksheets are titled \"" + worksheet.title + "\"";
            return false;
        }
        sheets.emplace(worksheet.title, std::make_unique<Sheet>(worksheet));
    }
    Parse(sheets);
    return true;
}

#pragma once
// Reads the worksheets of an OpenDocument spreadsheet from its content XML: the whole
// file of a flat .fods, or the content.xml inside an .ods. Numbers, booleans and dates
// give their stored value, text cells their paragraphs joined by line breaks; repeated
// rows and columns are expanded, and empty cells are left out.

#include <string_view>

#include "platform/SpreadsheetSource.h"

namespace platform {

class OpenDocumentSheets {
public:
    // At most this many cells are read, so a hostile file cannot exhaust memory.
    static constexpr size_t kMaxCells = 1'000'000;

    static SpreadsheetFetch Parse(std::string_view xml);
    // The same from a whole .ods file: the content.xml inside its zip.
    static SpreadsheetFetch ParsePackage(std::string_view zip);
};

}  // namespace platform

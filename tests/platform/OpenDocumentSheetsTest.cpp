/*
 * Feeds OpenDocument XML held in strings to the parser and checks the worksheets or the error that
 * come back. Doc puts table markup inside a complete document, so a test spells out just its
 * tables, and Cells turns a worksheet's cell list into a map that can be compared whole. One test
 * covers a good document, the other a table of bad ones.
 */
#include "platform/OpenDocumentSheets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string Doc(const std::string& tables) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>)" +
           tables + "</office:spreadsheet></office:body></office:document>";
}

// (row, column) -> value of one worksheet.
std::map<std::pair<int, int>, std::string> Cells(const platform::SpreadsheetWorksheet& ws) {
    // Keyed by position, so the comparison does not depend on the order in which the parser lists
    // cells. Rows and columns count from 1.
    std::map<std::pair<int, int>, std::string> out;
    for (const auto& c : ws.cells) out[{c.row, c.column}] = c.value;
    return out;
}

// The last row of the first sheet stands for 1048570 x 1024 empty cells, over a billion positions.
// They must add nothing to the result, nor trip the cell limit that the other test reaches.
TEST(OpenDocumentSheetsTest, ReadsValuesRepeatsAndSeveralWorksheets) {
    const std::string xml = Doc(R"(
<table:table table:name="First">
  <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Name</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="0.25"><text:p>25%</text:p></table:table-cell>
    <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
  </table:table-row>
  <table:table-row table:number-rows-repeated="2">
    <table:table-cell table:number-columns-repeated="2"/>
    <table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b</text:p><text:p><text:span>c</text:span></text:p></table:table-cell>
  </table:table-row>
  <table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table>
<table:table table:name="Second"><table:table-header-rows><table:table-row>
  <table:table-cell><text:p>x</text:p></table:table-cell></table:table-row></table:table-header-rows>
</table:table>)");
    const platform::SpreadsheetFetch fetch = platform::OpenDocumentSheets::Parse(xml);
    // These two checks stop the test on failure, because the lines below index into the
    // worksheets.
    ASSERT_TRUE(fetch.ok()) << fetch.error;
    ASSERT_EQ(fetch.worksheets.size(), 2u);
    EXPECT_EQ(fetch.worksheets[0].title, "First");
    const auto first = Cells(fetch.worksheets[0]);
    // Typed cells give their attribute, not the shown text: 0.25 rather than 25%, true rather than
    // TRUE. The empty cell repeated twice moves the next one to column 3, and its row repeated
    // twice fills rows 2 and 3. In the text, text:s with a count of 2 becomes two spaces, the
    // second paragraph starts a new line, and the span's text is kept.
    const std::map<std::pair<int, int>, std::string> expected = {
        {{1, 1}, "Name"}, {{1, 2}, "0.25"}, {{1, 3}, "true"}, {{2, 3}, "a  b\nc"}, {{3, 3}, "a  b\nc"}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(fetch.worksheets[1].title, "Second");
    // The row sits inside table-header-rows and still counts as row 1. Its cell has no value type,
    // so its text is the value.
    EXPECT_EQ(Cells(fetch.worksheets[1]), (std::map<std::pair<int, int>, std::string>{{{1, 1}, "x"}}));
}

TEST(OpenDocumentSheetsTest, FailuresNameTheirCause) {
    // Each cause is a part of the expected message, so the wording around it may change. The last
    // case is short as text but repeats a filled cell 100 times in 100000 rows, which makes ten
    // million cells.
    const struct {
        const char* name;
        std::string xml;
        const char* cause;
    } cases[] = {
        {"not xml", "<office:document><office:body>", "not readable as XML"},
        {"no spreadsheet", "<office:document><office:body/></office:document>", "no office:spreadsheet"},
        {"no worksheets", Doc(""), "no worksheets"},
        {"too many cells",
         Doc(R"(<table:table table:name="Big"><table:table-row table:number-rows-repeated="100000">)"
             R"(<table:table-cell table:number-columns-repeated="100"><text:p>x</text:p></table:table-cell>)"
             R"(</table:table-row></table:table>)"),
         "more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::SpreadsheetFetch fetch = platform::OpenDocumentSheets::Parse(c.xml);
        EXPECT_FALSE(fetch.ok());
        EXPECT_NE(fetch.error.find(c.cause), std::string::npos) << fetch.error;
        // A failed parse must not hand over part of a document, even when the failure is found
        // after the first cells.
        EXPECT_TRUE(fetch.worksheets.empty());
    }
}

}  // namespace

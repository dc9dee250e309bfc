/*
 * Reads one spreadsheet in its three file forms and expects the same worksheets from each, then
 * gives the reader damaged, oversized and unknown input. The first form is checked cell by cell
 * against written-out values and then serves as the measure for the other two. Where reading
 * fails, the error has to tell the cause and no worksheets may come with it. A last table covers
 * the cell references of the Office Open XML form on their own.
 */
#include "platform/SpreadsheetFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/OfficeOpenXmlSheets.h"
#include "tests/platform/SheetFixture.h"

namespace {

using isle_test::SheetFixtures;
using isle_test::Snapshot;

// Binary mode keeps the archive's bytes as they are. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The three file forms of one spreadsheet read to the same worksheets, and those are the
// fixture's values: shared and inline strings, numbers in their shortest form, booleans,
// spaces and line breaks kept, empty cells left out, repeated rows and columns expanded.
TEST(SpreadsheetFileTest, EveryFormatReadsTheSameWorksheets) {
    platform::SpreadsheetFile fods(SheetFixtures() / "sheet.fods");
    const platform::SpreadsheetFetch reference = fods.Fetch();
    ASSERT_TRUE(reference.ok()) << reference.error;
    const isle_test::SheetSnapshot expected = Snapshot(reference);

    // Stops the test here if a worksheet is missing, because the lines below index all four.
    ASSERT_EQ(expected.size(), 4u);
    const std::vector<std::string> titles = {expected[0].first, expected[1].first, expected[2].first,
                                             expected[3].first};
    EXPECT_EQ(titles, (std::vector<std::string>{"Rides", "Numbers", "Empty", "Settings"}));
    const auto& rides = expected[0].second;
    // Keys are row and column, both counted from 1. at() throws when the cell is absent, so a lost
    // cell fails the test; cells that should be absent are asked for with contains().
    EXPECT_EQ(rides.at({1, 4}), "Unlock At Lv");
    EXPECT_EQ(rides.at({2, 5}), "true");
    EXPECT_EQ(rides.at({3, 3}), "12.5");
    EXPECT_EQ(rides.at({3, 5}), "false");
    EXPECT_FALSE(rides.contains({3, 6}));  // empty cell
    EXPECT_FALSE(rides.contains({4, 1}));  // empty row
    // The bytes are UTF-8 for an accented e and a cup sign. The two spaces between them must both
    // survive, and the markup characters must arrive as plain text.
    EXPECT_EQ(rides.at({5, 2}), "Caf\xC3\xA9  \xE2\x98\x95 <Tea> & \"Co\"");
    EXPECT_EQ(rides.at({6, 1}), "ST03");  // a repeated row, both times
    EXPECT_EQ(rides.at({7, 1}), "ST03");
    // The repeated row above fills rows 6 and 7, so this one is row 8. Were the repeat read only
    // once, everything below it would move up.
    EXPECT_EQ(rides.at({8, 6}), "only a tag");
    EXPECT_EQ(rides.at({9, 2}), "Line\nbreak");
    EXPECT_EQ(rides.at({9, 3}), "1000000");
    const auto& numbers = expected[1].second;
    for (int column = 2; column <= 5; ++column) EXPECT_EQ(numbers.at({2, column}), "1");  // repeated column
    EXPECT_EQ(numbers.at({3, 4}), "1.25e-05");
    EXPECT_EQ(numbers.at({6, 5}), "far");
    // A worksheet without cells is still listed, so the positions of those after it do not shift.
    EXPECT_TRUE(expected[2].second.empty());
    EXPECT_EQ(expected[3].second.at({3, 2}), "Isle  of  Fun");

    for (const char* name : {"sheet.ods", "sheet.xlsx"}) {
        SCOPED_TRACE(name);
        platform::SpreadsheetFile file(SheetFixtures() / name);
        const platform::SpreadsheetFetch fetch = file.Fetch();
        ASSERT_TRUE(fetch.ok()) << fetch.error;
        EXPECT_EQ(Snapshot(fetch), expected);
    }
}

TEST(SpreadsheetFileTest, HostileFilesEndWithTheirCause) {
    // Two limits show here: 16 MB for what an archive part inflates to, and 1000000 cells, which a
    // few bytes of repeat counts could otherwise exceed. The other files are refused for
    // references, numbers or parts that do not fit together.
    const struct {
        const char* file;
        const char* cause;
    } cases[] = {
        {"bomb.xlsx", "inflates to more than 16 MB"},
        {"bomb.ods", "inflates to more than 16 MB"},
        {"huge-repeat.ods", "more than 1000000 cells"},
        {"bad-reference.xlsx", "bad cell reference \"AAAA2\""},
        {"bad-row.xlsx", "bad row number \"99999999\""},
        {"bad-shared-string.xlsx", "bad shared string \"99\""},
        {"outside-target.xlsx", "outside the package"},
        {"missing-part.xlsx", "xl/worksheets/sheet1.xml: missing from the archive"},
        {"no-content.ods", "content.xml: missing from the archive"},
        {"not-a-zip.xlsx", "not a readable zip archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::SpreadsheetFile file(SheetFixtures() / "hostile" / c.file);
        const platform::SpreadsheetFetch fetch = file.Fetch();
        EXPECT_FALSE(fetch.ok());
        EXPECT_NE(fetch.error.find(c.cause), std::string::npos) << fetch.error;
        // The name is required too, so that someone reading several files knows which one to mend.
        EXPECT_NE(fetch.error.find(c.file), std::string::npos) << "names the file: " << fetch.error;
        EXPECT_TRUE(fetch.worksheets.empty());
    }
    // Text nested far deeper than any office suite writes is read no deeper than a few levels.
    const platform::SpreadsheetFetch deep =
        platform::SpreadsheetFile(SheetFixtures() / "hostile" / "deep-spans.ods").Fetch();
    // Deep nesting is no failure: the file still opens with its worksheet.
    ASSERT_TRUE(deep.ok()) << deep.error;
    ASSERT_EQ(deep.worksheets.size(), 1u);
    EXPECT_EQ(deep.worksheets[0].title, "Deep");
}

TEST(SpreadsheetFileTest, CutOffArchivesAndUnknownFormatsFail) {
    const std::string xlsx = Bytes(SheetFixtures() / "sheet.xlsx");
    const std::string ods = Bytes(SheetFixtures() / "sheet.ods");
    // Half of one archive, another without its last 30 bytes, and a whole one under an extension
    // that is not supported. A zip keeps its directory at the end, so even the small cut makes it
    // unreadable.
    for (const auto& [bytes, extension] :
         {std::pair{xlsx.substr(0, xlsx.size() / 2), ".xlsx"},
          std::pair{ods.substr(0, ods.size() - 30), ".ods"}, std::pair{xlsx, ".csv"}}) {
        SCOPED_TRACE(extension);
        const platform::SpreadsheetFetch fetch = platform::SpreadsheetFile::Parse(bytes, extension);
        EXPECT_FALSE(fetch.ok());
        EXPECT_FALSE(fetch.error.empty());
        EXPECT_TRUE(fetch.worksheets.empty());
    }
    // The same bytes read well under their own extension, in capitals too, so the .csv case above
    // failed for its extension and not its content.
    EXPECT_TRUE(platform::SpreadsheetFile::Parse(xlsx, ".XLSX").ok());
}

TEST(SpreadsheetFileTest, CellReferences) {
    // Column letters count in base 26 without a zero: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 *
    // 26 + 4 = 16384, the last column. XFE and row 1048577 are each one step too far. The long row
    // of digits must be refused, not wrap round to a number that looks valid.
    const struct {
        const char* reference;
        bool ok;
        int row, column;
    } cases[] = {
        {"A1", true, 1, 1},
        {"Z9", true, 9, 26},
        {"AA10", true, 10, 27},
        {"AB12", true, 12, 28},
        {"XFD1048576", true, 1048576, 16384},
        {"XFE1", false, 0, 0},
        {"A1048577", false, 0, 0},
        {"A0", false, 0, 0},
        {"A01", false, 0, 0},
        {"1A", false, 0, 0},
        {"a1", false, 0, 0},
        {"A", false, 0, 0},
        {"", false, 0, 0},
        {"AAAA1", false, 0, 0},
        {"A1B", false, 0, 0},
        {"A99999999999999999999", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        int row = 0, column = 0;
        EXPECT_EQ(platform::OfficeOpenXmlSheets::ParseReference(c.reference, row, column), c.ok);
        // The numbers are compared only for good references; for a refused one nothing is expected
        // of them.
        if (c.ok) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
    }
}

}  // namespace

/*
 * Checks how sparse worksheet cells become rows, and how the typed readers and the grouping into
 * blocks work on those rows. Each test writes its worksheet as a table of texts and reads it back
 * by header name, where a data row's index counts from 0 just below the header.
 */
#include "data/Sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Block.h"

namespace {

// A worksheet from rows of texts; row 1 is the header, "" leaves a cell out.
platform::SpreadsheetWorksheet Worksheet(const std::vector<std::vector<std::string>>& table) {
    platform::SpreadsheetWorksheet ws;
    ws.title = "Test";
    // Positions in a worksheet start at 1, so the table's indices are shifted by one; an empty
    // text produces no cell at all.
    for (size_t r = 0; r < table.size(); ++r)
        for (size_t c = 0; c < table[r].size(); ++c)
            if (!table[r][c].empty())
                ws.cells.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, table[r][c]});
    return ws;
}

TEST(SheetTest, HeaderNamesMatchInAnyCaseAndSpacing) {
    const Sheet sheet(Worksheet({{"UID", "Unlock At Lv"}, {"R1", "3"}}));
    for (const char* name : {"unlockatlv", "Unlock At Lv", "UNLOCK AT LV"}) {
        SCOPED_TRACE(name);
        // Row 0 is the first row below the header. The fallback "none" makes a failed lookup show
        // up as a plain mismatch.
        EXPECT_EQ(sheet.GetCell(0, name).value_or("none"), "3");
    }
    EXPECT_FALSE(sheet.GetCell(0, "missing"));
}

TEST(SheetTest, RowValidByACellWithoutHeaderAndEmptyRowsSkipped) {
    // Row 3 is empty; row 4's only cell sits in the third column, which has no header.
    const Sheet sheet(Worksheet({{"UID", "Name"}, {"A", "x"}, {}, {"", "", "stray"}}));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].row, 0);
    // Skipped rows still count: sheet row 4 is data row 2, although it is the second element of
    // the list.
    EXPECT_EQ(sheet.rows[1].row, 2);
    EXPECT_EQ(sheet.rows[1].ParseString("uid"), "");
}

TEST(SheetTest, RepeatedHeaderKeepsTheFirstColumnAndRowWhereIsExact) {
    // Both headers fold to the same name, so the second column is hidden and "shadow" must not
    // turn up.
    const Sheet sheet(Worksheet({{"Key", "key", "Value"}, {"a", "shadow", "1"}, {"A", "", "2"}}));
    EXPECT_EQ(sheet.rows[0].ParseString("KEY"), "a");
    ASSERT_TRUE(sheet.RowWhere("key", "A"));
    // The row with "a" comes first but differs in case, so a value of 2 proves that the exact
    // match was taken.
    EXPECT_EQ(sheet.RowWhere("key", "A")->ParseInt("value", -1), 2);
    EXPECT_FALSE(sheet.RowWhere("key", "b"));
}

TEST(SheetTest, TypedReaders) {
    const Sheet sheet(Worksheet({{"Int", "Float", "Bool", "Seq", "Other"},
                                 {" 42 ", "2.5", " Yes ", "a, b,c", "1.5"},
                                 {"x", "abc", "no", "", "-7"}}));
    const Row first = sheet.rows[0], second = sheet.rows[1];
    EXPECT_EQ(first.ParseInt("int", 9), 42);
    EXPECT_EQ(first.ParseInt("other", 9), 0);  // not a whole number: 0, not the default
    EXPECT_EQ(second.ParseInt("int", 9), 0);
    EXPECT_EQ(second.ParseInt("other", 9), -7);
    EXPECT_EQ(first.ParseInt("nocolumn", 9), 9);
    EXPECT_EQ(second.ParseInt("seq", 9), 9);  // empty cell: the default
    EXPECT_FLOAT_EQ(first.ParseFloat("float", 1), 2.5f);
    EXPECT_FLOAT_EQ(second.ParseFloat("float", 1), 0.0f);
    // The second row's "Seq" cell is empty, so it serves as the blank cell for the other readers
    // too.
    EXPECT_FLOAT_EQ(second.ParseFloat("seq", 1), 1.0f);
    EXPECT_TRUE(first.ParseBool("bool"));
    EXPECT_FALSE(second.ParseBool("bool"));
    EXPECT_FALSE(second.ParseBool("seq"));
    const auto text = [](const std::string& s) { return s; };
    EXPECT_EQ(first.ParseSequence<std::string>("seq", text), (std::vector<std::string>{"a", "b", "c"}));
    // An empty separator keeps the text in one piece, and the space after the first comma is
    // dropped as well.
    EXPECT_EQ(first.ParseSequence<std::string>("seq", text, ""), (std::vector<std::string>{"a,b,c"}));
    EXPECT_TRUE(second.ParseSequence<std::string>("seq", text).empty());
}

TEST(SheetTest, GetBlocksGroupsUnderKeyedRowsAndDropsLeadingOnes) {
    const Sheet sheet(
        Worksheet({{"Key", "N"}, {"", "0"}, {"A", "1"}, {"", "2"}, {"", "3"}, {"B", "4"}, {"", "5"}}));
    const std::vector<Block> blocks = GetBlocks(sheet.rows, "key");
    ASSERT_EQ(blocks.size(), 2u);
    std::vector<int> first, second;
    // A cell that could not be found would show up as -1 in the list.
    for (const Row& r : blocks[0]) first.push_back(r.ParseInt("n", -1));
    for (const Row& r : blocks[1]) second.push_back(r.ParseInt("n", -1));
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int>{4, 5}));
    // A block reads its key from its first row, the one that opened it.
    EXPECT_EQ(blocks[1].ParseString("key"), "B");
}

}  // namespace

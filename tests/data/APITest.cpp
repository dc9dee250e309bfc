/*
 * Runs API::Sync with a recording worksheet and checks what comes out at both ends. Sheets come
 * either from a real xlsx file or from a canned fetch, pass through Sync into Parse, and leave
 * traces in the recorder that the tests read afterwards. A sync that succeeds parses once and logs
 * nothing. One that fails returns its error, logs it with the source's description and leaves
 * Parse uncalled.
 */
#include "data/API.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/Worksheet.h"
#include "engine/Debug.h"
#include "platform/SpreadsheetFile.h"

namespace {

// Hands out a copy of the same fetch on every call. The text from Describe is what appears in
// parentheses in the failure log, so the expected log line depends on it.
class CannedSource final : public platform::SpreadsheetSource {
public:
    explicit CannedSource(platform::SpreadsheetFetch fetch) : fetch_(std::move(fetch)) {}
    platform::SpreadsheetFetch Fetch() override { return fetch_; }
    std::string Describe() const override { return "canned"; }

private:
    platform::SpreadsheetFetch fetch_;
};

// Keeps what it was handed, as an import would copy it into its records.
class RecordingWorksheet final : public Worksheet {
public:
    void Parse(SheetMap& sheets) override {
        ++parses;
        titles.clear();
        for (const auto& [title, sheet] : sheets) titles.push_back(title);
        if (auto rides = sheets.find("Rides"); rides != sheets.end()) {
            const auto st02 = rides->second->RowWhere("id", "ST02");
            if (st02) {
                // The fallback of -1 differs from both the expected values and the members'
                // initial 0, so a column that is not found can be told from a row that is not
                // found.
                price = st02->ParseFloat("Price", -1);
                unlockAt = st02->ParseInt("unlock at lv", -1);
                enabled = st02->ParseBool("ENABLED");
                tags = st02->ParseSequence<std::string>("tags", [](const std::string& s) { return s; });
            }
            validRows = static_cast<int>(rides->second->rows.size());
        }
    }
    int parses = 0;
    std::vector<std::string> titles;
    float price = 0;
    int unlockAt = 0;
    bool enabled = false;
    std::vector<std::string> tags;
    int validRows = 0;
};

platform::SpreadsheetFetch Worksheets(std::vector<std::string> titles) {
    platform::SpreadsheetFetch fetch;
    // Each sheet gets a heading in row 1 and one value in row 2 of the same column, so a sheet is
    // well formed unless the test adds to it.
    for (std::string& title : titles)
        fetch.worksheets.push_back({std::move(title), {{1, 1, "Key"}, {2, 1, "a"}}});
    return fetch;
}

TEST(APITest, SyncParsesTheFixtureIntoSheets) {
    platform::SpreadsheetFile file(std::filesystem::path(ISLE_SOURCE_DIR) /
                                   "tests/platform/fixtures/sheet.xlsx");
    RecordingWorksheet worksheet;
    engine::LogCapture log;
    const API::SyncResult result = API::Sync(worksheet, file);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(worksheet.parses, 1);
    EXPECT_EQ(worksheet.titles, (std::vector<std::string>{"Empty", "Numbers", "Rides", "Settings"}));
    EXPECT_FLOAT_EQ(worksheet.price, 0.25f);
    EXPECT_EQ(worksheet.unlockAt, 5);
    EXPECT_TRUE(worksheet.enabled);
    EXPECT_EQ(worksheet.tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(worksheet.validRows, 7);  // eight data rows, one of them empty
    EXPECT_TRUE(log.lines().empty());
}

TEST(APITest, FailuresAreLoggedAndParseNothing) {
    platform::SpreadsheetFetch stray = Worksheets({"Rides"});
    // The sheet then reaches from row 1, column 1 to row 1048576, column 16384, which is 1048576 *
    // 16384 = 17179869184 cells. Only three cells are filled, so the limit must apply to the
    // spanned rectangle and not to the cell count.
    stray.worksheets[0].cells.push_back({1048576, 16384, "a note far out"});
    platform::SpreadsheetFetch broken;
    broken.error = "https://host/feeds/worksheets/x/public/full: not found (HTTP 404)";
    const struct {
        const char* name;
        platform::SpreadsheetFetch fetch;
        std::string error;
    } cases[] = {
        {"empty feed", Worksheets({}), "Please check if spreadsheet is published to web and its ID is OK"},
        {"fetch failed", broken, broken.error},
        {"same title twice", Worksheets({"Rides", "Quests", "Rides"}), "Two worksheets are titled \"Rides\""},
        {"a stray cell far out", stray,
         "The worksheet \"Rides\" spans 17179869184 cells from its first to its last, more than 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannedSource source(c.fetch);
        RecordingWorksheet worksheet;
        engine::LogCapture log;
        const API::SyncResult result = API::Sync(worksheet, source);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(worksheet.parses, 0);
        EXPECT_TRUE(log.Contains("Spreadsheet sync failed (canned): " + c.error))
            << testing::PrintToString(log.lines());
    }
}

}  // namespace

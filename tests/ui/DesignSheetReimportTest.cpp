// The developer panel's re-import button over a scratch data folder: a good design spreadsheet
// replaces every data file with what the import makes of it, a broken one writes nothing and
// the panel shows the problem; the settings' spreadsheet id sends the import to the feed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GameVersionData.h"
#include "engine/Debug.h"
#include "engine/UIWidgets.h"
#include "tests/park/ParkFixture.h"
#include "ui/DebugPanel.h"
#include "ui/DesignSheetReimport.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so comparisons also notice a changed line ending. A
// file that can't be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file the import writes (the data set and the version file), by name, as found.
std::vector<std::string> ImportedNames() {
    std::vector<std::string> names = DesignData::FileNames();
    names.emplace_back(GameVersionData::kFileName);
    return names;
}

// A missing file gets no entry, so comparing two of these maps shows files that were added,
// removed or changed.
std::map<std::string, std::string> DataFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : ImportedNames())
        if (fs::exists(folder / name)) files[name] = Read(folder / name);
    return files;
}

const fs::path kShipped = fs::path(ISLE_SOURCE_DIR) / "assets" / "design";

class DesignSheetReimportTest : public isle_test::ParkFixture {
protected:
    // The environment variable is cleared before any launch, since an id set on the machine would
    // send the import to the feed and not to the file in the scratch folder.
    void SetUp() override {
        ParkFixture::SetUp();
        ::unsetenv("ISLEOPOLIS_SHEETS_ID");
        folder = root_ / "design";
    }
    void PutSpreadsheet(const std::string& text) { Write(folder / DesignSheetReimport::kDesignFile, text); }
    // The spreadsheet must be in the folder before this call, because the press runs the import.
    // The panel's text is copied to status, so tests need no panel pointer of their own.
    void StartAndPress() {
        Launch(isle_test::kReturningSave);
        RunSeconds(3.0f);
        DebugPanel* panel = DebugPanel::Instance.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->debugButton->Click());
        engine::Button* reimport = panel->ButtonNamed("syncFromGoogleSheetButton");
        ASSERT_NE(reimport, nullptr);
        ASSERT_TRUE(reimport->Click());
        status = panel->statusText;
    }

    fs::path folder;
    std::string status;
};

TEST_F(DesignSheetReimportTest, AGoodSpreadsheetReplacesEveryDataFileAndSaysToRestart) {
    PutSpreadsheet(Read(kShipped / "design.fods"));
    engine::LogCapture log;
    StartAndPress();
    // The shipped files are the import of the shipped spreadsheet: the folder now holds them.
    const auto written = DataFiles(folder);
    // The count is checked separately because two folders that lack the same file would still
    // compare as equal.
    EXPECT_EQ(written.size(), ImportedNames().size());
    EXPECT_EQ(written, DataFiles(kShipped));
    const std::string expected = "Wrote " + std::to_string(ImportedNames().size()) +
                                 " design data files: " + DesignSheetReimport::kRestartHint;
    EXPECT_EQ(status, expected);
    EXPECT_TRUE(log.Contains("OnSyncFromGoogleSheetButton"));
    EXPECT_TRUE(log.Contains(expected));
    std::string error;
    EXPECT_TRUE(DesignData::Validate(folder.string(), &error)) << error;
}

TEST_F(DesignSheetReimportTest, ABrokenSpreadsheetWritesNothingAndShowsTheFirstProblem) {
    // The edit is made on text in memory and written to the scratch folder, so the shipped
    // spreadsheet stays as it is. Renaming one sheet leaves the import without its QuestData
    // table.
    std::string text = Read(kShipped / "design.fods");
    const std::string title = "table:name=\"QuestData\"";
    // Without this check a title that is not found would pass npos to replace, which throws.
    ASSERT_NE(text.find(title), std::string::npos);
    text.replace(text.find(title), title.size(), "table:name=\"QuestDataOld\"");
    PutSpreadsheet(text);
    // The snapshot is taken after the spreadsheet is put in place and before the launch, so it
    // holds the data files just as the import finds them.
    const auto before = DataFiles(folder);
    StartAndPress();
    EXPECT_EQ(DataFiles(folder), before);
    // A reverse search limited to position 0 matches only at the start, so this tests that the
    // message begins with the text.
    EXPECT_EQ(status.rfind("Design import: 1 problem, nothing was written. First: ", 0), 0u) << status;
    EXPECT_NE(status.find("QuestData"), std::string::npos) << status;
}

TEST_F(DesignSheetReimportTest, NoSpreadsheetBesideTheDataWritesNothingAndSaysWhy) {
    // No spreadsheet is put in the folder here, so the import has nothing to read and must leave
    // the fixture's own files alone.
    const auto before = DataFiles(folder);
    StartAndPress();
    EXPECT_EQ(DataFiles(folder), before);
    EXPECT_NE(status.find("nothing was written"), std::string::npos) << status;
    EXPECT_NE(status.find(DesignSheetReimport::kDesignFile), std::string::npos) << status;
}

TEST(DesignSheetReimportSource, TheSettingsSpreadsheetIdMeansTheFeedElseTheFileInTheDataFolder) {
    ::unsetenv("ISLEOPOLIS_SHEETS_ID");
    EXPECT_EQ(DesignSheetReimport::SourceFor("some/where/design"), "some/where/design/design.fods");
    ::setenv("ISLEOPOLIS_SHEETS_ID", "abc-123", 1);
    // The same call now answers differently within one process, so the variable is read at each
    // call and not kept from the first.
    EXPECT_EQ(DesignSheetReimport::SourceFor("some/where/design"), "");
    ::unsetenv("ISLEOPOLIS_SHEETS_ID");
}

}  // namespace

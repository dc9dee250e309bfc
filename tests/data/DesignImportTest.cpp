/*
 * Checks the way from spreadsheet cells to design files in a folder. FromWorksheets turns
 * worksheets into named texts or a list of problems, DesignData::Read and ToTexts carry texts to
 * records and back, and WriteFolder puts a set of texts in place on disk. The first two tests
 * start from the shipped design.fods, so an edit to that sheet can change what they must expect.
 * The other two build their own small data.
 */
#include "data/DesignImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TempFolder.h"
#include "DesignFixture.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameVersionData.h"
#include "platform/SpreadsheetFile.h"

namespace {

const std::string kDesign = std::string(ISLE_SOURCE_DIR) + "/assets/design";

// Fetches the file anew on each call, so a test may edit the returned cells without affecting
// another. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::vector<platform::SpreadsheetWorksheet> ShippedWorksheets() {
    platform::SpreadsheetFile file(kDesign + "/design.fods");
    platform::SpreadsheetFetch fetch = file.Fetch();
    EXPECT_TRUE(fetch.ok()) << fetch.error;
    return fetch.worksheets;
}

// Returns a reference into the book, so edits made through it reach the vector later given to
// FromWorksheets. The title must be one the book has, since a failed EXPECT does not stop the
// function.
platform::SpreadsheetWorksheet& Sheet(std::vector<platform::SpreadsheetWorksheet>& book,
                                      const std::string& title) {
    auto it = std::find_if(book.begin(), book.end(), [&](const auto& ws) { return ws.title == title; });
    EXPECT_NE(it, book.end()) << title;
    return *it;
}

// The cell at a spreadsheet row and column, created when empty.
std::string& Cell(platform::SpreadsheetWorksheet& ws, int row, int column) {
    for (platform::SpreadsheetCell& cell : ws.cells)
        if (cell.row == row && cell.column == column) return cell.value;
    // Adding a cell can move the sheet's cell storage, so a reference from an earlier call on the
    // same sheet must not be kept. The callers assign through it at once.
    ws.cells.push_back({row, column, ""});
    return ws.cells.back().value;
}

// Row 1 holds the headers. Looking a column up by name keeps the tests working when columns are
// moved in the sheet.
int Column(const platform::SpreadsheetWorksheet& ws, const std::string& name) {
    for (const platform::SpreadsheetCell& cell : ws.cells)
        if (cell.row == 1 && cell.value == name) return cell.column;
    ADD_FAILURE() << ws.title << " has no column " << name;
    return 0;
}

TEST(DesignImportTest, TheShippedSpreadsheetGivesTheShippedFilesOneLinePerWorksheet) {
    std::vector<std::string> progress;
    DesignImport::Result result;
    ASSERT_TRUE(DesignImport::FromWorksheets(
        ShippedWorksheets(), result, [&](const std::string& title, size_t) { progress.push_back(title); }));
    EXPECT_TRUE(result.problems.empty());
    std::vector<std::string> expected = DesignData::FileNames();
    // The version file is written by the import but is not in FileNames(), so it is added here and
    // taken out again before DesignData::Read below.
    expected.push_back(GameVersionData::kFileName);
    std::vector<std::string> written;
    for (const auto& [name, text] : result.files) {
        written.push_back(name);
        EXPECT_EQ(text, isle_test::ReadBytes(kDesign + "/" + name)) << name;
    }
    // Only the expected names need sorting: the result is a map and already gave its names in
    // order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // The ride list, one sheet per ride, then the thirteen tables.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "StructureList");
    EXPECT_EQ(progress.back(), "ExpUnlocks");
    EXPECT_EQ(std::count(progress.begin(), progress.end(), "PR02"), 1);

    // The premium pier's coin prices are empty cells, its gem prices are not.
    Database database;
    GameData gameData;
    std::string error;
    DesignData::Texts data = result.files;
    data.erase(GameVersionData::kFileName);
    // Reads the produced texts rather than the sheet, so the checks below see the values that
    // survive the whole trip through JSON.
    ASSERT_TRUE(DesignData::Read(data, database, gameData, &error)) << error;
    const StructuresData* pier = database.GetStructuresData("PR02");
    ASSERT_NE(pier, nullptr);
    EXPECT_TRUE(pier->IsHardCurrencyCost());
    // Index 3 is the fourth level. An empty cost cell ends up as an amount of zero, with both
    // value and notation 0.
    EXPECT_EQ(pier->levels[3].upgradeCostSoftCurrency.value, 0.0f);
    EXPECT_EQ(pier->levels[3].upgradeCostSoftCurrency.notation, 0);
    // The tasks' later ranks carry the first rank's identifier down.
    const auto& ranks = database.data.taskData.tasksDatas.at(0).data;
    EXPECT_EQ(ranks.at(1).uniqueID, ranks.at(0).uniqueID);
    EXPECT_EQ(ranks.at(1).description, ranks.at(0).description);
}

// Five edits give six problems, because the misspelt settings key counts once as missing and once
// as unknown.
TEST(DesignImportTest, EveryProblemIsListedAndNothingIsWritten) {
    std::vector<platform::SpreadsheetWorksheet> book = ShippedWorksheets();
    platform::SpreadsheetWorksheet& st03 = Sheet(book, "ST03");
    Cell(st03, 4, Column(st03, "TicketPrice")) = "12,5x";
    platform::SpreadsheetWorksheet& quests = Sheet(book, "QuestData");
    // Differs from visitor_Ride_General only in its capitals, which shows that names are matched
    // with their case.
    Cell(quests, 2, Column(quests, "Type")) = "visitor_ride_general";
    Cell(quests, 5, Column(quests, "Reward")) = "Gems";
    platform::SpreadsheetWorksheet& currencies = Sheet(book, "Currencies");
    Cell(currencies, 3, Column(currencies, "CurrencyType")) = "Hard";
    // A switch's row with its key misspelt: the switch is missing and the key names nothing.
    for (platform::SpreadsheetCell& cell : Sheet(book, "Settings").cells)
        if (cell.value == "isSpawnBoat") cell.value = "isSpawnBoats";

    DesignImport::Result result;
    EXPECT_FALSE(DesignImport::FromWorksheets(book, result));
    // A few bad cells hold back every file, including those whose own sheets have no problem.
    EXPECT_TRUE(result.files.empty());
    std::vector<std::string> texts;
    for (const auto& problem : result.problems) texts.push_back(problem.Text());
    // The order is checked too. It is not the order of the edits: Currencies comes first although
    // it was changed after ST03 and QuestData.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Currencies row 3, column CurrencyType: \"Hard\" is no currency type",
                  "Settings column Key: no row has the key \"isSpawnBoat\"",
                  "Settings row 4, column Key: \"isSpawnBoats\" is no tuning field",
                  "ST03 row 4, column TicketPrice: \"12,5x\" is not an amount",
                  "QuestData row 2, column Type: \"visitor_ride_general\" is not one of "
                  "structure_Upgrade_General, chest_Open, visitor_Ride_General, visitor_Ride_Structure, "
                  "coin_Collect_Structure, coin_Collect, structure_Full, emoji_Click, none",
                  "QuestData row 5, column Reward: \"Gems\" is not one of LootBox, Coin, Gem, Prestige, "
                  "Heart, IAP, WatchAds, FinishQuest",
              }));
}

// The forms the files give numbers: a float keeps its decimal point, an amount the sheet read
// from a long run of digits keeps that run when a JSON number would not read back to it, and
// amounts from 10^15 on are runs of digits.
TEST(DesignImportTest, TheFilesKeepTheSheetsFormsOfNumbers) {
    Database database;
    GameData gameData;
    std::string error;
    // The minimal set has an empty ride table, so the ride added below is the only one and sits at
    // index 0 after reading back.
    ASSERT_TRUE(DesignData::Read(isle_test::MinimalDesignTexts(), database, gameData, &error)) << error;
    auto ride = std::make_unique<StructuresData>();
    ride->uniqueID = "ST00";
    ride->levels.resize(1);
    StructureLevelData& level = ride->levels[0];
    level.thisLevel = 1;
    level.upgradeCostSoftCurrency = *SuperBigFloat::FromString("3090000000");
    level.upgradeCostHardCurrency = *SuperBigFloat::FromString("250");
    level.ticketPrice = *SuperBigFloat::FromString("1140000000000000");
    // A whole number put into a float field, which must come out as 1.0 and not 1.
    level.BoosterAdj = 1;
    level.duration = 12.5f;
    // The database takes ownership of the ride. The level reference stays valid for the
    // comparisons at the end, because only the pointer moves and not the ride it points to.
    database.data.structuresDatas.push_back(std::move(ride));
    DesignData::Texts files;
    ASSERT_TRUE(DesignData::ToTexts(database, gameData, files, &error)) << error;
    const std::string& rides = files.at("database/structuresDatas.json");
    // The comma closes each form, so 250 cannot match the start of a longer number such as 2500.
    // The capacity was left unset and shows that a whole-number field gets no decimal point.
    for (const char* form : {R"("upgradeCostSoftCurrency": "3090000000",)",
                             R"("upgradeCostHardCurrency": 250,)", R"("ticketPrice": "1140000000000000",)",
                             R"("BoosterAdj": 1.0,)", R"("duration": 12.5,)", R"("capacity": 0,)"})
        EXPECT_NE(rides.find(form), std::string::npos) << form << "\n" << rides;
    Database back;
    GameData backGameData;
    ASSERT_TRUE(DesignData::Read(files, back, backGameData, &error)) << error;
    const StructureLevelData& read = back.data.structuresDatas.at(0)->levels.at(0);
    // Value and notation are compared exactly, without a tolerance, since a written amount must
    // read back to the very same pair.
    EXPECT_EQ(read.upgradeCostSoftCurrency.value, level.upgradeCostSoftCurrency.value);
    EXPECT_EQ(read.upgradeCostSoftCurrency.notation, level.upgradeCostSoftCurrency.notation);
    EXPECT_EQ(read.ticketPrice.value, level.ticketPrice.value);
    EXPECT_EQ(read.ticketPrice.notation, level.ticketPrice.notation);
}

TEST(DesignImportTest, AFolderIsReplacedWholeOrNotAtAll) {
    isle_test::TempFolder folder;
    // The contents need not be real design data: WriteFolder accepts "one" as a file's text, so
    // this test concerns only the files.
    const DesignData::Texts first = {{"gamedata.json", "one\n"}, {"database/questData.json", "[1]\n"}};
    std::string error;
    ASSERT_TRUE(DesignImport::WriteFolder(first, folder.str(), &error)) << error;
    // A file that belongs to no set, which a replacement must leave alone.
    isle_test::WriteBytes(folder / "README.md", "notes");

    const DesignData::Texts second = {{"gamedata.json", "two\n"}, {"database/questData.json", "[2]\n"}};
    ASSERT_TRUE(DesignImport::WriteFolder(second, folder.str(), &error)) << error;
    EXPECT_EQ(isle_test::ReadBytes(folder / "gamedata.json"), "two\n");
    EXPECT_EQ(isle_test::ReadBytes(folder / "database/questData.json"), "[2]\n");
    EXPECT_EQ(isle_test::ReadBytes(folder / "README.md"), "notes");

    // A file stands where the last new file's folder must go: the two files already swapped
    // in are taken out again, the old ones put back, and nothing of the attempt is left.
    isle_test::WriteBytes(folder / "sub", "a file");
    // sub/x.json sorts after the other two names, so the failure comes only once they have been
    // swapped in, which is the case that needs undoing.
    const DesignData::Texts third = {
        {"gamedata.json", "three\n"}, {"database/questData.json", "[3]\n"}, {"sub/x.json", "{}\n"}};
    EXPECT_FALSE(DesignImport::WriteFolder(third, folder.str(), &error));
    // The error must name the file that could not be written.
    EXPECT_NE(error.find("sub/x.json"), std::string::npos) << error;
    EXPECT_EQ(isle_test::ReadBytes(folder / "gamedata.json"), "two\n");
    EXPECT_EQ(isle_test::ReadBytes(folder / "database/questData.json"), "[2]\n");
    // Lists the top level of the folder, where a leftover temporary or backup entry would appear
    // as an extra name.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"README.md", "database", "gamedata.json", "sub"}));
}

}  // namespace

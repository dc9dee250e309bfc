#pragma once
// The design spreadsheet's import: knows the worksheets by title and their columns by name,
// and copies every table into the design records (ride level tables, park and prestige
// levels, experience sources, tasks, reward orders, boosters, quests, the quest sequence,
// skins, the shop, experience unlocks and the key/value tuning sheet).
//
// A missing worksheet, a missing "OtherData" key or an enumeration value that is no name
// of its enumeration ends the import at that worksheet (its table is left as it was; the
// tables imported before keep their new contents). Every problem on the way is also kept
// with its worksheet, row and column, for tools that list them.

#include <functional>
#include <string>
#include <vector>

#include "data/ExperienceLevelData.h"
#include "data/StructureLevelData.h"
#include "data/Worksheet.h"

struct Database;
struct GameData;
class Block;

class GoogleDataSync : public Worksheet {
public:
    struct StructuresDatabase {
        std::string uniqueID;
        std::string structureName;
        std::string description;
        std::vector<StructureLevelData> levels;
    };
    struct ParkLevelDatabase {
        std::string worldId;
        std::vector<ExperienceLevelData> levels;
    };
    // Where a problem is: the worksheet, the spreadsheet row (from 1; 0 for the whole sheet)
    // and the column name (empty for the whole row).
    struct Problem {
        std::string worksheet;
        int row = 0;
        std::string column;
        std::string message;
        // "ST03 row 4, column TicketPrice: ..." as a tool prints it.
        std::string Text() const;
    };

    GameData* gameData = nullptr;
    Database* database = nullptr;
    std::vector<StructuresDatabase> structuresDatabases;

    // Called after each worksheet is read, with its title and the number of rows taken.
    std::function<void(const std::string& title, size_t rows)> onWorksheetRead;

    // Reads the spreadsheet from the source and imports it. False when the fetch failed
    // (logged) or the import had any problem.
    bool SyncAll(platform::SpreadsheetSource& source);

    void Parse(SheetMap& sheets) override;

    const std::vector<Problem>& problems() const { return problems_; }
    // The import ended early: a worksheet, key or enumeration value was missing.
    bool stopped() const { return stopped_; }

private:
    bool ParseStructures(SheetMap& sheets);
    bool ParseOtherData(const Sheet& sheet);
    bool ParseExperience(const Sheet& sheet);
    bool ParseParkLevels(const Sheet& sheet);
    bool ParsePrestigeLevels(const Sheet& sheet);
    bool ParseTasks(const Sheet& sheet);
    bool ParseEmojiReward(const Sheet& sheet);
    bool ParseChestReward(const Sheet& sheet);
    bool ParseBoosters(const Sheet& sheet);
    bool ParseQuests(const Sheet& sheet);
    bool ParseQuestSequence(const Sheet& sheet);
    bool ParseSkins(const Sheet& sheet);
    bool ParseIAP(const Sheet& sheet);
    bool ParseEXPUnlocks(const Sheet& sheet);

    // The level rows of one ride's worksheet; false when a cell could not be read.
    bool ReadLevels(const Sheet& sheet, std::vector<StructureLevelData>& levels);
    // An amount cell; an empty cell is 0 when emptyIsZero, else a problem like any text
    // that is not a number (the amount stays 0 then).
    SuperBigFloat Amount(const Sheet& sheet, const Row& row, const char* column, bool emptyIsZero);
    // An enumeration cell by exact value name; a problem (and false) otherwise.
    template <class E>
    bool Enum(const Sheet& sheet, const Row& row, const char* column, E& out);
    void Report(const Sheet& sheet, const Row* row, std::string column, std::string message);
    void Read(const Sheet& sheet, size_t rows);

    std::vector<Problem> problems_;
    bool stopped_ = false;
};

/*
 * Fills the game's database and tuning from parsed worksheets. SyncAll fetches a source and has
 * its worksheets parsed; Parse takes the rides first and then the other sheets in the order of its
 * table. Mistakes gather in problems_: a parse method that returns false stops the import, while
 * one that only reports a problem lets it go on, so that one run can show many mistakes. Sheets
 * that were taken are announced through onWorksheetRead with a count.
 */
#include "data/GoogleDataSync.h"

#include <utility>

#include <fmt/format.h>

#include "data/Block.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Debug.h"

namespace {

// Null when there is no such title. The result points at a sheet the map holds, so it must not be
// kept beyond the map.
const Sheet* Find(const SheetMap& sheets, std::string_view title) {
    const auto it = sheets.find(title);
    return it == sheets.end() ? nullptr : it->second.get();
}

// The OtherData keys and the tuning fields they fill.
struct OtherKey {
    const char* key;
    // A pointer to a member lets one loop fill any of these settings, as long as the setting is a
    // float.
    float GameData::Data::*field;
};
// The keys follow the sheet's spelling, which can differ from the field's: pierTransferCoolDown
// fills pierTransferCooldown. ParseOtherData requires every key listed here, so a new line also
// needs a new row in the sheet.
constexpr OtherKey kOtherKeys[] = {
    {"visitorSpeed", &GameData::Data::visitorSpeed},
    {"boatSpeed", &GameData::Data::boatSpeed},
    {"pierTransferCoolDown", &GameData::Data::pierTransferCooldown},
    {"StructureConsumeCoolDown", &GameData::Data::structureConsumeCooldown},
    {"StructureReleaseCoolDown", &GameData::Data::structureReleaseCooldown},
    {"structureTapBoostMultiplier", &GameData::Data::structureTapBoostMultiplier},
    {"boatTapBoostMultiplier", &GameData::Data::boatTapBoostMultiplier},
    {"piersTapBoostVisitorMultiplier", &GameData::Data::piersTapBoostVisitorMultiplier},
    {"tapBoostTimer", &GameData::Data::tapBoostTimer},
    {"idleMultiplier", &GameData::Data::idleMultiplier},
    {"maxHourIdleEarn", &GameData::Data::maxHourIdleEarn},
    {"pierConsumeCooldown", &GameData::Data::pierConsumeCooldown},
    {"structureBoosterMultiplier", &GameData::Data::structureBoosterMultiplier},
    {"pierBoosterMultiplier", &GameData::Data::pierBoosterMultiplier},
    {"visitorBoosterMultiplier", &GameData::Data::visitorBoosterMultiplier},
    {"normalEmojiChance", &GameData::Data::normalEmojiChance},
    {"videoEmojiAppearTimer", &GameData::Data::videoEmojiAppearTimer},
    {"floatingBoxAppearTimer", &GameData::Data::floatingBoxAppearTimer},
    {"questDelayTimer", &GameData::Data::questDelayTimer},
    {"normalEmojiCoinReward", &GameData::Data::normalEmojiCoinReward},
    {"heartEmojiAppearTimer", &GameData::Data::heartEmojiAppearTimer},
};

// Reward orders take the kind by name and fall back to coins for any other text.
template <class Order>
std::vector<typename Order::Data> ReadOrder(const Sheet& sheet) {
    // One list entry comes from each row, in sheet order. The kind is read once from the block and
    // shared by its rows.
    std::vector<typename Order::Data> order;
    for (const Block& block : GetBlocks(sheet.rows, "Reward_Type")) {
        const std::string kind = block.ParseString("Reward_Type");
        typename Order::Reward reward = Order::Reward::softCurrency;
        const auto names = EnumNames(typename Order::Reward{});
        // The position of a name is its enum value, so EnumNames must keep the order of the enum:
        // in EmojiOrder "hardCurrency" is found at 1, which is Reward::hardCurrency.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == kind) reward = static_cast<typename Order::Reward>(i);
        for (const Row& row : block) {
            typename Order::Data entry;
            entry.reward = reward;
            entry.amount = row.ParseFloat("Reward_Amount", 0);
            entry.amountAds = row.ParseFloat("Reward_Amount_Ads", 0);
            order.push_back(entry);
        }
    }
    return order;
}

}  // namespace

// Worksheet "Tasks", row 4 and column "Rank" give "Tasks row 4, column Rank: " and the message.
// With row 0, which stands for no particular row, the same problem begins "Tasks column Rank: ".
std::string GoogleDataSync::Problem::Text() const {
    if (worksheet.empty() && column.empty()) return message;
    std::string where = worksheet;
    if (row > 0) where += fmt::format(" row {}", row);
    if (!column.empty()) where += (row > 0 ? ", column " : " column ") + column;
    return where + ": " + message;
}

// A failed fetch, an empty spreadsheet and a failed parse all end in the one error text, which is
// logged and becomes the only problem. Without such an error the result depends on the problems
// the parse recorded, so it can be false although data was filled in.
bool GoogleDataSync::SyncAll(platform::SpreadsheetSource& source) {
    platform::SpreadsheetFetch fetch = source.Fetch();
    std::string error = fetch.error;
    if (fetch.ok() && fetch.worksheets.empty())
        error = "Please check if spreadsheet is published to web and its ID is OK";
    // Two worksheets of one title fail the whole parse with `error` set.
    if (error.empty()) ParseWorksheets(fetch.worksheets, error);
    if (!error.empty()) {
        engine::Debug::LogError("Sync failed: " + source.Describe() + ": " + error);
        // Drops what an earlier or half-done run left, so the list holds this error alone.
        problems_.clear();
        problems_.push_back({"", 0, "", error});
        return false;
    }
    return problems_.empty();
}

void GoogleDataSync::Report(const Sheet& sheet, const Row* row, std::string column, std::string message) {
    // Turns a row's position into a row number of the sheet: headerRow 2 and row->row 3 give 2 + 1
    // + 3 = 6. A null row gives 0, which Text leaves out.
    problems_.push_back({sheet.Title(), row != nullptr ? sheet.headerRow + 1 + row->row : 0,
                         std::move(column), std::move(message)});
}

void GoogleDataSync::Read(const Sheet& sheet, size_t rows) {
    // The callback is optional, and calling an empty std::function would throw.
    if (onWorksheetRead) onWorksheetRead(sheet.Title(), rows);
}

// An empty cell counts as 0 only where the caller allows it; otherwise it goes to FromString like
// any other text. A text that is no amount is reported and replaced by a default value, so the
// caller can finish the row and find further mistakes. Callers that must know about the failure
// have to watch problems_, as ReadLevels does.
SuperBigFloat GoogleDataSync::Amount(const Sheet& sheet, const Row& row, const char* column,
                                     bool emptyIsZero) {
    const std::string text = row.ParseString(column);
    if (text.empty() && emptyIsZero) return SuperBigFloat(0, 0);
    // FromString writes the game's own log line for a text that is not a number.
    const std::optional<SuperBigFloat> amount = SuperBigFloat::FromString(text);
    if (!amount) {
        Report(sheet, &row, column, fmt::format("\"{}\" is not an amount", text));
        return SuperBigFloat();
    }
    return *amount;
}

// Compares the cell with the enum's names, case included, and casts the position of the match:
// "VideoEmoji" is at 1 in EXPUnlocksData::Type. This needs names in value order, starting at 0
// without gaps. When nothing matches, out keeps its value and the problem lists the names that
// would do.
template <class E>
bool GoogleDataSync::Enum(const Sheet& sheet, const Row& row, const char* column, E& out) {
    const std::string text = row.ParseString(column);
    const auto names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    std::string known;
    for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Report(sheet, &row, column, fmt::format("\"{}\" is not one of {}", text, known));
    return false;
}

// Starts each run with an empty problem list. What earlier steps have written stays in the
// database when a later one stops the import, so a caller that wants all or nothing passes scratch
// records, as DesignImport does.
void GoogleDataSync::Parse(SheetMap& sheets) {
    problems_.clear();
    stopped_ = false;
    if (database == nullptr || gameData == nullptr) {
        engine::Debug::LogError("GoogleDataSync: no database or game data to fill");
        problems_.push_back({"", 0, "", "no database or game data to fill"});
        stopped_ = true;
        return;
    }
    // Not a step of the table because it needs the whole map: each ride's levels are in a
    // worksheet of their own.
    if (!ParseStructures(sheets)) {
        stopped_ = true;
        return;
    }
    struct Step {
        const char* title;
        bool (GoogleDataSync::*parse)(const Sheet&);
        const char* logLine;
    };
    // The order matters: BoosterData has to come before IAPstore, which looks up its booster
    // rewards among the boosters just filled.
    static constexpr Step kSteps[] = {
        {"OtherData", &GoogleDataSync::ParseOtherData, "ParseOtherData"},
        {"Experience", &GoogleDataSync::ParseExperience, "ParseExperienceDatabase"},
        {"ParkLevelData", &GoogleDataSync::ParseParkLevels, "ParseParkLevelDatabase"},
        {"PrestigeLevelData", &GoogleDataSync::ParsePrestigeLevels, "ParsePrestigeLevelDatabase"},
        {"Tasks", &GoogleDataSync::ParseTasks, "ParseTaskDatabase"},
        {"EmojiReward", &GoogleDataSync::ParseEmojiReward, "ParseEmojiRewardDatabase"},
        {"ChestReward", &GoogleDataSync::ParseChestReward, "ParseChestRewardDatabase"},
        {"BoosterData", &GoogleDataSync::ParseBoosters, "ParseBoosterDatabase"},
        {"QuestData", &GoogleDataSync::ParseQuests, "ParseQuestDatabase"},
        {"QuestSequence", &GoogleDataSync::ParseQuestSequence, "ParseQuestSequence"},
        {"StructureSkins", &GoogleDataSync::ParseSkins, "ParseSkinsDatabase"},
        {"IAPstore", &GoogleDataSync::ParseIAP, "ParseIAPDatabase"},
        {"ExpUnlocks", &GoogleDataSync::ParseEXPUnlocks, "ParseEXPUnlocksDatabase"},
    };
    for (const Step& step : kSteps) {
        const Sheet* sheet = Find(sheets, step.title);
        // Each sheet of the table is required; the first one missing ends the import, and the
        // sheets after it are not looked at.
        if (sheet == nullptr) {
            engine::Debug::LogError(fmt::format("The worksheet \"{}\" is missing", step.title));
            problems_.push_back({step.title, 0, "", "the worksheet is missing"});
            stopped_ = true;
            return;
        }
        // A method that returns false has already recorded why, so only a log line is added here.
        if (!(this->*step.parse)(*sheet)) {
            engine::Debug::LogError(fmt::format("The import stopped at the worksheet \"{}\"", step.title));
            stopped_ = true;
            return;
        }
        engine::Debug::Log(step.logLine);
    }
}

// Works in three passes: read the ride list, read each ride's level sheet, then copy the results
// onto the game's rides. Only a missing list gives false; other mistakes are reported and the
// remaining rides are still handled.
bool GoogleDataSync::ParseStructures(SheetMap& sheets) {
    const Sheet* list = Find(sheets, "StructureList");
    if (list == nullptr) {
        engine::Debug::LogError("The worksheet \"StructureList\" is missing");
        problems_.push_back({"StructureList", 0, "", "the worksheet is missing"});
        return false;
    }
    structuresDatabases.clear();
    // Kept in step with structuresDatabases, so the last pass can name the sheet row of entry i.
    std::vector<Row> listRows;
    for (const Row& row : *list) {
        listRows.push_back(row);
        StructuresDatabase entry;
        entry.uniqueID = row.ParseString("UniqueID");
        entry.structureName = row.ParseString("StructureName");
        entry.description = row.ParseString("Description");
        // The entry is added even without an identifier, because the two lists must keep the same
        // indexes.
        if (entry.uniqueID.empty()) Report(*list, &row, "UniqueID", "a ride needs its UniqueID");
        structuresDatabases.push_back(std::move(entry));
    }
    Read(*list, structuresDatabases.size());

    // ReadLevels can leave a partly wrong list in an entry. This flag keeps such a list from
    // reaching the ride.
    std::vector<bool> levelsRead(structuresDatabases.size(), false);
    for (size_t i = 0; i < structuresDatabases.size(); ++i) {
        StructuresDatabase& entry = structuresDatabases[i];
        // The title of a level worksheet is the ride's uniqueID.
        const Sheet* levels = Find(sheets, entry.uniqueID);
        if (levels == nullptr || !ReadLevels(*levels, entry.levels)) {
            engine::Debug::LogWarning(engine::Debug::Head(entry.uniqueID) + ": not found");
            // When the sheet exists but could not be read, ReadLevels has reported the reasons
            // itself.
            if (levels == nullptr)
                problems_.push_back({entry.uniqueID, 0, "", "the ride's level worksheet is missing"});
            continue;
        }
        levelsRead[i] = true;
        Read(*levels, entry.levels.size());
    }

    for (size_t i = 0; i < structuresDatabases.size(); ++i) {
        const StructuresDatabase& entry = structuresDatabases[i];
        // Rides are looked up, not created: a row of the list can only fill a ride the database
        // already has.
        StructuresData* ride = database->GetStructuresData(entry.uniqueID);
        if (ride == nullptr) {
            engine::Debug::LogError("structureData with ID : " + engine::Debug::Head(entry.uniqueID) +
                                    " is missing");
            Report(*list, &listRows[i], "UniqueID", "no ride of the game is " + entry.uniqueID);
            continue;
        }
        ride->displayName = entry.structureName;
        ride->description = entry.description;
        // The name and description are taken over even when the levels failed; the ride then keeps
        // the levels it had.
        if (levelsRead[i]) ride->levels = entry.levels;
    }
    return true;
}

bool GoogleDataSync::ReadLevels(const Sheet& sheet, std::vector<StructureLevelData>& levels) {
    // Amount reports a bad cell without telling its caller, so success is judged by whether the
    // problem list has grown.
    const size_t before = problems_.size();
    levels.clear();
    for (const Row& row : sheet) {
        StructureLevelData level;
        level.thisLevel = row.ParseInt("Level", 0);
        // An empty upgrade cost means 0. TicketPrice gets no such allowance.
        level.upgradeCostSoftCurrency = Amount(sheet, row, "UpgradeCost", true);
        level.upgradeCostHardCurrency = Amount(sheet, row, "UpgradeCost_Gem", true);
        level.ticketPrice = Amount(sheet, row, "TicketPrice", false);
        level.BoosterAdj = row.ParseFloat("BoosterAdj", 0);
        level.capacity = row.ParseInt("Capacity", 0);
        level.duration = row.ParseFloat("Duration", 0);
        level.queueCount = row.ParseInt("QueueCount", 0);
        level.levelTargetGemReward = row.ParseInt("LevelTargetGemReward", 0);
        level.unloadTime = row.ParseFloat("UnloadFrequency", 0);
        // A row with a bad amount is still added and the loop goes on, so one run reports the bad
        // amounts of the whole sheet.
        levels.push_back(level);
    }
    return problems_.size() == before;
}

// Fills a copy of the current tuning and stores it only when each key was found. Starting from the
// copy keeps the settings that have no key, such as the switches.
bool GoogleDataSync::ParseOtherData(const Sheet& sheet) {
    GameData::Data read = gameData->data;
    bool complete = true;
    for (const OtherKey& key : kOtherKeys) {
        const std::optional<Row> row = sheet.RowWhere("Key", key.key);
        if (!row) {
            problems_.push_back({sheet.Title(), 0, "Key", fmt::format("no row has the key \"{}\"", key.key)});
            complete = false;
            // Goes on after a missing key so that one run names all of them.
            continue;
        }
        // Writes the field the table names: for the key "boatSpeed" this is read.boatSpeed.
        read.*key.field = row->ParseFloat("Value", 0);
    }
    if (!complete) return false;
    gameData->data = read;
    // The count is the number of keys used, not of rows in the sheet.
    Read(sheet, std::size(kOtherKeys));
    return true;
}

// Replaces the source rows directly and has no failure of its own, so it does not stop the import.
bool GoogleDataSync::ParseExperience(const Sheet& sheet) {
    ExperienceData& experience = database->data.experienceDatas;
    experience.data.clear();
    for (const Block& block : GetBlocks(sheet.rows, "Experience_Source")) {
        for (const Row& row : block) {
            ExperienceData::Data source;
            // Taken from the block, so all rows of a block share its source name.
            source.experienceSource = block.ParseString("Experience_Source");
            source.amount = row.ParseFloat("Amount", 0);
            source.frequencyInSec = row.ParseFloat("Frequency_In_Sec", 0);
            experience.data.push_back(std::move(source));
        }
    }
    // Must follow the loop: it copies the rows just read into the named amounts the game uses.
    experience.SyncEXP();
    Read(sheet, experience.data.size());
    return true;
}

// Reads and checks the levels of each world in the sheet, but stores only those of the first. Bad
// amounts and unknown rides are reported without stopping the import.
bool GoogleDataSync::ParseParkLevels(const Sheet& sheet) {
    std::vector<ParkLevelDatabase> worlds;
    for (const Block& block : GetBlocks(sheet.rows, "World_ID")) {
        ParkLevelDatabase world;
        world.worldId = block.ParseString("World_ID");
        for (const Row& row : block) {
            ExperienceLevelData level;
            level.parkLevel = row.ParseInt("ParkLevel", 0);
            level.experienceNeeded = Amount(sheet, row, "Experience_Needed", false);
            level.rewardType1 = row.ParseString("RewardType_1");
            level.rewardVar1 = row.ParseString("RewardVar_1");
            level.rewardType2 = row.ParseString("RewardType_2");
            level.rewardVar2 = row.ParseString("RewardVar_2");
            level.coinQuantity = row.ParseFloat("Coin_Quantity", 0);
            level.gemQuantity = row.ParseFloat("Gem_Quantity", 0);
            // Both reward cells may be empty; a filled one must name a ride of the database. The
            // row is kept either way.
            for (const char* column : {"RewardVar_1", "RewardVar_2"}) {
                const std::string uid = row.ParseString(column);
                if (!uid.empty() && database->GetStructuresData(uid) == nullptr)
                    Report(sheet, &row, column, "no ride is " + uid);
            }
            world.levels.push_back(std::move(level));
        }
        worlds.push_back(std::move(world));
    }
    // Has to come before front(), which is undefined on an empty list.
    if (worlds.empty()) {
        problems_.push_back({sheet.Title(), 0, "World_ID", "no row names a world"});
        return false;
    }
    database->data.experienceLevelDatas = std::move(worlds.front().levels);
    // Carries each level over to the rides it rewards: a row with ParkLevel 5 and a ride in
    // RewardVar_1 sets that ride's unlockAtLv to 5. When two rows name the same ride the later one
    // wins, and a ride that no row names keeps its value.
    for (const ExperienceLevelData& level : database->data.experienceLevelDatas) {
        for (const std::string* uid : {&level.rewardVar1, &level.rewardVar2}) {
            if (uid->empty()) continue;
            for (auto& ride : database->data.structuresDatas)
                if (ride->uniqueID == *uid) ride->unlockAtLv = level.parkLevel;
        }
    }
    Read(sheet, database->data.experienceLevelDatas.size());
    return true;
}

// Keeps one table for each block of the sheet, where ParseParkLevels keeps the first world only.
bool GoogleDataSync::ParsePrestigeLevels(const Sheet& sheet) {
    std::vector<PrestigeLevelData> tables;
    // Counted separately because tables.size() would give the number of worlds.
    size_t rows = 0;
    for (const Block& block : GetBlocks(sheet.rows, "World_ID")) {
        PrestigeLevelData table;
        table.worldId = block.ParseString("World_ID");
        for (const Row& row : block) {
            PrestigeLevelData::Data level;
            level.prestigeLevel = row.ParseInt("PrestigeLevel", 0);
            level.PrestigeCost = row.ParseFloat("PrestigeCost", 0);
            level.showLevelRequirement = row.ParseInt("ShowLevelRequirement", 0);
            level.parkLevelRequirement = row.ParseInt("ParkLevelRequirement", 0);
            level.ticketMultiplier = row.ParseFloat("TicketMultiplier", 0);
            level.rewardType_1 = row.ParseString("RewardType_1");
            // A number here, whereas the columns of the same name in the park-level sheet hold a
            // ride's identifier as text.
            level.rewardVar_1 = row.ParseFloat("RewardVar_1", 0);
            level.rewardType_2 = row.ParseString("RewardType_2");
            level.rewardVar_2 = row.ParseFloat("RewardVar_2", 0);
            level.rewardType_3 = row.ParseString("RewardType_3");
            level.rewardVar_3 = row.ParseFloat("RewardVar_3", 0);
            table.data.push_back(std::move(level));
            ++rows;
        }
        tables.push_back(std::move(table));
    }
    database->data.prestigeData.prestigeLevelData = std::move(tables);
    Read(sheet, rows);
    return true;
}

// Builds one task group from each block and one task from each row. The lists are moved into the
// database at the end, replacing the groups it had.
bool GoogleDataSync::ParseTasks(const Sheet& sheet) {
    std::vector<TasksData> groups;
    size_t rows = 0;
    for (const Block& block : GetBlocks(sheet.rows, "TaskGroup")) {
        TasksData group;
        group.taskGroup = block.ParseString("TaskGroup");
        // A task's later ranks leave its identifier and description to the row above.
        std::string uid;
        // Both texts start empty in each group, so nothing carries over from the group before.
        std::string description;
        for (const Row& row : block) {
            const std::string rowUid = row.ParseString("UniqueID");
            // Three rows with the identifiers "A", "" and "" become three tasks "A" with the first
            // row's description. The description changes only together with the identifier, so one
            // written beside an empty identifier is not used.
            if (!rowUid.empty()) {
                uid = rowUid;
                description = row.ParseString("Description");
            }
            TasksData::Data task;
            task.uniqueID = uid;
            task.description = description;
            task.rank = row.ParseInt("Rank", 0);
            task.quantity = row.ParseFloat("Quantity", 0);
            task.coinQuantity = row.ParseFloat("Coin_Quantity", 0);
            task.gemQuantity = row.ParseFloat("Gem_Quantity", 0);
            group.data.push_back(std::move(task));
            ++rows;
        }
        groups.push_back(std::move(group));
    }
    database->data.taskData.tasksDatas = std::move(groups);
    Read(sheet, rows);
    return true;
}

bool GoogleDataSync::ParseEmojiReward(const Sheet& sheet) {
    // Replaces the whole list. An unknown kind is no failure in ReadOrder, so this sheet does not
    // stop the import.
    database->data.emojiOrder.rewardOrder = ReadOrder<EmojiOrder>(sheet);
    Read(sheet, database->data.emojiOrder.rewardOrder.size());
    return true;
}

bool GoogleDataSync::ParseChestReward(const Sheet& sheet) {
    // Uses the same reading rules as the emoji rewards, with the enum of its own order type.
    database->data.floatingChestBoxOrder.rewardOrder = ReadOrder<FloatingChestBoxOrder>(sheet);
    Read(sheet, database->data.floatingChestBoxOrder.rewardOrder.size());
    return true;
}

// Fills the game's boosters by position: the first row goes to the first booster, whose uniqueID
// is overwritten too. The order of the rows therefore matters, and boosters beyond the last row
// stay as they were.
bool GoogleDataSync::ParseBoosters(const Sheet& sheet) {
    auto& boosters = database->data.boosterData.data;
    struct Read_ {
        std::string uid;
        BoosterContentData::Data data;
    };
    // Rows wait here until the whole sheet has been checked, so a bad row leaves every booster
    // untouched.
    std::vector<Read_> rows;
    bool ok = true;
    for (const Block& block : GetBlocks(sheet.rows, "Booster_UID")) {
        for (const Row& row : block) {
            Read_ booster;
            booster.uid = block.ParseString("Booster_UID");
            BoosterContentData::Data& data = booster.data;
            // Enum stands on the left of && so that it runs even when ok is already false; the
            // other way round, later mistakes would go unreported.
            ok = Enum(sheet, row, "Booster_Type", data.Booster_Type) && ok;
            data.Booster_Usage = row.ParseString("Booster_Usage");
            data.Booster_Multiplier_Free = row.ParseFloat("Booster_Multiplier_Free", 0);
            data.Booster_Duration_Free = row.ParseFloat("Booster_Duration_Free", 0);
            data.Booster_CoolDown_Free = row.ParseFloat("Booster_CoolDown_Free", 0);
            data.Booster_Multiplier = row.ParseFloat("Booster_Multiplier", 0);
            data.Booster_Duration = row.ParseFloat("Booster_Duration", 0);
            data.Booster_CoolDown = row.ParseFloat("Booster_CoolDown", 0);
            // Before the push, rows.size() is the index of this row. With 3 boosters the fourth
            // row finds 3 >= 3 and is reported.
            if (rows.size() >= boosters.size()) {
                Report(sheet, &row, "Booster_UID",
                       fmt::format("the game has {} boosters; this row has none to fill", boosters.size()));
                ok = false;
            }
            rows.push_back(std::move(booster));
        }
    }
    if (!ok) return false;
    // The index stays within boosters, because a surplus row has made ok false and ended the
    // method above.
    for (size_t i = 0; i < rows.size(); ++i) {
        boosters[i]->uniqueID = rows[i].uid;
        boosters[i]->data = rows[i].data;
    }
    Read(sheet, rows.size());
    return true;
}

// Treats mistakes in two ways. An unknown Type or Reward makes the method return false, with the
// old quests kept; an unknown ride is only reported, and the quest is stored with the rest.
bool GoogleDataSync::ParseQuests(const Sheet& sheet) {
    std::vector<QuestData> quests;
    bool ok = true;
    for (const Block& block : GetBlocks(sheet.rows, "Group")) {
        for (const Row& row : block) {
            QuestData quest;
            quest.uniqueID = row.ParseString("UniqueID");
            quest.displayName = row.ParseString("Name");
            quest.description = row.ParseString("Description");
            QuestData::Data& data = quest.data;
            data.Group = block.ParseString("Group");
            data.Difficulty = row.ParseInt("Difficulty", 0);
            data.StartExp = row.ParseFloat("StartExp", 0);
            data.EndExp = row.ParseFloat("EndExp", 0);
            ok = Enum(sheet, row, "Type", data.Type) && ok;
            data.Parameter1 = row.ParseString("Parameter1");
            data.Parameter2 = row.ParseString("Parameter2");
            ok = Enum(sheet, row, "Reward", data.Reward) && ok;
            data.Reward_Qty = row.ParseInt("Reward_Qty", 0);
            // A filled Parameter2 is taken as a ride's identifier whatever the quest's type is.
            // Parameter1 is stored unchecked.
            if (!data.Parameter2.empty() && database->GetStructuresData(data.Parameter2) == nullptr)
                Report(sheet, &row, "Parameter2", "no ride is " + data.Parameter2);
            quests.push_back(std::move(quest));
        }
    }
    if (!ok) return false;
    database->data.questData = std::move(quests);
    Read(sheet, database->data.questData.size());
    return true;
}

bool GoogleDataSync::ParseQuestSequence(const Sheet& sheet) {
    std::vector<int> sequence;
    for (const Block& block : GetBlocks(sheet.rows, "QuestSequence"))
        for (const Row& row : block) sequence.push_back(row.ParseInt("QuestSequence", 0));
    // An empty sheet keeps the sequence the game has.
    if (!sequence.empty()) database->data.questSequence.difficultSeq = std::move(sequence);
    // Counts the sequence now in force, so an empty sheet announces the length of the one that was
    // kept.
    Read(sheet, database->data.questSequence.difficultSeq.size());
    return true;
}

// Matches rows to the game's skins by identifier, not by position as the boosters are. Skins that
// no row names keep their data, and no skin is created here.
bool GoogleDataSync::ParseSkins(const Sheet& sheet) {
    struct Read_ {
        std::string uid;
        std::string name;
        std::string description;
        StructuresSkinsData::Data data;
    };
    std::vector<Read_> rows;
    bool ok = true;
    for (const Block& block : GetBlocks(sheet.rows, "UID")) {
        for (const Row& row : block) {
            Read_ skin;
            skin.uid = block.ParseString("UID");
            skin.name = row.ParseString("Skin_Name");
            skin.description = row.ParseString("Description");
            skin.data.Target_Structure = row.ParseString("Target_Structure");
            // An unknown effect type ends the method after the loop, before a single skin has been
            // changed.
            ok = Enum(sheet, row, "Effect_Type", skin.data.Effect_Type) && ok;
            skin.data.Effect_Qty = row.ParseFloat("Effect_Qty", 0);
            skin.data.Effect_Multiplier = row.ParseFloat("Effect_Multiplier", 0);
            skin.data.Unlock_At_Lv = row.ParseInt("Unlock_At_Lv", 0);
            skin.data.Price = row.ParseFloat("Price", 0);
            // An empty target is looked up as well, unlike an empty Parameter2 of a quest.
            if (database->GetStructuresData(skin.data.Target_Structure) == nullptr)
                Report(sheet, &row, "Target_Structure", "no ride is \"" + skin.data.Target_Structure + "\"");
            rows.push_back(std::move(skin));
        }
    }
    if (!ok) return false;
    size_t matched = 0;
    for (auto& skin : database->data.structuresSkinsDatas) {
        for (const Read_& row : rows) {
            if (row.uid != skin->uniqueID) continue;
            skin->displayName = row.name;
            skin->description = row.description;
            skin->data = row.data;
            ++matched;
            // The first row with the skin's identifier wins; later ones with the same identifier
            // are not used.
            break;
        }
    }
    // Counts the skins that were filled, which can differ from the number of rows.
    Read(sheet, matched);
    return true;
}

// Builds the whole list of shop offers and replaces the old one only when each enum cell was
// understood. Unknown boosters and rides are reported but do not hold the list back.
bool GoogleDataSync::ParseIAP(const Sheet& sheet) {
    std::vector<IAPContentData> offers;
    bool ok = true;
    for (const Block& block : GetBlocks(sheet.rows, "UID")) {
        for (const Row& row : block) {
            IAPContentData offer;
            offer.Use = row.ParseBool("Use");
            // Read from the row itself, although the blocks are formed on this column.
            offer.UID = row.ParseString("UID");
            offer.LinkStructures = row.ParseString("LinkStructures");
            offer.ParkLvReq = row.ParseInt("ParkLvReq", 0);
            offer.Name = row.ParseString("Name");
            offer.Description = row.ParseString("Description");
            offer.DescriptionShort1 = row.ParseString("DescriptionShort1");
            offer.DescriptionShort2 = row.ParseString("DescriptionShort2");
            offer.DescriptionShort3 = row.ParseString("DescriptionShort3");
            ok = Enum(sheet, row, "StoreType", offer.StoreType) && ok;
            // Only a BundlePack offer has its BundleType cell read. Any other store type gets
            // Popular and may leave the cell empty or hold any text.
            offer.BundleType = IAPContentRewardData::BundleType::Popular;
            if (offer.StoreType == IAPContentRewardData::StoreType::BundlePack)
                ok = Enum(sheet, row, "BundleType", offer.BundleType) && ok;
            ok = Enum(sheet, row, "PurchaseType", offer.PurchaseType) && ok;
            offer.PurchaseCost = row.ParseString("PurchaseCost");
            offer.DiscountPerc = row.ParseFloat("DiscountPerc", 0);
            offer.Sku = row.ParseString("Sku");
            offer.IsConsumable = row.ParseBool("IsConsumable");
            offer.ShowTimer = row.ParseFloat("ShowTimer", 0);
            offer.Rarity = row.ParseInt("Rarity", 0);
            offer.IsHot = row.ParseBool("IsHot");
            offer.CoinReward = row.ParseFloat("CoinReward", 0);
            offer.GemReward = row.ParseFloat("GemReward", 0);
            offer.HeartReward = row.ParseFloat("HeartReward", 0);
            offer.ChestReward = row.ParseFloat("ChestReward", 0);
            offer.BoosterReward = row.ParseString("BoosterReward");
            offer.StructureReward = row.ParseString("StructureReward");
            offer.CoinDescription = row.ParseString("CoinDescription");
            offer.GemDescription = row.ParseString("GemDescription");
            offer.HeartDescription = row.ParseString("HeartDescription");
            offer.ChestDescription = row.ParseString("ChestDescription");
            offer.BoosterDescription = row.ParseString("BoosterDescription");
            offer.StructureDescription = row.ParseString("StructureDescription");
            // An offer without a booster leaves this cell empty, so only a filled one is looked
            // up.
            if (!offer.BoosterReward.empty() &&
                database->data.boosterData.GetData(offer.BoosterReward) == nullptr)
                Report(sheet, &row, "BoosterReward", "no booster is " + offer.BoosterReward);
            // Both columns hold ride identifiers and get the same check. The loop variable names
            // the column in the problem, so the report points at the right cell.
            for (const char* column : {"StructureReward", "LinkStructures"}) {
                const std::string uid = row.ParseString(column);
                if (!uid.empty() && database->GetStructuresData(uid) == nullptr)
                    Report(sheet, &row, column, "no ride is " + uid);
            }
            offers.push_back(std::move(offer));
        }
    }
    if (!ok) return false;
    database->data.iapData.iapContents = std::move(offers);
    Read(sheet, database->data.iapData.iapContents.size());
    return true;
}

// Replaces the unlock list as a whole, and only when each feature name is known.
bool GoogleDataSync::ParseEXPUnlocks(const Sheet& sheet) {
    std::vector<EXPUnlocksContentData> unlocks;
    bool ok = true;
    for (const Block& block : GetBlocks(sheet.rows, "UnlockFeature")) {
        for (const Row& row : block) {
            EXPUnlocksContentData unlock;
            // The name comes from the block, not from the row, so rows of one block unlock the
            // same feature. An unknown name is therefore reported once for each of the block's
            // rows.
            ok = Enum(sheet, block, "UnlockFeature", unlock.UnlockFeature) && ok;
            unlock.EXP_requirement = row.ParseFloat("EXP_requirement", 0);
            unlock.Description = row.ParseString("Description");
            unlocks.push_back(std::move(unlock));
        }
    }
    // Returning here leaves the unlocks the database had and makes Parse stop.
    if (!ok) return false;
    database->data.expUnlocksData.data = std::move(unlocks);
    Read(sheet, database->data.expUnlocksData.data.size());
    return true;
}

#pragma once
// The design database and the tuning switches, loaded from the data files:
//     <folder>/gamedata.json                 the fields of GameData::Data
//     <folder>/database/<field>.json         one file per field of Database::Data
// Loading is strict: a missing file, a text that is not JSON or a value that does not fit
// the records stops the load with one message naming the file, the JSON path and the
// problem, e.g.
//     structuresDatas.json: /3/levels/12/capacity: expected an integer, found a string
// and nothing of the failed load is kept: the data loaded before stays as it was.
//
// The loaded data lives until the next Load, Install or Unload; those replace it, so
// pointers into the old data are only to be held by objects that go with it (the game scene).

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Database;
struct GameData;

class DesignData {
public:
    // A set of data files by their name relative to the design folder
    // ("gamedata.json", "database/structuresDatas.json", ...).
    using Texts = std::map<std::string, std::string>;

    static constexpr const char* kDefaultFolder = "assets/design";

    // Every file of the set, in load order: gamedata.json, then database/<field>.json in the
    // order of Database::Data.
    static const std::vector<std::string>& FileNames();

    // Loads the folder and makes it the live data. False with *error (or a log line when no
    // error string is given) and the live data untouched on any problem.
    static bool Load(const std::string& folder = kDefaultFolder, std::string* error = nullptr);
    // The same from texts in memory (tests, tools). Every file must be present; a name that
    // is no data file is an error too.
    static bool LoadFromTexts(const Texts& files, std::string* error = nullptr);
    // Loads the folder into scratch records and throws them away: the live data stays.
    static bool Validate(const std::string& folder, std::string* error);

    // Writes the live data to the folder in the form Load reads (created when missing; each
    // file replaced whole). False with *error when nothing is loaded, a value has no form in
    // the files, or a file cannot be written.
    static bool Write(const std::string& folder, std::string* error);
    // The live data's files as texts.
    static bool WriteToTexts(Texts& files, std::string* error);

    // The parts under the above, for records the caller owns. Read into fresh records: a
    // field a file leaves out keeps the value it had, and a failed read leaves them partly
    // filled.
    static bool Read(const Texts& files, Database& database, GameData& gameData, std::string* error);
    static bool ToTexts(const Database& database, const GameData& gameData, Texts& files, std::string* error);

    // Makes records built in code the live data (tests of the game's features).
    static void Install(std::unique_ptr<Database> database, std::unique_ptr<GameData> gameData);
    // Drops the live data; until the next load the accessors give empty records.
    static void Unload();
    static bool IsLoaded();

    // The live data; empty records (every table empty, every switch zero) when nothing is loaded.
    static Database& database();
    static GameData& gameData();
};

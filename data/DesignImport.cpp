/*
 * Turns worksheets into the texts of the data files, and swaps such texts into a folder. Run
 * fetches the source and hands its worksheets to FromWorksheets, which fills fresh local records
 * through DesignWorkbook, writes them as texts and reads those texts back before giving them out.
 * WriteFolder is a separate step for the caller, so an import by itself changes nothing on disk.
 * The import side lists its failures in Result::problems, the writing side in an error string.
 */
#include "data/DesignImport.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "data/Database.h"
#include "data/DesignBaseSync.h"
#include "data/GameData.h"
#include "data/GameVersionData.h"
#include "engine/AtomicFile.h"
#include "engine/Culture.h"
#include "engine/Record.h"

namespace {

namespace fs = std::filesystem;

// Spreadsheet files store numbers in one form whatever the machine's culture is.
class InvariantCulture {
public:
    // The member is set before the body runs, so previous_ is the culture that was in force before
    // the switch.
    InvariantCulture() : previous_(engine::Culture::Current()) {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
    }
    // Also runs when the parse fails and returns early, so the machine's culture comes back on
    // each path.
    ~InvariantCulture() { engine::Culture::SetCurrent(previous_); }
    InvariantCulture(const InvariantCulture&) = delete;
    InvariantCulture& operator=(const InvariantCulture&) = delete;

private:
    // A reference, not a copy: the culture object must outlive this guard.
    const engine::Culture& previous_;
};

// The base records first, so that the import finds every ride, skin and booster it fills.
class DesignWorkbook : public Worksheet {
public:
    DesignWorkbook(Database& database, GameData& gameData, GameVersionData& version,
                   const DesignImport::Progress& progress)
        : database_(database), gameData_(gameData), version_(version) {
        // The sync keeps plain pointers, so the records must outlive the workbook.
        sync.database = &database;
        sync.gameData = &gameData;
        sync.onWorksheetRead = progress;
    }

    // The base problems go to a list of their own because sync.Parse clears the sync's problems
    // when it starts.
    void Parse(SheetMap& sheets) override {
        DesignBaseSync::Parse(sheets, database_, gameData_, version_, baseProblems);
        sync.Parse(sheets);
    }

    GoogleDataSync sync;
    std::vector<GoogleDataSync::Problem> baseProblems;

private:
    Database& database_;
    GameData& gameData_;
    GameVersionData& version_;
};

// Returns false so that a caller can fail and leave in one statement; a null error just drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

}  // namespace

bool DesignImport::Run(platform::SpreadsheetSource& source, Result& result, const Progress& progress) {
    result = {};
    platform::SpreadsheetFetch fetch = source.Fetch();
    if (!fetch.ok()) {
        // With no worksheet, row or column, Problem::Text gives the message alone.
        result.problems.push_back({"", 0, "", fetch.error});
        return false;
    }
    return FromWorksheets(fetch.worksheets, result, progress);
}

bool DesignImport::FromWorksheets(const std::vector<platform::SpreadsheetWorksheet>& worksheets,
                                  Result& result, const Progress& progress) {
    result = {};
    Database database;
    GameData gameData;
    GameVersionData version;
    DesignWorkbook workbook(database, gameData, version, progress);
    std::string error;
    {
        // The inner scope limits the invariant culture to the parse.
        InvariantCulture invariant;
        if (!workbook.ParseWorksheets(worksheets, error)) {
            result.problems.push_back({"", 0, "", error});
            return false;
        }
    }
    result.problems = workbook.baseProblems;
    result.problems.insert(result.problems.end(), workbook.sync.problems().begin(),
                           workbook.sync.problems().end());
    // One problem is enough to give no files, even one that let the parse run to its end.
    if (!result.problems.empty()) return false;

    // What the game would load: written, then read back strictly into scratch records.
    DesignData::Texts files;
    if (!DesignData::ToTexts(database, gameData, files, &error)) {
        result.problems.push_back({"", 0, "", error});
        return false;
    }
    nlohmann::ordered_json json;
    std::string text;
    if (!engine::RecordJson::WriteStrict(version, json, &error) ||
        !engine::RecordJson::DumpPretty(json, text, &error)) {
        result.problems.push_back({"GameVersion", 0, "", error});
        return false;
    }
    Database check;
    GameData checkGameData;
    // Runs before the version text joins the map, so it reads back just the texts that ToTexts
    // made.
    if (!DesignData::Read(files, check, checkGameData, &error)) {
        result.problems.push_back({"", 0, "", "the data would not load: " + error});
        return false;
    }
    files[GameVersionData::kFileName] = std::move(text);
    result.files = std::move(files);
    return true;
}

bool DesignImport::WriteFolder(const DesignData::Texts& files, const std::string& folder,
                               std::string* error) {
    std::error_code ec;
    const fs::path root(folder);
    // The process id keeps two processes that import into one folder out of each other's working
    // folders.
    const std::string tag = std::to_string(::getpid());
    // Both working folders lie under root because a rename cannot move a file from one file system
    // to another.
    const fs::path staging = root / (".import-new-" + tag);
    const fs::path aside = root / (".import-old-" + tag);
    // Uses its own error code: the caller still needs the message in ec after cleaning up.
    auto cleanUp = [&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::remove_all(aside, ignored);
    };
    fs::create_directories(root, ec);
    if (ec) return Fail(error, fmt::format("{}: cannot create the folder: {}", folder, ec.message()));
    cleanUp();
    for (const auto& [name, text] : files) {
        const fs::path path = staging / name;
        fs::create_directories(path.parent_path(), ec);
        std::string reason;
        // A failed folder skips the write and leaves reason empty, hence the choice between the
        // two messages below.
        if (ec || !engine::AtomicFile::Write(path.string(), text, &reason)) {
            cleanUp();
            return Fail(error, fmt::format("{}: {}", name, ec ? ec.message() : reason));
        }
    }
    // Every new file is on disk: swap them in, keeping the old ones until all are in place.
    std::vector<std::string> setAside;
    std::vector<std::string> placed;
    // New files go first, then the old ones return. A file set aside whose replacement never
    // arrived is in setAside only, and is put back too.
    auto rollBack = [&] {
        std::error_code ignored;
        for (const std::string& name : placed) fs::remove(root / name, ignored);
        for (const std::string& name : setAside) fs::rename(aside / name, root / name, ignored);
        cleanUp();
    };
    for (const auto& [name, text] : files) {
        const fs::path target = root / name;
        std::error_code probe;
        // Looks at a link itself, so a link to nothing counts as present and is set aside like a
        // file.
        const bool present = fs::exists(fs::symlink_status(target, probe));
        fs::create_directories(target.parent_path(), ec);
        if (!ec && present) {
            fs::create_directories((aside / name).parent_path(), ec);
            if (!ec) fs::rename(target, aside / name, ec);
            // Noted only after the rename worked, so rollBack moves back just what really lies in
            // the aside folder.
            if (!ec) setAside.push_back(name);
        }
        if (!ec) fs::rename(staging / name, target, ec);
        if (ec) {
            const std::string reason = ec.message();
            rollBack();
            return Fail(error,
                        fmt::format("{}: cannot put the new file in place: {}", target.string(), reason));
        }
        placed.push_back(name);
    }
    cleanUp();
    return true;
}

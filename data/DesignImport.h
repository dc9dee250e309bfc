#pragma once
// The design spreadsheet into the design data files: the worksheets are read into fresh
// records (DesignBaseSync, then GoogleDataSync), checked the way the game loads them, and
// turned into the texts of gamedata.json, gameversion.json and database/*.json. Nothing
// is kept from any data already loaded: the spreadsheet is the whole source.

#include <functional>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GoogleDataSync.h"

class DesignImport {
public:
    struct Result {
        std::vector<GoogleDataSync::Problem> problems;  // every problem found, in sheet order
        DesignData::Texts files;                        // every data file, when there was none
    };
    using Progress = std::function<void(const std::string& worksheet, size_t rows)>;

    // Reads the source and imports it. True when the import had no problem at all.
    static bool Run(platform::SpreadsheetSource& source, Result& result, const Progress& progress = {});
    // The same from worksheets already read.
    static bool FromWorksheets(const std::vector<platform::SpreadsheetWorksheet>& worksheets, Result& result,
                               const Progress& progress = {});

    // Replaces the data files under `folder` by `files`, all of them or none: they are written
    // to a folder beside them first and then renamed into place, and a failed rename puts the
    // old files back. Other files of the folder are left alone.
    static bool WriteFolder(const DesignData::Texts& files, const std::string& folder, std::string* error);
};

#pragma once
// The developer panel's re-import of the design spreadsheet: the same import as
// `isleopolis-tools import`, into the data folder the game loaded. The files are written whole
// or not at all; the running game keeps the data it loaded (its objects point into it), so the
// new data shows after a restart.

#include <cstddef>
#include <string>
#include <vector>

#include "data/GoogleDataSync.h"

namespace platform {
class SpreadsheetSource;
}
class DebugPanel;

class DesignSheetReimport {
public:
    struct Outcome {
        bool written = false;
        size_t files = 0;
        std::vector<GoogleDataSync::Problem> problems;  // in sheet order; empty when written
        std::string status;                             // the line the panel shows
    };

    // Where the import reads: the feed of the settings when they name a spreadsheet, else the
    // design spreadsheet file in the data folder.
    static std::string SourceFor(const std::string& dataFolder);
    // Imports the source and, with no problem at all, replaces the data files of the folder.
    static Outcome Run(platform::SpreadsheetSource& source, const std::string& dataFolder);
    // The same from SourceFor(dataFolder).
    static Outcome Run(const std::string& dataFolder);
    // Makes the panel's re-import button run the import into the folder and show its outcome
    // (development builds only: elsewhere the button keeps saying no importer is set up).
    static void Attach(DebugPanel& panel, const std::string& dataFolder);

    static constexpr const char* kDesignFile = "design.fods";
    static constexpr const char* kRestartHint = "restart the game to see the new data";
};

#pragma once
// Fetches a design spreadsheet and hands its worksheets to a Worksheet to parse. A fetch
// that fails, finds no worksheets or cannot be parsed is logged and leaves the worksheet's
// records as they were.

#include <string>

class Worksheet;
namespace platform {
class SpreadsheetSource;
}

class API {
public:
    struct SyncResult {
        bool ok = false;
        std::string error;  // empty when ok
    };

    static constexpr const char* kNotPublishedMessage =
        "Please check if spreadsheet is published to web and its ID is OK";

    static SyncResult Sync(Worksheet& worksheet, platform::SpreadsheetSource& source);
};

/*
 * Runs one sync as a chain of checks, fetch, worksheets present, parse, where the first failure
 * sets the error and falls through to a single log line.
 */
#include "data/API.h"

#include "data/Worksheet.h"
#include "engine/Debug.h"
#include "platform/SpreadsheetSource.h"

API::SyncResult API::Sync(Worksheet& worksheet, platform::SpreadsheetSource& source) {
    SyncResult result;
    platform::SpreadsheetFetch fetch = source.Fetch();
    if (!fetch.ok()) {
        result.error = fetch.error;
    } else if (fetch.worksheets.empty()) {
        result.error = kNotPublishedMessage;
    } else if (!worksheet.ParseWorksheets(fetch.worksheets, result.error)) {
        // A parser can fail without a reason, yet error is meant to be empty only when ok.
        if (result.error.empty()) result.error = "the worksheets could not be parsed";
    } else {
        result.ok = true;
        return result;
    }
    engine::Debug::LogError("Spreadsheet sync failed (" + source.Describe() + "): " + result.error);
    return result;
}

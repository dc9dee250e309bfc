/*
 * Turns the text a designer gives into a source without reading anything yet: web addresses are
 * tried first, then file paths, and what remains is a spreadsheet id.
 */
#include "platform/SpreadsheetSources.h"

#include "platform/SpreadsheetFeed.h"
#include "platform/SpreadsheetFile.h"

#include <filesystem>
#include <optional>

namespace platform {

std::unique_ptr<SpreadsheetSource> SpreadsheetSources::Open(std::string_view where, std::string& error) {
    SpreadsheetFeed::Settings settings = SpreadsheetFeed::Settings::FromEnvironment();
    if (where.substr(0, 8) == "https://" || where.substr(0, 7) == "http://") {
        std::optional<SpreadsheetFeed::Settings> fromUrl = SpreadsheetFeed::Settings::FromUrl(where);
        if (!fromUrl) {
            error = std::string(where) + ": not a worksheet feed address (https://HOST" +
                    std::string(SpreadsheetFeed::kFeedPath) + ")";
            return nullptr;
        }
        // FromUrl fills in just the host and id, so the CA file still comes from the environment.
        fromUrl->caFile = settings.caFile;
        return std::make_unique<SpreadsheetFeed>(*fromUrl);
    }
    // A valid id has no slash or dot, so "notes.txt" becomes a file, whose Fetch then reports the
    // format.
    if (!where.empty() &&
        (SpreadsheetFile::Reads(std::filesystem::path(where)) || where.find('/') != std::string_view::npos ||
         where.find('.') != std::string_view::npos))
        return std::make_unique<SpreadsheetFile>(std::filesystem::path(where));
    if (!where.empty()) settings.spreadsheetId = std::string(where);
    return std::make_unique<SpreadsheetFeed>(settings);
}

}  // namespace platform

#pragma once
// The published spreadsheet's worksheet feed over HTTPS as a source of worksheets: the
// worksheet feed at https://HOST/feeds/worksheets/ID/public/full, then each worksheet's cell
// feed. Certificates are always checked; the host and the spreadsheet's id are settings.

#include <optional>
#include <string>
#include <string_view>

#include "platform/SpreadsheetSource.h"

namespace platform {

class SpreadsheetFeed final : public SpreadsheetSource {
public:
    static constexpr const char* kUserAgent = "GameDesignData";
    static constexpr std::string_view kFeedPath = "/feeds/worksheets/{0}/public/full";
    // A response larger than this is refused; a design spreadsheet's pages are far smaller.
    static constexpr size_t kMaxBodyBytes = 32u << 20;
    static constexpr int kMaxPages = 1'000;
    static constexpr size_t kMaxCells = 1'000'000;

    struct Settings {
        std::string host;           // "sheets.example.org" or "127.0.0.1:8443"
        std::string spreadsheetId;  // letters, digits, "-" and "_"
        std::string caFile;         // a CA bundle to trust instead of the system's (tests)
        long connectTimeoutSeconds = 10;
        long timeoutSeconds = 60;  // per page

        // ISLEOPOLIS_SHEETS_HOST, ISLEOPOLIS_SHEETS_ID and ISLEOPOLIS_SHEETS_CA_FILE.
        static Settings FromEnvironment();
        // Takes a whole worksheet feed address (https://HOST/feeds/worksheets/ID/public/full)
        // into host and id; none for anything else.
        static std::optional<Settings> FromUrl(std::string_view url);
    };

    explicit SpreadsheetFeed(Settings settings) : settings_(std::move(settings)) {}

    SpreadsheetFetch Fetch() override;
    std::string Describe() const override { return WorksheetFeedUrl(); }

    // The worksheet feed's address from the settings.
    std::string WorksheetFeedUrl() const;
    // Why the settings cannot make a safe address, or empty when they can.
    std::string CheckSettings() const;

private:
    Settings settings_;
};

}  // namespace platform

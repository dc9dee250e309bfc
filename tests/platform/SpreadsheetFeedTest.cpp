/*
 * Reads a worksheet feed over HTTPS from a local server and compares it with the same spreadsheet
 * read from a file. The fixture owns the server, Settings() points a feed at it, and a fault set
 * on the server decides how the following requests go wrong. A failed read carries its cause as
 * text and no worksheets, so the tests search that text for the telling part. The remaining tests
 * need no server: they cover which hosts, ids and addresses are accepted, how damaged pages are
 * reported, and which source a given name opens.
 */
#include "platform/SpreadsheetFeed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/SpreadsheetFile.h"
#include "platform/SpreadsheetSources.h"
#include "platform/WorksheetFeedXml.h"
#include "tests/platform/FeedServer.h"
#include "tests/platform/SheetFixture.h"

namespace {

using isle_test::FeedServer;
using isle_test::SheetFixtures;

// The process id keeps test processes that run side by side out of each other's folder. Within one
// process the path is the same each time, so the destructor removes what the constructor had
// filled.
std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / ("isle-feed-" + std::to_string(::getpid()));
}

// Each test gets a server of its own, so the request count starts at zero and no fault is carried
// over.
class SpreadsheetFeedTest : public testing::Test {
protected:
    SpreadsheetFeedTest() : server_(SheetFixtures() / "feed", Scratch()) {}
    // The server has loaded its certificate; the files are not needed any more.
    ~SpreadsheetFeedTest() override { std::filesystem::remove_all(Scratch()); }

    // Settings that reach the local server. caFile is what makes its certificate acceptable;
    // without it the connection is refused, as CertificatesAreChecked shows.
    platform::SpreadsheetFeed::Settings Settings() const {
        platform::SpreadsheetFeed::Settings settings;
        settings.host = server_.Host();
        settings.spreadsheetId = FeedServer::kSpreadsheetId;
        settings.caFile = server_.CaFile();
        // Short, because the "timeout" case really waits until the client gives up.
        settings.timeoutSeconds = 1;
        return settings;
    }

    FeedServer server_;
};

// The feed of the fixture reads to the same worksheets as its file, over a certificate
// the client checks, as the application the feed expects; pages that point at a next page
// are followed.
TEST_F(SpreadsheetFeedTest, ReadsTheSameWorksheetsAsTheFile) {
    // The expectation comes from the file reader, whose own values are checked in
    // SpreadsheetFileTest, so the two sources are held against each other without listing the
    // cells again.
    platform::SpreadsheetFile file(SheetFixtures() / "sheet.xlsx");
    const platform::SpreadsheetFetch expected = file.Fetch();
    ASSERT_TRUE(expected.ok()) << expected.error;

    platform::SpreadsheetFeed feed(Settings());
    EXPECT_EQ(feed.Describe(), "https://" + server_.Host() + "/feeds/worksheets/" +
                                   FeedServer::kSpreadsheetId + "/public/full");
    const platform::SpreadsheetFetch fetch = feed.Fetch();
    ASSERT_TRUE(fetch.ok()) << fetch.error;
    // Compared as snapshots, since the feed writes "TRUE" where the file has "true".
    EXPECT_EQ(isle_test::Snapshot(fetch), isle_test::Snapshot(expected));
    // Has to be checked before the second fetch below, which adds requests of its own.
    EXPECT_EQ(server_.Requests(), 7);  // the worksheet feed, four cell feeds, two further pages
    EXPECT_EQ(server_.LastUserAgent(), "GameDesignData");

    // The whole address works as well as host and id.
    auto fromUrl = platform::SpreadsheetFeed::Settings::FromUrl(feed.Describe());
    ASSERT_TRUE(fromUrl.has_value());
    fromUrl->caFile = server_.CaFile();
    EXPECT_EQ(isle_test::Snapshot(platform::SpreadsheetFeed(*fromUrl).Fetch()),
              isle_test::Snapshot(expected));
}

TEST_F(SpreadsheetFeedTest, FailuresNameTheirCauseAndGiveNoWorksheets) {
    const struct {
        const char* name;
        FeedServer::Fault fault;
        const char* where;  // which requests fail ("" every one)
        const char* cause;
    } cases[] = {
        {"not found", FeedServer::Fault::notFound, "", "not found (HTTP 404)"},
        {"a cell feed not found", FeedServer::Fault::notFound, "/od2/",
         "od2/public/full: not found (HTTP 404)"},
        {"timeout", FeedServer::Fault::slow, "", "timed out"},
        {"truncated worksheet feed", FeedServer::Fault::truncated, "/worksheets/", "cut short"},
        {"truncated cell feed", FeedServer::Fault::truncated, "/od4/", "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fault of the round before. The second argument picks requests by a part of
        // their path: "/od2/" spoils one cell feed and lets the worksheet feed through, so the
        // failure comes in the middle of the read.
        server_.SetFault(c.fault, c.where);
        const platform::SpreadsheetFetch fetch = platform::SpreadsheetFeed(Settings()).Fetch();
        EXPECT_FALSE(fetch.ok());
        EXPECT_NE(fetch.error.find(c.cause), std::string::npos) << fetch.error;
        // Nothing is handed over even when other worksheets could be read; a caller never gets
        // part of a spreadsheet.
        EXPECT_TRUE(fetch.worksheets.empty());
    }
}

TEST_F(SpreadsheetFeedTest, CertificatesAreChecked) {
    platform::SpreadsheetFeed::Settings settings = Settings();
    settings.caFile.clear();  // the system's authorities never signed the test's certificate
    const platform::SpreadsheetFetch fetch = platform::SpreadsheetFeed(settings).Fetch();
    EXPECT_FALSE(fetch.ok());
    EXPECT_NE(fetch.error.find("certificate"), std::string::npos) << fetch.error;
    // The client gives up while the secure connection is being set up, so the server never sees a
    // request.
    EXPECT_EQ(server_.Requests(), 0);
}

TEST_F(SpreadsheetFeedTest, AnUnpublishedSheetGivesAnEmptyFeed) {
    server_.SetFault(FeedServer::Fault::empty);
    const platform::SpreadsheetFetch fetch = platform::SpreadsheetFeed(Settings()).Fetch();
    // An empty feed is a successful read. A caller that needs data has to look at the worksheets
    // as well as at ok().
    EXPECT_TRUE(fetch.ok()) << fetch.error;
    EXPECT_TRUE(fetch.worksheets.empty());
}

// The host and id end up in an address: anything that could change which server or path is
// asked is refused before a request is made.
TEST(SpreadsheetFeedSettingsTest, OnlySafeHostsAndIdsMakeAnAddress) {
    const struct {
        const char* host;
        const char* id;
        const char* problem;  // "" when the settings are good
    } cases[] = {
        {"sheets.example.org", "1AbC-d_E", ""},
        {"127.0.0.1:8443", "x", ""},
        {"", "x", "no feed host"},
        {"sheets.example.org", "", "no spreadsheet id"},
        {"evil.org/a?b", "x", "not a host name"},
        {"user@evil.org", "x", "not a host name"},
        {"host:99999x", "x", "not a host name"},
        {"sheets.example.org", "../../admin", "characters an id never has"},
        {"sheets.example.org", "id?alt=json", "characters an id never has"},
        {"sheets.example.org", "id/../x", "characters an id never has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.id);
        platform::SpreadsheetFeed::Settings settings;
        settings.host = c.host;
        settings.spreadsheetId = c.id;
        platform::SpreadsheetFeed feed(settings);
        const std::string problem = feed.CheckSettings();
        // Good settings need their own branch: searching for an empty text succeeds in any string,
        // so the check below would pass even if a problem were reported.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            // Fetch checks the settings itself and reports the same problem, so a caller who
            // skipped CheckSettings is told as well. Good settings are not fetched here, because
            // that would go out to the network.
            const platform::SpreadsheetFetch fetch = feed.Fetch();
            EXPECT_EQ(fetch.error, problem);
        }
    }
}

TEST(SpreadsheetFeedSettingsTest, WholeAddresses) {
    const auto good = platform::SpreadsheetFeed::Settings::FromUrl(
        "https://sheets.example.org/feeds/worksheets/1AbC-d_E/public/full");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->host, "sheets.example.org");
    EXPECT_EQ(good->spreadsheetId, "1AbC-d_E");
    // Each address misses the accepted form in one respect: plain http, an empty id, a cell feed,
    // a slash within the id, a query behind the path, a user name before the host, no path at all.
    for (const char* bad : {"http://sheets.example.org/feeds/worksheets/x/public/full",
                            "https://sheets.example.org/feeds/worksheets//public/full",
                            "https://sheets.example.org/feeds/cells/x/public/full",
                            "https://sheets.example.org/feeds/worksheets/a/b/public/full",
                            "https://sheets.example.org/feeds/worksheets/x/public/full?x=1",
                            "https://a@b/feeds/worksheets/x/public/full", "https://sheets.example.org"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(platform::SpreadsheetFeed::Settings::FromUrl(bad).has_value());
    }
}

TEST(WorksheetFeedXmlTest, DamagedPagesNameTheirCause) {
    // Declares the gs prefix, so that the cell entries below are well-formed XML and fail for
    // their numbers alone.
    const std::string head = R"(<feed xmlns="http://www.w3.org/2005/Atom" xmlns:gs="x">)";
    // cells tells which parser reads the page. Rows and columns count from 1, so row 0 is refused;
    // so are a column far beyond any sheet and "3x", which must not pass as 3. The cause names the
    // entry by its title, so the place can be found in the sheet.
    const struct {
        std::string xml;
        bool cells;
        const char* cause;
    } cases[] = {
        {"<feed><entry>", false, "not readable as XML"},
        {"<html/>", false, "no feed element"},
        {head + "<entry><title>Rides</title></entry></feed>", false, "\"Rides\" has no cell feed link"},
        {head + R"(<entry><title>A1</title><gs:cell row="0" col="1">x</gs:cell></entry></feed>)", true,
         "\"A1\" has no row and column numbers"},
        {head + R"(<entry><title>B2</title><gs:cell row="2" col="99999999">x</gs:cell></entry></feed>)", true,
         "\"B2\""},
        {head + R"(<entry><title>C3</title><gs:cell row="3x" col="3">x</gs:cell></entry></feed>)", true,
         "\"C3\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const std::string error = c.cells ? platform::WorksheetFeedXml::ParseCells(c.xml).error
                                          : platform::WorksheetFeedXml::ParseWorksheets(c.xml).error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

// What a designer names picks the source: a file, a whole feed address, or an id on the
// feed host of the settings; an address that is not a worksheet feed's is refused.
TEST(SpreadsheetSourcesTest, OpensWhatIsNamed) {
    // The bare id among the cases has no host of its own and takes this one. The last argument
    // overwrites a value that is already set, so the result does not depend on the machine's
    // environment.
    setenv("ISLEOPOLIS_SHEETS_HOST", "sheets.example.org", 1);
    const struct {
        const char* where;
        const char* describes;  // "" when refused
    } cases[] = {
        {"assets/design/design.xlsx", "assets/design/design.xlsx"},
        {"design.fods", "design.fods"},
        {"https://h.org/feeds/worksheets/abc/public/full", "https://h.org/feeds/worksheets/abc/public/full"},
        {"1AbC-d_E", "https://sheets.example.org/feeds/worksheets/1AbC-d_E/public/full"},
        {"https://h.org/feeds/worksheets/abc", ""},
        {"http://h.org/feeds/worksheets/abc/public/full", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::string error;
        // Opening only chooses the source; the test stops at Describe and never fetches, so the
        // made-up hosts are not contacted.
        const auto source = platform::SpreadsheetSources::Open(c.where, error);
        if (*c.describes == '\0') {
            EXPECT_EQ(source, nullptr);
            EXPECT_NE(error.find("not a worksheet feed address"), std::string::npos) << error;
        } else {
            ASSERT_NE(source, nullptr) << error;
            EXPECT_EQ(source->Describe(), c.describes);
        }
    }
    // The environment belongs to the whole process, so the variable is taken out again for the
    // tests that follow.
    unsetenv("ISLEOPOLIS_SHEETS_HOST");
}

}  // namespace

// The analytics outbox and its sender against a local HTTPS collector: what arrives and
// in which order, delivery after an outage or a kill, a collector that fails or hangs,
// the bound on the outbox, and the keys kept out of the log.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Subscription.h"
#include "platform/AnalyticsHub.h"
#include "platform/FunnelService.h"
#include "platform/OutboxFunnelService.h"
#include "platform/PurchaseAttributionService.h"
#include "platform/SocialService.h"
#include "platform/Uuid.h"
#include "tests/engine/TempFolder.h"
#include "tests/platform/LocalCollector.h"

using platform::AnalyticsHub;
using platform::AnalyticsSettings;
using test_support::LocalCollector;

namespace {

// Runs the hub against a local collector, with preferences, outbox and collector files in one
// temporary folder per test. Events enter through the platform services' `Current()` instances,
// which write to the outbox while a hub lives; the sender then posts them to the collector. A hub
// must therefore exist before the first event is sent. Making a second hub on the same folder
// stands for the next run of the game, which finds the rows and the install id the first one left.
// Tests that count arrivals stop the hub first, so that nothing more can come in.
class AnalyticsHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hub keeps its install id in the preferences, so they are opened before a test can
        // make one.
        engine::PlayerPrefs::Open(folder.str());
        collector = std::make_unique<LocalCollector>(folder.str());
    }
    void TearDown() override {
        collector.reset();
        engine::PlayerPrefs::Close();
    }

    // Reads the endpoint and certificate file from the running collector, so it works only between
    // `SetUp` and `TearDown`.
    AnalyticsSettings Settings() const {
        AnalyticsSettings s;
        s.endpoint = collector->endpoint();
        s.apiKey = "phc_test_project_key";
        s.caFile = collector->caFile();
        return s;
    }
    // Retries wait 20 to 80 ms, short enough for a test to see several failed attempts and the
    // recovery after them.
    static AnalyticsHub::Options Fast() {
        AnalyticsHub::Options o;
        o.sender.retryMinMs = 20;
        o.sender.retryMaxMs = 80;
        return o;
    }
    // Every call uses the same folder, so a later hub takes over whatever an earlier one left in
    // the outbox.
    std::unique_ptr<AnalyticsHub> Hub(AnalyticsHub::Options options = Fast()) {
        return std::make_unique<AnalyticsHub>(folder.str(), options, Settings());
    }

    // Frames pass (the hub is pumped) until `done`, for a bounded time.
    static bool Eventually(AnalyticsHub& hub, const std::function<bool()>& done) {
        // 4000 rounds with a 5 ms sleep give up after 20 seconds at the earliest. The condition is
        // checked right after each pump, so one that already holds costs no sleep.
        for (int i = 0; i < 4000; ++i) {
            hub.Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static void Funnel(const std::string& name, const std::string& value) {
        // `Current()` is looked up on each call, so the event goes to whichever hub is alive at
        // that moment.
        platform::FunnelService::Current().GetInstance("").SendEvent(name, value);
    }
    std::vector<std::string> Uuids() const {
        std::vector<std::string> ids;
        // Kept in order of arrival. An event without a uuid gives an empty string, so it shows up
        // as a mismatch in the comparison instead of throwing.
        for (const auto& e : collector->events()) ids.push_back(e.value("uuid", ""));
        return ids;
    }

    // Declared first and so destroyed last: the folder outlasts the collector that has its files
    // there.
    isle_test::TempFolder folder;
    std::unique_ptr<LocalCollector> collector;
    // Being a member, it captures from before `SetUp`, so lines logged by a hub's constructor are
    // seen too.
    engine::LogCapture log;
};

TEST_F(AnalyticsHubTest, EventsOfTheThreeServicesArriveInOrderInTheCaptureShape) {
    auto hub = Hub();
    Funnel("tutorial_funnel_01_Welcome", "3");
    platform::PurchaseAttributionService::Current().SendRichEvent(
        "af_purchase", {{"af_currency", "USD"}, {"af_revenue", "4.99"}});
    platform::SocialService::Current().LogAppEvent("enter_game", std::nullopt, {{"fb_success", "1"}});
    for (int i = 0; i < 30; ++i) Funnel("parklevel_funnel_" + std::to_string(i), std::to_string(i * 10));
    // One funnel, one attribution and one social event plus the 30 of the loop make 33.
    ASSERT_TRUE(collector->WaitForEvents(33));
    // The collector can have the events before the hub has handled its answer, so the count of
    // sent events is read only once the queue is empty.
    ASSERT_TRUE(Eventually(*hub, [&] { return hub->stats().queued == 0; }));
    EXPECT_EQ(hub->stats().sent, 33);

    auto events = collector->events();
    ASSERT_EQ(events.size(), 33u);
    EXPECT_EQ(events[0]["event"], "tutorial_funnel_01_Welcome");
    EXPECT_EQ(events[0]["properties"]["service"], "funnel");
    EXPECT_EQ(events[0]["properties"]["value"], "3");
    EXPECT_EQ(events[1]["properties"]["service"], "attribution");
    EXPECT_EQ(events[1]["properties"]["params"]["af_revenue"], "4.99");
    EXPECT_EQ(events[2]["properties"]["service"], "social");
    EXPECT_EQ(events[2]["properties"]["params"]["fb_success"], "1");
    // The first three places belong to one event of each service, so loop event 0 is expected at
    // index 3 and event 29 at index 32.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(events[3 + i]["event"], "parklevel_funnel_" + std::to_string(i));
    std::set<std::string> ids;
    for (const auto& e : events) {
        EXPECT_EQ(e["distinct_id"], hub->distinctId());
        EXPECT_FALSE(e["timestamp"].get<std::string>().empty());
        EXPECT_TRUE(platform::Uuid::IsV4(e["uuid"]));
        ids.insert(e["uuid"]);
    }
    // The set drops duplicates, so equal sizes mean that no two events share a uuid.
    EXPECT_EQ(ids.size(), events.size());
    for (const auto& key : collector->apiKeys()) EXPECT_EQ(key, "phc_test_project_key");
    EXPECT_TRUE(platform::Uuid::IsV4(hub->distinctId()));
}

TEST_F(AnalyticsHubTest, AnOutageDeliversEverythingExactlyOnceAfterwards) {
    collector->SetMode(LocalCollector::Mode::fail);
    auto hub = Hub();
    for (int i = 0; i < 5; ++i) Funnel("e" + std::to_string(i), "0");
    ASSERT_TRUE(collector->WaitForFailures(3));  // tried again, and again
    // Events made during the outage are kept with the others.
    for (int i = 5; i < 8; ++i) Funnel("e" + std::to_string(i), "0");
    // 5 made before the failures and 3 after them: a refused batch stays in the outbox in full.
    EXPECT_EQ(hub->stats().queued, 8);
    EXPECT_EQ(hub->stats().sent, 0);

    collector->SetMode(LocalCollector::Mode::accept);
    ASSERT_TRUE(Eventually(*hub, [&] { return hub->stats().queued == 0; }));
    hub->Stop();
    auto events = collector->events();
    // A batch delivered twice would give more than 8, a lost one fewer; the loop below then checks
    // the order.
    ASSERT_EQ(events.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(events[i]["event"], "e" + std::to_string(i));
    EXPECT_TRUE(log.AnyContains("Analytics: sending to 127.0.0.1:"));
    EXPECT_TRUE(log.AnyContains("failed (HTTP 500)"));
    EXPECT_TRUE(log.AnyContains("works again"));
}

TEST_F(AnalyticsHubTest, AKillBetweenTheOutboxAndTheSendLosesNothing) {
    std::vector<std::string> written;
    std::string installId;
    {
        AnalyticsHub::Options keepOnly = Fast();
        // Events are written to the outbox but nothing sends them, so what the second hub delivers
        // can only have come from the file.
        keepOnly.startSender = false;
        AnalyticsHub first(folder.str(), keepOnly, Settings());
        // Notes the uuids as the events are queued, to compare them with what arrives in the end.
        auto sub =
            first.onQueued.Subscribe([&](const platform::AnalyticsEvent& e) { written.push_back(e.uuid); });
        for (int i = 0; i < 4; ++i) Funnel("before_kill_" + std::to_string(i), "1");
        installId = first.distinctId();
    }  // gone without a send, as a killed process would be
    // Closing and opening again makes the next hub read the install id from disk, not from values
    // still in memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder.str());

    auto second = Hub();
    EXPECT_EQ(second->distinctId(), installId);  // the same install
    ASSERT_TRUE(Eventually(*second, [&] { return second->stats().queued == 0; }));
    second->Stop();
    // Same uuids, same order, each once: the uuid is fixed when the event is queued and survives
    // the restart.
    EXPECT_EQ(Uuids(), written);
}

TEST_F(AnalyticsHubTest, AHangingCollectorNeverHoldsUpTheFrameOrTheExit) {
    collector->SetMode(LocalCollector::Mode::hang);
    std::vector<std::string> written;
    auto hub = Hub();
    auto sub = hub->onQueued.Subscribe([&](const platform::AnalyticsEvent& e) { written.push_back(e.uuid); });
    Funnel("first", "1");
    // Waits until the collector holds the request with "first", so the two events below are
    // certain to be made during a send.
    ASSERT_TRUE(collector->WaitForHeld());
    // The sender is inside a send that the collector will not answer until released.
    // Everything the frame does goes on meanwhile: these calls return while it is held.
    Funnel("second", "2");
    Funnel("third", "3");
    hub->Pump();
    // "first" still counts, because a row leaves the outbox only after the collector has answered
    // for it.
    EXPECT_EQ(hub->stats().queued, 3);
    EXPECT_EQ(collector->held(), 1);
    // Exit abandons the transfer rather than waiting for the collector.
    hub->Stop();
    // Still held, so `Stop` returned without getting an answer.
    EXPECT_EQ(collector->held(), 1);
    // The collector takes the abandoned batch after all: sent, but never deleted, as
    // with a kill between the send and the delete.
    collector->Release();
    ASSERT_TRUE(collector->WaitForEvents(1));

    auto next = Hub();
    ASSERT_TRUE(Eventually(*next, [&] { return next->stats().queued == 0; }));
    next->Stop();
    // Everything once more from the outbox: the repeat carries the same uuid.
    std::vector<std::string> expected = {written[0]};
    // Gives four uuids: first, then first, second, third. The repeated one is what lets a receiver
    // recognise the duplicate.
    expected.insert(expected.end(), written.begin(), written.end());
    EXPECT_EQ(Uuids(), expected);
}

TEST_F(AnalyticsHubTest, PastTheBoundTheOldestGoAndOneLineCountsThem) {
    AnalyticsHub::Options keepOnly;
    keepOnly.startSender = false;
    AnalyticsHub hub(folder.str(), keepOnly, Settings());
    const int over = 10;
    // With a capacity of 50000 this makes 50010 events, e0 to e50009.
    const int total = static_cast<int>(platform::AnalyticsOutbox::kDefaultCapacity) + over;
    for (int i = 0; i < total; ++i) Funnel("e" + std::to_string(i), "0");
    hub.Pump();
    EXPECT_EQ(hub.stats().queued, platform::AnalyticsOutbox::kDefaultCapacity);
    EXPECT_EQ(hub.stats().dropped, over);
    int lines = 0;
    // Each matching line adds 1, so the check below fails if every dropped event got a line of its
    // own.
    for (const auto& line : log.lines()) lines += line.find("dropped the") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("Analytics: the outbox is full (50000 events); dropped the 10 oldest"));
    hub.Stop();

    // Reads the table directly, past the hub, to see which rows are really left in the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / platform::AnalyticsOutbox::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* oldest = nullptr;
    sqlite3_prepare_v2(db, "SELECT body FROM outbox ORDER BY id LIMIT 1", -1, &oldest, nullptr);
    ASSERT_EQ(sqlite3_step(oldest), SQLITE_ROW);
    // The column text belongs to the statement and is gone after `sqlite3_finalize`, so it is
    // parsed into a value of its own first.
    auto body = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(oldest, 0)));
    // e0 to e9 were dropped, which leaves e10 as the oldest.
    EXPECT_EQ(body["event"], "e" + std::to_string(over));
    sqlite3_finalize(oldest);
    sqlite3_close(db);
}

TEST_F(AnalyticsHubTest, KeysStayOutOfTheLogAndTheOutbox) {
    AnalyticsSettings s = Settings();
    // Every key and the password contain "SECRET", so one search finds a leak of any of them.
    s.apiKey = "phc_SECRET_collector_key";
    s.endpoint = "https://someone:SECRET_password@" + s.endpoint.substr(8);
    s.funnelDeployKey = "SECRETFUNNELDEPLOYKEY0123456789A";
    s.attributionDeveloperKey = "SECRETattributionKey22";
    // Failing first makes the hub log its error lines as well, where an address with its password
    // could slip in.
    collector->SetMode(LocalCollector::Mode::fail);
    auto hub = std::make_unique<AnalyticsHub>(folder.str(), Fast(), s);
    platform::FunnelService::Current().GetInstance(s.funnelDeployKey).SendEvent("e", "1");
    platform::PurchaseAttributionService::Current().SetDeveloperKey(s.attributionDeveloperKey);
    platform::PurchaseAttributionService::Current().Init(s.attributionDeveloperKey, "AppsFlyerObject");
    platform::PurchaseAttributionService::Current().SendRichEvent("af_purchase", {{"af_quantity", "1"}});
    ASSERT_TRUE(collector->WaitForFailures(2));
    collector->SetMode(LocalCollector::Mode::accept);
    ASSERT_TRUE(Eventually(*hub, [&] { return hub->stats().queued == 0; }));
    platform::FunnelService::Current().GetInstance(s.funnelDeployKey).SendEvent("kept", "1");
    hub->Stop();

    // The host does appear in the log, so the search below covers lines that were built from the
    // endpoint.
    ASSERT_TRUE(log.AnyContains("127.0.0.1"));
    // SQLite may still hold recent rows in the "-wal" file, so both files are searched.
    std::string outbox =
        isle_test::ReadBytes(folder / platform::AnalyticsOutbox::kFileName) +
        isle_test::ReadBytes(folder / (std::string(platform::AnalyticsOutbox::kFileName) + "-wal"));
    // Finding "kept" proves that event text is readable in these bytes; without that, the absence
    // of "SECRET" would mean nothing.
    ASSERT_NE(outbox.find("kept"), std::string::npos);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(outbox.find("SECRET"), std::string::npos);
}

TEST_F(AnalyticsHubTest, SettingsComeFromTheFileAndTheEnvironmentWins) {
    // Variables set on the machine running the test would win over the file and change the result.
    for (const char* name :
         {"ISLEOPOLIS_ANALYTICS_ENDPOINT", "ISLEOPOLIS_ANALYTICS_KEY", "ISLEOPOLIS_ANALYTICS_CA_FILE",
          "ISLEOPOLIS_FUNNEL_DEPLOY_KEY", "ISLEOPOLIS_SOCIAL_SHARE_LINK"})
        ::unsetenv(name);
    // The share link is a number on purpose: a value of the wrong type is reported and left empty,
    // while the other fields still load.
    isle_test::WriteBytes(folder / AnalyticsSettings::kFileName,
                          R"({"endpoint": "https://file.example/ingest", "api_key": "file-key",
                              "funnel_deploy_key": "FILEFUNNEL", "social_share_link": 7})");
    ::chmod((folder / AnalyticsSettings::kFileName).c_str(), 0644);
    ::setenv("ISLEOPOLIS_ANALYTICS_ENDPOINT", "https://env.example:8443/", 1);
    AnalyticsSettings s = AnalyticsSettings::Load(folder.str());
    ::unsetenv("ISLEOPOLIS_ANALYTICS_ENDPOINT");
    EXPECT_EQ(s.endpoint, "https://env.example:8443/");
    // The endpoint already ends in a slash, and the path is joined without doubling it.
    EXPECT_EQ(s.BatchUrl(), "https://env.example:8443/batch/");
    EXPECT_EQ(s.apiKey, "file-key");
    EXPECT_EQ(s.funnelDeployKey, "FILEFUNNEL");
    EXPECT_EQ(s.socialShareLink, "");
    EXPECT_TRUE(log.AnyContains("can be read by other users"));
    EXPECT_TRUE(log.AnyContains("\"social_share_link\" must be a text"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("file-key"), std::string::npos);

    struct Case {
        const char* endpoint;
        const char* key;
        bool sends;
        const char* host;
    };
    const Case cases[] = {
        {"https://a.example", "k", true, "a.example"},
        {"https://u:p@a.example:9/x?y", "k", true, "a.example:9"},
        {"http://a.example", "k", false, ""},
        {"https://a.example/ x", "k", false, "a.example"},
        {"https://a.example", "", false, "a.example"},
        {"", "k", false, ""},
    };
    for (const Case& c : cases) {
        AnalyticsSettings t;
        t.endpoint = c.endpoint;
        t.apiKey = c.key;
        EXPECT_EQ(t.CanSend(), c.sends) << c.endpoint;
        EXPECT_EQ(t.EndpointHost(), c.host) << c.endpoint;
    }
}

TEST_F(AnalyticsHubTest, WithoutACollectorEventsStayAndTheServicesBehave) {
    AnalyticsHub hub(folder.str(), Fast(), AnalyticsSettings{});
    EXPECT_TRUE(log.Contains("Analytics: no collector endpoint is set; events stay in the outbox"));
    auto& social = platform::SocialService::Current();
    EXPECT_FALSE(social.IsInitialized());
    bool called = false;
    social.Init([&] { called = true; }, nullptr);
    // The callback has run by the time `Init` returns, so no pump is needed.
    EXPECT_TRUE(called);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    platform::SocialService::LoginResult login;
    social.LogInWithReadPermissions({"public_profile", "email"},
                                    [&](const platform::SocialService::LoginResult& r) { login = r; });
    EXPECT_TRUE(login.cancelled);
    EXPECT_FALSE(login.loggedIn);
    platform::SocialService::ShareResult share;
    social.ShareLink("", "", "", [&](const platform::SocialService::ShareResult& r) { share = r; });
    EXPECT_TRUE(share.cancelled);
    platform::FunnelService::Current().GetInstance("k").Connect();
    platform::FunnelService::Current().GetInstance("k").Connect();
    // The cast to a reference throws if the current service is not the one that writes to the
    // outbox.
    EXPECT_EQ(dynamic_cast<platform::OutboxFunnelService&>(platform::FunnelService::Current()).connects(), 2);
    // All the service calls above leave a single event; the two connects are counted separately.
    EXPECT_EQ(hub.stats().queued, 1);
    // A deleted save takes every preference with it, but not the install's id.
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsHub::kDistinctIdKey), hub.distinctId());
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    // `DeleteAll` has removed the id from the preferences; the pump writes it back from the hub.
    hub.Pump();
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsHub::kDistinctIdKey), hub.distinctId());
    EXPECT_EQ(AnalyticsHub::Current(), &hub);
    hub.Stop();
    EXPECT_EQ(AnalyticsHub::Current(), nullptr);
    EXPECT_FALSE(platform::SocialService::Current().IsInitialized());  // the silent one again
    // The collector was running all along, but this hub was never given its address.
    EXPECT_EQ(collector->requests(), 0);
}

TEST_F(AnalyticsHubTest, ADamagedOutboxIsMovedAsideAndAFreshOneTakesTheEvents) {
    const std::string file = folder / platform::AnalyticsOutbox::kFileName;
    // 8192 bytes of "x" are no SQLite database, so the outbox cannot be opened as it is.
    isle_test::WriteBytes(file, std::string(8192, 'x'));
    auto hub = Hub();
    EXPECT_TRUE(log.AnyContains("moved aside to " + file + ".unreadable"));
    // The damaged file is kept byte for byte, not deleted or repaired in place.
    EXPECT_EQ(isle_test::ReadBytes(file + ".unreadable"), std::string(8192, 'x'));
    Funnel("after_damage", "1");
    ASSERT_TRUE(collector->WaitForEvents(1));
    EXPECT_EQ(collector->events()[0]["event"], "after_damage");
}

// A real kill: a child process writes events and is killed before anything is sent.
TEST(AnalyticsKillTest, EventsOfAKilledProcessAreSentByTheNextRun) {
    isle_test::TempFolder folder;
    // Forks before the parent opens preferences, collector or hub: a child gets only the calling
    // thread and would share files already open.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::PlayerPrefs::Open(folder.str());
        AnalyticsHub::Options keepOnly;
        keepOnly.startSender = false;
        new AnalyticsHub(folder.str(), keepOnly, AnalyticsSettings{});  // never destroyed: killed
        for (int i = 0; i < 3; ++i)
            platform::FunnelService::Current().GetInstance("").SendEvent("k" + std::to_string(i), "1");
        ::kill(::getpid(), SIGKILL);
        std::abort();  // not reached
    }
    int status = 0;
    // Waits for the child to be gone before the parent opens the same folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the intended kill from a normal exit or the `abort` above, which would end with
    // another signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::PlayerPrefs::Open(folder.str());
    LocalCollector collector(folder.str());
    AnalyticsSettings s;
    s.endpoint = collector.endpoint();
    s.apiKey = "phc_test_project_key";
    s.caFile = collector.caFile();
    AnalyticsHub hub(folder.str(), AnalyticsHub::Options{}, s);
    // Nothing pumps this hub before the wait: the sender works through the old rows by itself.
    ASSERT_TRUE(collector.WaitForEvents(3));
    hub.Stop();
    auto events = collector.events();
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i]["event"], "k" + std::to_string(i));
        EXPECT_EQ(events[i]["distinct_id"], hub.distinctId());  // the install id survived too
    }
    engine::PlayerPrefs::Close();
}

}  // namespace

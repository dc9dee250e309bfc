// The sim's view of the analytics: the events queued since the last `analytics` in the
// shape the scripts read, and state's outbox counters.
#include <gtest/gtest.h>

#include "app/sim/SimAnalytics.h"
#include "engine/PlayerPrefs.h"
#include "platform/FunnelService.h"
#include "platform/PurchaseAttributionService.h"
#include "platform/SocialService.h"
#include "tests/engine/TempFolder.h"

namespace {

TEST(SimAnalyticsTest, ListsEachQueuedEventOnceWithItsValueOrParams) {
    isle_test::TempFolder folder;
    // The preferences are opened in a temporary folder before the analytics exist, and closed only
    // after they are gone.
    engine::PlayerPrefs::Open(folder.str());
    {
        // The inner scope ends the life of the analytics before the last check, which expects
        // Outbox to give null once they are destroyed.
        SimAnalytics analytics(folder.str());
        platform::FunnelService::Current().GetInstance("").SendEvent("parklevel_funnel_7", "120");
        platform::PurchaseAttributionService::Current().SendRichEvent("af_purchase", {{"af_quantity", "1"}});
        platform::SocialService::Current().LogAppEvent("log_events", std::nullopt, {{"fb_success", "1"}});
        analytics.Pump();
        // The funnel event's plain string comes out under value, the key and value pairs of the
        // others under params, in the order of sending.
        EXPECT_EQ(analytics.Take().dump(),
                  R"([{"service":"funnel","event":"parklevel_funnel_7","value":"120"},)"
                  R"({"service":"attribution","event":"af_purchase","params":{"af_quantity":"1"}},)"
                  R"({"service":"social","event":"log_events","params":{"fb_success":"1"}}])");
        // Taking empties the list but not the outbox, where the three events still count as
        // queued.
        EXPECT_EQ(analytics.Take().dump(), "[]");
        EXPECT_EQ(SimAnalytics::Outbox().dump(), R"({"queued":3,"sent":0,"dropped":0})");
    }
    EXPECT_TRUE(SimAnalytics::Outbox().is_null());
    engine::PlayerPrefs::Close();
}

}  // namespace

// The video funnels of the floating chest box and the video emoji bubble as the player taps
// them: the offer shown, the watch tap and the payout, each with the reward kind's name and
// the park level; a video played to its end also reaches the social service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "tests/analytics/RecordingAnalytics.h"
#include "tests/rewards/SurpriseFixture.h"

namespace isle_test {
namespace {

using Sent = RecordingFunnel::Sent;

class RewardVideoFunnelTest : public SurpriseFixture {
protected:
    std::vector<Sent> Video(const std::string& prefix) {
        std::vector<Sent> out;
        for (const char* step : {"impression_", "tapwatch_", "payout_"}) {
            for (const Sent& s : analytics_.funnel.Starting(prefix + step)) out.push_back(s);
        }
        return out;
    }
    int VideoEventsToSocial() const {
        int count = 0;
        for (const std::string& call : analytics_.social.calls)
            count += call.rfind("event log_events", 0) == 0;
        return count;
    }
    // Presses the panel's button and waits for the collect view after the video (one shorter
    // than the ad manager's minimum watch time pays nothing).
    void WatchAndCollect(const std::string& panel) {
        ASSERT_TRUE(Click(panel + "promptObj/watchAdsObj/watchAdsButton"));
        for (int i = 0; i < 100 && !Shown(panel + "collectObj/continueCollectButton"); ++i) RunSeconds(0.1f);
        ASSERT_TRUE(Click(panel + "collectObj/continueCollectButton"));
    }
    RecordingAnalytics analytics_;
};

TEST_F(RewardVideoFunnelTest, AChestOpenedByVideoSendsItsThreeStepsWithTheRewardKind) {
    ChestOrder(R"([{"reward": "hardCurrency", "amount": 0, "amountAds": 3}])");
    platform::SandboxAds::SetVideoLength(6);
    Start(SurpriseSave(150));
    TheWorld()->AppearNewBox();
    ASSERT_TRUE(TapBox(TheWorld()->ShownChestBox()));
    WatchAndCollect("UI/Floating_Chest_Box_Panel/Body/");
    EXPECT_EQ(Video("chestvideo_"), (std::vector<Sent>{{"chestvideo_impression_hardCurrency", "2"},
                                                       {"chestvideo_tapwatch_hardCurrency", "2"},
                                                       {"chestvideo_payout_hardCurrency", "2"}}));
    EXPECT_EQ(VideoEventsToSocial(), 1);
}

TEST_F(RewardVideoFunnelTest, AVideoBubblesFreeRewardSkipsTheWatchStep) {
    EmojiOrder(R"([{"reward": "softCurrency", "amount": 60, "amountAds": 0}])");
    Start(SurpriseSave(150));
    Emoji* bubble = nullptr;
    for (int i = 0; i < 1200 && !bubble; ++i) {
        std::vector<Emoji*> shown = Manager()->ShownBubbles("video");
        if (!shown.empty()) bubble = shown.front();
        RunSeconds(0.1f);
    }
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(TapBubble(bubble));
    ASSERT_TRUE(Click("UI/EmojiPanel/Body/promptObj/freeObj/freeButton"));
    EXPECT_EQ(Video("emojivideo_"), (std::vector<Sent>{{"emojivideo_impression_softCurrency", "2"},
                                                       {"emojivideo_payout_softCurrency", "2"}}));
    EXPECT_EQ(VideoEventsToSocial(), 0);
}

TEST_F(RewardVideoFunnelTest, AVideoBubbleWatchedSendsItsThreeSteps) {
    EmojiOrder(R"([{"reward": "speedBooster", "amount": 0, "amountAds": 2}])");
    platform::SandboxAds::SetVideoLength(6);
    Start(SurpriseSave(150));
    Emoji* bubble = nullptr;
    for (int i = 0; i < 1200 && !bubble; ++i) {
        std::vector<Emoji*> shown = Manager()->ShownBubbles("video");
        if (!shown.empty()) bubble = shown.front();
        RunSeconds(0.1f);
    }
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(TapBubble(bubble));
    WatchAndCollect("UI/EmojiPanel/Body/");
    EXPECT_EQ(Video("emojivideo_"), (std::vector<Sent>{{"emojivideo_impression_speedBooster", "2"},
                                                       {"emojivideo_tapwatch_speedBooster", "2"},
                                                       {"emojivideo_payout_speedBooster", "2"}}));
    EXPECT_EQ(VideoEventsToSocial(), 1);
}

}  // namespace
}  // namespace isle_test

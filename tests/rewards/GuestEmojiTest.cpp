// Guest emoji rewards on the small park through the real start-up: an ordinary bubble's tap
// pays seconds of income, the heart bubble gives a heart, the video bubble's panel pays the
// emoji order free or after a video or is declined, a special bubble passes on when its
// visitor leaves and waits for a visitor to enter, and nothing happens during the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "park/Piers.h"
#include "park/Visitor.h"
#include "rewards/Booster.h"
#include "rewards/GuestEmojiController.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "tests/rewards/SurpriseFixture.h"
#include "ui/TutorialManager.h"

namespace {

using platform::SandboxAds;

const std::string kPanel = "UI/EmojiPanel/Body/";
const std::string kFree = kPanel + "promptObj/freeObj/freeButton";
const std::string kWatch = kPanel + "promptObj/watchAdsObj/watchAdsButton";
const std::string kNoThanks = kPanel + "promptObj/noThanksObj/noThanksButton";
const std::string kContinue = kPanel + "collectObj/continueCollectButton";

class GuestEmojiTest : public isle_test::SurpriseFixture {
protected:
    struct Sent {
        CurrencyType type;
        float amount;
        int particles;
        glm::vec3 at;  // on the screen
    };

    void Listen() {
        listening_.clear();
        auto record = [this](std::vector<Sent>* into) {
            return [into](glm::vec3 at, const SuperBigFloat& amount, CurrencyType type, bool isDouble,
                          int particles) {
                EXPECT_FALSE(isDouble);
                into->push_back({type, SuperBigFloat::ToFloat(amount), particles, at});
            };
        };
        listening_.push_back(Emoji::onRewardSendPosition.Subscribe(record(&fromBubble)));
        listening_.push_back(EmojiPanel::onRewardSendPosition.Subscribe(record(&fromPanel)));
        listening_.push_back(
            EmojiPanel::onBoosterGet.Subscribe([this](float s) { speedBoosts.push_back(s); }));
    }
    void StartWith(const std::string& saveText) {
        Start(saveText);
        Listen();
    }
    // Runs until a bubble of the kind shows (two minutes at most).
    Emoji* WaitForBubble(const std::string& kind) {
        for (int i = 0; i < 120 * 10; ++i) {
            std::vector<Emoji*> shown = Manager()->ShownBubbles(kind);
            if (!shown.empty()) return shown.front();
            RunSeconds(0.1f);
        }
        return nullptr;
    }
    static Visitor* Carrier(Emoji* emoji) { return emoji->guestEmojiController->visitor.get(); }
    float Rate() { return SuperBigFloat::ToFloat(TheWorld()->GetIdleEarning(true)); }
    float Hearts() { return SuperBigFloat::ToFloat(save().data.heartCurrency); }

    std::vector<Sent> fromBubble, fromPanel;
    std::vector<float> speedBoosts;
    std::vector<engine::Subscription> listening_;
};

// A tap on an ordinary bubble pays the park's earning per second times the coin factor (one
// second's worth without one), and starts the video bubble's count over.
class OrdinaryTap : public GuestEmojiTest, public ::testing::WithParamInterface<float> {};

TEST_P(OrdinaryTap, PaysSecondsOfIncomeAndStartsTheVideoCountOver) {
    const float factor = GetParam();
    Tuning(100, factor);
    StartWith(isle_test::SurpriseSave(150));
    Emoji* bubble = WaitForBubble("normal");
    ASSERT_NE(bubble, nullptr);
    Visitor* visitor = Carrier(bubble);
    save().data.rewardedVideoEmojiTimePass = 9;
    const float rate = Rate(), coins = Coins();
    ASSERT_GT(rate, 0);
    ASSERT_TRUE(TapBubble(bubble));
    // The coins fly from where the visitor is seen (the tap aimed the camera; no frame passed).
    const glm::vec3 seen = UI_Coin_Fly_Effect::ScreenPoint(visitor->transform()->position());
    const float paid = rate * (factor > 0 ? factor : 1);
    EXPECT_NEAR(Coins() - coins, paid, 1e-3f * paid);
    ASSERT_EQ(fromBubble.size(), 1u);
    EXPECT_EQ(fromBubble[0].type, CurrencyType::soft);
    EXPECT_NEAR(fromBubble[0].amount, paid, 1e-3f * paid);
    EXPECT_EQ(fromBubble[0].particles, 2);  // no coin booster runs
    EXPECT_EQ(fromBubble[0].at, seen);
    EXPECT_FLOAT_EQ(save().data.rewardedVideoEmojiTimePass, 0);
    // The bubble is back in the pool and its visitor free for the next one.
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(visitor->emojiController->currentEmoji.get(), nullptr);
    // A second tap at the same place finds nothing to pay.
    EXPECT_FALSE(TapBubble(bubble));
    EXPECT_NEAR(Coins() - coins, paid, 1e-3f * paid);
}

INSTANTIATE_TEST_SUITE_P(Emoji, OrdinaryTap, ::testing::Values(5.0f, 0.0f),
                         [](const auto& p) { return p.param > 0 ? "FiveSeconds" : "NoFactor"; });

TEST_F(GuestEmojiTest, AHeartBubbleGivesOneHeartAndTheNextComesAfterTheTimer) {
    StartWith(isle_test::SurpriseSave(150));
    Emoji* heart = WaitForBubble("heart");
    ASSERT_NE(heart, nullptr);
    Visitor* visitor = Carrier(heart);
    EXPECT_TRUE(visitor->isHeartEmojiShow);
    EXPECT_EQ(TheWorld()->currentHeartVisitor.get(), visitor);
    EXPECT_EQ(Manager()->ShownBubbles("heart").size(), 1u);
    ASSERT_TRUE(TapBubble(heart));
    EXPECT_FLOAT_EQ(Hearts(), 1);
    ASSERT_EQ(fromPanel.size(), 1u);
    EXPECT_EQ(fromPanel[0].type, CurrencyType::heart);
    EXPECT_FLOAT_EQ(fromPanel[0].amount, 1);
    EXPECT_EQ(fromPanel[0].particles, 1);
    EXPECT_FALSE(visitor->isHeartEmojiShow);
    EXPECT_FLOAT_EQ(save().data.heartEmojiTimePass, 0);
    EXPECT_TRUE(Manager()->ShownBubbles("heart").empty());
    // The count starts over: no heart before its time, one after it.
    RunSeconds(kHeartTimer - 2);
    EXPECT_TRUE(Manager()->ShownBubbles("heart").empty());
    EXPECT_NE(WaitForBubble("heart"), nullptr);
    EXPECT_FLOAT_EQ(Hearts(), 1);
}

// The video bubble's panel: a free entry, a video entry, declining; a failed video.
struct VideoCase {
    const char* name;
    const char* entry;
    const char* press;  // the prompt's button
    bool videoFails;
    float coinsInRates;  // coins paid, in seconds of income
    float gems;
    bool consumed;  // the bubble used up and the order moved on
};

class VideoBubble : public GuestEmojiTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoBubble, ThePanelPaysTheEmojiOrderOrLetsThePlayerDecline) {
    const VideoCase& c = GetParam();
    EmojiOrder(std::string("[") + c.entry + "]");
    SandboxAds::SetVideoLength(6);
    if (c.videoFails) SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);
    StartWith(isle_test::SurpriseSave(150));
    Emoji* bubble = WaitForBubble("video");
    ASSERT_NE(bubble, nullptr);
    Visitor* visitor = Carrier(bubble);
    const float rate = Rate(), coins = Coins();
    ASSERT_TRUE(TapBubble(bubble));
    ASSERT_TRUE(Shown(kPanel + "promptObj"));
    const bool ads = std::string(c.press) != kFree;
    EXPECT_EQ(Shown(kFree), !ads);
    EXPECT_EQ(Shown(kWatch), ads);
    EXPECT_EQ(Shown(kNoThanks), ads);
    ASSERT_TRUE(Click(c.press));
    if (c.press == kWatch) {
        // Until the video has answered (six seconds, or at once for a failure).
        for (int i = 0; i < 80 && !Shown(kContinue); ++i) RunSeconds(0.1f);
        EXPECT_EQ(Shown(kContinue), !c.videoFails);
        if (!c.videoFails) {
            ASSERT_TRUE(Click(kContinue));
        }
    }
    // Coins only from the free entry (no time passes there for rides to pay).
    if (c.coinsInRates > 0) {
        EXPECT_NEAR(Coins() - coins, c.coinsInRates * rate, 0.01f * rate);
        ASSERT_EQ(fromPanel.size(), 1u);
        EXPECT_NEAR(fromPanel[0].amount, c.coinsInRates * rate, 0.01f * rate);
    } else {
        EXPECT_EQ(fromPanel.size(), c.gems > 0 ? 1u : 0u);
        for (const Sent& s : fromPanel) EXPECT_EQ(s.type, CurrencyType::hard);
    }
    EXPECT_FLOAT_EQ(Gems(), c.gems);
    EXPECT_EQ(save().data.emojiRewardOrder, c.consumed ? 1 : 0);
    EXPECT_EQ(visitor->isRewardedVideoEmojiShow, !c.consumed);
    EXPECT_EQ(bubble->IsShown(), !c.consumed);
    EXPECT_EQ(Shown(kPanel), !c.consumed);
    if (c.consumed) {
        EXPECT_LT(save().data.rewardedVideoEmojiTimePass, 0.5f);
        // The count starts over: no video bubble until it is full again.
        RunSeconds(kVideoTimer - 3);
        EXPECT_TRUE(Manager()->ShownBubbles("video").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Emoji, VideoBubble,
    ::testing::Values(VideoCase{"Free", R"({"reward": "softCurrency", "amount": 60, "amountAds": 0})",
                                kFree.c_str(), false, 60, 0, true},
                      VideoCase{"AfterAVideo", R"({"reward": "hardCurrency", "amount": 1, "amountAds": 3})",
                                kWatch.c_str(), false, 0, 4, true},
                      VideoCase{"Declined", R"({"reward": "hardCurrency", "amount": 0, "amountAds": 3})",
                                kNoThanks.c_str(), false, 0, 0, true},
                      VideoCase{"AFailedVideo", R"({"reward": "hardCurrency", "amount": 0, "amountAds": 3})",
                                kWatch.c_str(), true, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GuestEmojiTest, ASpeedBoosterFromTheVideoBubbleRunsTheBooster) {
    EmojiOrder(R"([{"reward": "speedBooster", "amount": 2, "amountAds": 0}])");
    StartWith(isle_test::SurpriseSave(150));
    ASSERT_TRUE(TapBubble(WaitForBubble("video")));
    ASSERT_TRUE(Shown(kPanel + "promptObj/rewards/speedBooster"));
    EXPECT_EQ(TextAt(kPanel + "promptObj/rewards/speedBooster/Amount"), "Fireworks Booster for 20 Seconds");
    ASSERT_TRUE(Click(kFree));
    EXPECT_EQ(speedBoosts, std::vector<float>{20});  // 2 x the 10 s of BS01
    EXPECT_TRUE(Object("Booster")->GetComponent<Booster>()->IsBoosting());
}

TEST_F(GuestEmojiTest, ACoinBoosterFromTheVideoBubbleRunsOnTheCoinBoosterPanel) {
    EmojiOrder(R"([{"reward": "coinBooster", "amount": 2, "amountAds": 0}])");
    StartWith(isle_test::SurpriseSave(150));
    ASSERT_TRUE(TapBubble(WaitForBubble("video")));
    ASSERT_TRUE(Click(kFree));
    // 2 x the 300 s of BC01, as the guests' booster, doubling the park's coins.
    EXPECT_FLOAT_EQ(save().data.coinBoosterInventory.GetTimer("BC01"), 600);
    EXPECT_FLOAT_EQ(save().GetActiveBoosterMultiplier(), 2);
    EXPECT_TRUE(fromPanel.empty());
}

// A bubble whose visitor leaves the park passes at once to another visitor (its count stays
// full); with nobody in the park it waits, trying every second, for the next to come in.
TEST_F(GuestEmojiTest, ASpecialBubblePassesOnWhenItsVisitorLeavesAndWaitsForSomeoneToComeIn) {
    std::vector<float> entered;
    auto sub = Piers::onTransferVisitor.Subscribe([&](Visitor*, bool in) {
        if (in) entered.push_back(engine::Time::time());
    });
    // Below the video bubble's threshold: nobody carries anything else.
    Start(isle_test::SurpriseSave(110, R"("heartEmojiTimePass": 10)"));
    // Nobody has come in by boat yet: the full count waits for the first who does.
    ASSERT_TRUE(entered.empty());
    EXPECT_EQ(TheWorld()->currentHeartVisitor.get(), nullptr);
    for (int i = 0; i < 600 && !TheWorld()->currentHeartVisitor; ++i) RunSeconds(0.1f);
    Visitor* first = TheWorld()->currentHeartVisitor.get();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(entered.empty());
    EXPECT_LE(engine::Time::time() - entered.front(), 1.2f);
    EXPECT_TRUE(first->isHeartEmojiShow);
    // Let a second visitor come in, then the carrier leaves by its pier's exit.
    for (int i = 0; i < 600 && TheWorld()->visitorAvailableToAddSpecialEmoji.size() < 2; ++i)
        RunSeconds(0.1f);
    ASSERT_GE(TheWorld()->visitorAvailableToAddSpecialEmoji.size(), 2u);
    Emoji* heart = first->emojiController->currentEmoji.get();
    first->piers->ReachEndPositionPathLogic(first);
    EXPECT_FALSE(first->isHeartEmojiShow);
    EXPECT_FALSE(heart->IsShown());
    Visitor* next = TheWorld()->currentHeartVisitor.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->isHeartEmojiShow);
    ASSERT_NE(next->emojiController->currentEmoji.get(), nullptr);
    EXPECT_STREQ(next->emojiController->currentEmoji->Kind(), "heart");
    EXPECT_GE(save().data.heartEmojiTimePass, kHeartTimer);
}

TEST_F(GuestEmojiTest, DuringTheTutorialNoBubbleShowsAndTapsDoNothing) {
    Tuning(100, 1);
    StartWith(isle_test::SurpriseSave(150));
    Emoji* heart = WaitForBubble("heart");
    ASSERT_NE(heart, nullptr);
    TutorialManager::inTutorial = true;
    save().data.rewardedVideoEmojiTimePass = kVideoTimer;
    TheWorld()->RewardedVideoEmojiInitialize();
    RunSeconds(1.5f);               // the ordinary bubbles of before are gone
    ASSERT_TRUE(TapBubble(heart));  // the tap reaches the bubble...
    EXPECT_FLOAT_EQ(Hearts(), 0);   // ...which pays nothing
    EXPECT_TRUE(heart->IsShown());
    RunSeconds(20.0f);
    EXPECT_TRUE(Manager()->ShownBubbles("normal").empty());
    EXPECT_TRUE(Manager()->ShownBubbles("video").empty());
    EXPECT_TRUE(fromBubble.empty());
    TutorialManager::inTutorial = false;
}

}  // namespace

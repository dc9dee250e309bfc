// Idle earnings on the real start-up: the rate, the away time with its cap, the offer
// and the offline panel's collect and collect-twice, and the offline catch-up of timers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIWidgets.h"
#include "park/IdleEarn.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"
#include "tests/park/IdleFixture.h"
#include "ui/DebugPanel.h"
#include "ui/OfflinePanel.h"
#include "ui/UI_Panel.h"

using platform::SandboxAds;

namespace {

struct Offer {
    SuperBigFloat amount;
    std::string timePass, maxTime;
    float fill = -1;
};

class IdleEarnTest : public isle_test::IdleFixture {
protected:
    void SetUp() override {
        IdleFixture::SetUp();
        subs_.push_back(IdleEarn::onOfflineTimer.Subscribe([this](float s) { timers_.push_back(s); }));
        subs_.push_back(IdleEarn::onIdleEarning.Subscribe(
            [this](const SuperBigFloat& a, const std::string& t, const std::string& m, float f) {
                offers_.push_back({a, t, m, f});
            }));
        subs_.push_back(OfflinePanel::onRewardSendPosition.Subscribe(
            [this](glm::vec3, const SuperBigFloat& amount, CurrencyType type, bool isDouble, int count) {
                EXPECT_EQ(type, CurrencyType::soft);
                EXPECT_EQ(count, 0);
                flights_.push_back({amount, isDouble});
            }));
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void LaunchAway(double secondsAway, const std::string& extra = "") {
        Launch(SaveText(QuitText(-secondsAway), extra));
        RunSeconds(0.5f);
    }

    OfflinePanel* panel() {
        return engine::GameObject::Find("UI/OfflinePanel")->GetComponent<OfflinePanel>();
    }
    bool panelShown() { return panel()->uiPanel->IsShown(); }
    engine::Button* button(const char* name) {
        return engine::GameObject::Find(std::string("UI/OfflinePanel/Body/") + name)
            ->GetComponent<engine::Button>();
    }
    float coins() { return SuperBigFloat::ToFloat(save().data.softCurrency); }
    // What 7200 s of the park's rate is worth (the multiplier counts twice).
    SuperBigFloat TwoHours() { return world()->GetIdleEarning(true).Multiply(7200.0f).Multiply(0.5f); }

    std::vector<engine::Subscription> subs_;
    std::vector<float> timers_;
    std::vector<Offer> offers_;
    std::vector<std::pair<SuperBigFloat, bool>> flights_;
};

}  // namespace

TEST_F(IdleEarnTest, RateSumsTheOpenPiersAndRidesHeldToTheInflow) {
    LaunchAway(30);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(world()->GetIdleEarning(false)), 0.8f);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(world()->GetIdleEarning(true)), 0.4f);
    // The main menu shows the same rate once the park is ready (the coin booster's multiplier,
    // told at spawn, refreshes it last, in the refresh's own form).
    EXPECT_EQ(engine::GameObject::Find("UI/MainMenu/topWidget/IdleRate/idleEarningDisplay")
                  ->GetComponent<engine::Text>()
                  ->text,
              "0.4/s");

    // Without an open pier nobody comes: nothing is earned, whatever the rides.
    save().data.inventorySaveStructures.UpdateStructureSaveData("PR00", 0);
    EXPECT_FALSE(world()->GetIdleEarning(true).IsGreater(0.0f));
}

TEST_F(IdleEarnTest, FiveHoursAwayWithATwoHourCapOffersExactly7200Seconds) {
    LaunchAway(5 * 3600);
    ASSERT_EQ(timers_.size(), 1u);
    EXPECT_NEAR(timers_[0], 18000.0f, 1.0f);  // uncapped
    ASSERT_EQ(offers_.size(), 1u);
    EXPECT_EQ(offers_[0].timePass, "120/120 minutes");
    EXPECT_EQ(offers_[0].maxTime, "120min");
    EXPECT_FLOAT_EQ(offers_[0].fill, 1.0f);
    EXPECT_EQ(offers_[0].amount.value, TwoHours().value);
    EXPECT_EQ(offers_[0].amount.notation, TwoHours().notation);
    EXPECT_FALSE(save().isCollectedOfflineIdleEarn);

    // The timers that run while away moved by the whole five hours.
    const auto& data = save().data;
    EXPECT_NEAR(data.heartEmojiTimePass, 100.0f + 18000.0f, 1.0f);
    EXPECT_NEAR(data.questInventory.delayTimer, 100.0f - 18000.0f, 1.0f);
    EXPECT_NEAR(data.floatingChestBoxTimePass, 18000.0f, 1.0f);  // experience 150 >= 100
    EXPECT_EQ(data.rewardedVideoEmojiTimePass, 0.0f);            // experience 150 < 200

    // The panel outlives the prewarm that shows and hides every panel at start.
    RunSeconds(3.0f);
    ASSERT_TRUE(panelShown());
    auto text = [](const char* name) {
        return engine::GameObject::Find(std::string("UI/OfflinePanel/Body/") + name)
            ->GetComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(text("EarningText"), "1.44K");
    EXPECT_EQ(text("TimePassedText"), "120/120 minutes");
    EXPECT_EQ(text("MaxMinText"), "120min");
    EXPECT_FLOAT_EQ(engine::GameObject::Find("UI/OfflinePanel/Body/MaxMinFill/Fill")
                        ->GetComponent<engine::Image>()
                        ->fillAmount,
                    1.0f);
}

TEST_F(IdleEarnTest, CollectPaysOnceClearsTheQuitTimeSavesAndHides) {
    LaunchAway(5 * 3600);
    RunSeconds(2.0f);
    const float before = coins();
    ASSERT_TRUE(button("FreeButton")->Click());
    EXPECT_FLOAT_EQ(coins(), before + 1440.0f);
    ASSERT_EQ(flights_.size(), 1u);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(flights_[0].first), 1440.0f);
    EXPECT_FALSE(flights_[0].second);
    EXPECT_TRUE(save().data.dtOnQuit.empty());
    EXPECT_TRUE(save().isCollectedOfflineIdleEarn);
    EXPECT_FALSE(panelShown());
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey).find(R"("dtOnQuit":"")"),
              std::string::npos);

    panel()->OnFreeTap();  // a late second tap
    EXPECT_FLOAT_EQ(coins(), before + 1440.0f);
}

TEST_F(IdleEarnTest, CollectingTwiceAfterAVideoPaysTwice) {
    LaunchAway(5 * 3600);
    RunSeconds(2.0f);
    const float before = coins();
    SandboxAds::SetVideoLength(15);
    ASSERT_TRUE(button("WatchAdsButton")->Click());
    RunSeconds(5);
    EXPECT_FLOAT_EQ(coins(), before);  // still playing
    RunSeconds(11);
    EXPECT_FLOAT_EQ(coins(), before + 2 * 1440.0f);
    // The coin effect is told the single amount, doubled.
    ASSERT_EQ(flights_.size(), 1u);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(flights_[0].first), 1440.0f);
    EXPECT_TRUE(flights_[0].second);
    EXPECT_FALSE(panelShown());
}

TEST_F(IdleEarnTest, AVideoAnsweringWithinFiveSecondsPaysNothingAndThePlainCollectStillWorks) {
    LaunchAway(5 * 3600);
    RunSeconds(2.0f);
    const float before = coins();
    SandboxAds::SetVideoLength(3);
    ASSERT_TRUE(button("WatchAdsButton")->Click());
    RunSeconds(5);
    EXPECT_FLOAT_EQ(coins(), before);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(flights_.empty());
    ASSERT_TRUE(button("FreeButton")->Click());
    EXPECT_FLOAT_EQ(coins(), before + 1440.0f);
}

TEST_F(IdleEarnTest, AVideoThatEndsAfterAPlainCollectPaysNothingMore) {
    LaunchAway(5 * 3600);
    RunSeconds(2.0f);
    const float before = coins();
    SandboxAds::SetVideoLength(10);
    ASSERT_TRUE(button("WatchAdsButton")->Click());
    panel()->OnFreeTap();  // collected while the video plays
    RunSeconds(12);
    EXPECT_FLOAT_EQ(coins(), before + 1440.0f);
}

TEST_F(IdleEarnTest, ResumingOffersTheTimeSinceTheQuitTimeThePauseKept) {
    LaunchAway(5 * 3600);
    RunSeconds(2.0f);
    engine::Engine& engine = launcher_->engine();
    // Not collected: the pause keeps the old quit time, so resuming offers from it again.
    const std::string oldQuit = save().data.dtOnQuit;
    engine.SendApplicationPause(true);
    EXPECT_EQ(save().data.dtOnQuit, oldQuit);
    engine.SendApplicationPause(false);
    ASSERT_EQ(offers_.size(), 2u);
    EXPECT_EQ(offers_[1].timePass, "120/120 minutes");

    ASSERT_TRUE(button("FreeButton")->Click());
    engine.SendApplicationPause(true);  // collected: the quit time is stamped afresh
    EXPECT_FALSE(save().data.dtOnQuit.empty());
    engine::Clock::Skip(600);
    engine.SendApplicationPause(false);
    ASSERT_EQ(offers_.size(), 3u);
    EXPECT_EQ(offers_[2].timePass, "10/120 minutes");
    EXPECT_NEAR(offers_[2].fill, 10.0f / 120.0f, 1e-3f);
    EXPECT_TRUE(panelShown());
}

// An offer left uncollected keeps its quit time, but the timers count each absence once:
// after a resume (and after a new start from the saved text) they get only the time since the
// last save, while the offer still counts from the quit time.
TEST_F(IdleEarnTest, TimersCountEachAbsenceOnceWhileAnOfferWaits) {
    LaunchAway(3600);
    ASSERT_EQ(timers_.size(), 1u);
    EXPECT_NEAR(timers_[0], 3600.0f, 2.0f);
    engine::Engine& engine = launcher_->engine();
    engine.SendApplicationPause(true);
    engine::Clock::Skip(100);
    engine.SendApplicationPause(false);
    ASSERT_EQ(timers_.size(), 2u);
    EXPECT_NEAR(timers_[1], 100.0f, 2.0f);
    ASSERT_EQ(offers_.size(), 2u);
    EXPECT_EQ(offers_[1].timePass, "62/120 minutes");

    // The pause keeps the quit time for the offer, and stamps the count.
    engine.SendApplicationPause(true);
    EXPECT_EQ(save().data.dtOnAwayCounted, SaveDateTime::NowText());
    EXPECT_NE(save().data.dtOnQuit, save().data.dtOnAwayCounted);
    engine.SendApplicationPause(false);
}

// A save from before the count was kept counts its absence from the quit time.
TEST_F(IdleEarnTest, AnOlderSaveWithoutTheCountStillCountsItsAbsence) {
    LaunchAway(600);
    ASSERT_EQ(timers_.size(), 1u);
    EXPECT_NEAR(timers_[0], 600.0f, 2.0f);
}

TEST_F(IdleEarnTest, CoinBoosterMultipliesTheOfferAndTheCheatSkipsTheMinimumAndTheTimers) {
    LaunchAway(30);
    ASSERT_TRUE(offers_.empty());
    OfflinePanel* p = panel();
    p->OnCoinBoosterMultiplierValueChange(3);
    IdleEarn::onIdleEarning.Invoke(SuperBigFloat(100), "2/120 minutes", "120min", 100.0f / 60 / 120);
    EXPECT_EQ(p->earningText->text, "300");

    const size_t timersBefore = timers_.size();
    save().isCollectedOfflineIdleEarn = true;
    DebugPanel::onIdleEarningCheat.Invoke(30);  // below minIdleTime, offered anyway
    ASSERT_EQ(offers_.size(), 2u);
    EXPECT_EQ(offers_[1].timePass, "1/120 minutes");  // half a minute, rounded
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(offers_[1].amount), 0.4f * 30 * 0.5f);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(p->idleEarning), 0.4f * 30 * 0.5f * 3);
    EXPECT_EQ(timers_.size(), timersBefore);
    EXPECT_TRUE(save().isCollectedOfflineIdleEarn);
}

// Times away that give no offer; the timers follow the away time all the same, except when
// the quit time cannot be read, or lies ahead of now (a clock that was fast, or set back:
// no time away).
struct NoOfferCase {
    const char* name;
    std::string dtOnQuit;
    float heartAfter;  // heartEmojiTimePass starts at 100
    const char* logLine;
    friend void PrintTo(const NoOfferCase& c, std::ostream* os) { *os << c.name; }
};

class NoOfferTest : public IdleEarnTest, public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(NoOfferTest, NoPanelAndNothingPaid) {
    const NoOfferCase& c = GetParam();
    engine::LogCapture log;
    Launch(SaveText(c.dtOnQuit));
    RunSeconds(3.0f);
    EXPECT_TRUE(offers_.empty());
    EXPECT_FALSE(panelShown());
    // The catch-up at start, then a second counted per second of play.
    EXPECT_GE(save().data.heartEmojiTimePass, c.heartAfter);
    EXPECT_LE(save().data.heartEmojiTimePass, c.heartAfter + 3.0f);
    if (c.logLine[0]) {
        EXPECT_TRUE(log.Contains(c.logLine));
    }
}

// Time spent playing is not time away: after a start with nothing to offer, the next pause
// writes the quit time anew, so the following start offers only the time the game was shut.
TEST_P(NoOfferTest, TheNextPauseRenewsTheQuitTime) {
    const NoOfferCase& c = GetParam();
    Launch(SaveText(c.dtOnQuit));
    RunSeconds(60.0f);
    ASSERT_TRUE(offers_.empty());
    engine::Application::SetPaused(true);
    EXPECT_EQ(save().data.dtOnQuit, SaveDateTime::NowText());
    engine::Application::SetPaused(false);
}

INSTANTIATE_TEST_SUITE_P(
    IdleEarn, NoOfferTest,
    ::testing::Values(NoOfferCase{"ClockSetBack", isle_test::IdleFixture::QuitText(3600), 100, ""},
                      NoOfferCase{"NotLongEnough", isle_test::IdleFixture::QuitText(-30), 130, ""},
                      NoOfferCase{"Unreadable", "yesterday", 100, "No save for idle earning"},
                      NoOfferCase{"NoQuitTime", "", 100, ""}),
    [](const ::testing::TestParamInfo<NoOfferCase>& p) { return std::string(p.param.name); });

// Floating chest boxes on the small park through the real start-up: the box timer in play
// and while the game is closed, the experience threshold, one box at a time, the box rebuilt
// from the save, the reward order paid free or after a video (through the real tap, panel
// buttons and sandbox ads), a failed video, and the booster texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Database.h"
#include "engine/UIWidgets.h"
#include "progression/QuestPanel.h"
#include "rewards/Booster.h"
#include "rewards/RewardOrderPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/SaveDateTime.h"
#include "tests/rewards/SurpriseFixture.h"
#include "ui/TutorialManager.h"

namespace {

using platform::SandboxAds;

const std::string kPanel = "UI/Floating_Chest_Box_Panel/Body/";
const std::string kFree = kPanel + "promptObj/freeObj/freeButton";
const std::string kWatch = kPanel + "promptObj/watchAdsObj/watchAdsButton";
const std::string kContinue = kPanel + "collectObj/continueCollectButton";
const std::string kX = kPanel + "collectObj/xCollectButton";

// The quit time `seconds` before the fixture's launch, as the save writes it.
std::string AwayFor(double seconds) {
    return R"("dtOnQuit": ")" +
           SaveDateTime::ToText(engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0).AddSeconds(-seconds)) +
           "\"";
}

class ChestBoxTest : public isle_test::SurpriseFixture {
protected:
    void Listen() {
        listening_.clear();
        listening_.push_back(Floating_Chest_Box_Panel::onSuccess.Subscribe([this] { ++opened; }));
        listening_.push_back(Floating_Chest_Box_Panel::onRewardSendPosition.Subscribe(
            [this](glm::vec3 at, const SuperBigFloat& amount, CurrencyType type, bool isDouble,
                   int particles) {
                EXPECT_FALSE(isDouble);
                EXPECT_EQ(particles, 0);
                sent.push_back({type, SuperBigFloat::ToFloat(amount), at});
            }));
        listening_.push_back(Floating_Chest_Box_Panel::onCoinBoosterGet.Subscribe(
            [this](float s) { coinBoosts.push_back(s); }));
        listening_.push_back(
            Floating_Chest_Box_Panel::onBoosterGet.Subscribe([this](float s) { speedBoosts.push_back(s); }));
        for (auto* event : {&Floating_Chest_Box_Panel::onImpression, &Floating_Chest_Box_Panel::onWatch,
                            &Floating_Chest_Box_Panel::onRewarded}) {
            const char* name = event == &Floating_Chest_Box_Panel::onImpression ? "impression"
                               : event == &Floating_Chest_Box_Panel::onWatch    ? "watch"
                                                                                : "rewarded";
            listening_.push_back(event->Subscribe([this, name](const std::string& kind) {
                analytics.push_back(std::string(name) + ":" + kind);
            }));
        }
    }
    void StartWith(const std::string& saveText) {
        Start(saveText);
        Listen();
    }
    // Runs until the box timer has shown a box (a minute at most).
    Floating_Chest_Box* WaitForBox() {
        for (int i = 0; i < 60 && !TheWorld()->ShownChestBox(); ++i) RunSeconds(1.0f);
        return dynamic_cast<Floating_Chest_Box*>(TheWorld()->ShownChestBox());
    }
    int ShownBoxes() {
        int n = 0;
        for (const auto& box : TheWorld()->floatingChestBoxes) n += box->gameObject()->activeInHierarchy();
        return n;
    }
    static UI_Coin_Fly_Effect* FlightOf(CurrencyType type) {
        engine::GameObject* go =
            engine::GameObject::Find("UI/CoinFly/" + std::string(EnumNames(type)[static_cast<size_t>(type)]));
        return go ? go->GetComponent<UI_Coin_Fly_Effect>() : nullptr;
    }
    float Rate() { return SuperBigFloat::ToFloat(TheWorld()->GetIdleEarning(true)); }

    struct Sent {
        CurrencyType type;
        float amount;
        glm::vec3 at;  // on the screen
    };
    int opened = 0;
    std::vector<Sent> sent;
    std::vector<float> coinBoosts, speedBoosts;
    std::vector<std::string> analytics;
    std::vector<engine::Subscription> listening_;
};

TEST_F(ChestBoxTest, ABoxFloatsUpAfterItsTimerByTheIslandInViewAndOnlyOneAtATime) {
    StartWith(isle_test::SurpriseSave(150));
    ASSERT_EQ(TheWorld()->floatingChestBoxes.size(), 2u);
    EXPECT_EQ(ShownBoxes(), 0);
    RunSeconds(kBoxTimer - 8);
    EXPECT_EQ(ShownBoxes(), 0);
    EXPECT_TRUE(SavedBoxes().empty());
    Floating_Chest_Box* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    // The save names the box; its count starts over.
    EXPECT_EQ(SavedBoxes(), std::vector<int>{box->boxIndex});
    EXPECT_FLOAT_EQ(save().data.floatingChestBoxTimePass, 0);
    // The camera shows the last unlocked island (Island1): the box floats by it.
    EXPECT_EQ(box->transform()->parent()->gameObject()->Path(),
              "WorldSpawn/TestWorld/Island1/ChestSpots/Spot" + std::to_string(box->boxIndex));
    EXPECT_EQ(box->gameObject()->tag(), "Chest");

    // While a box waits, no count runs and no second box comes.
    RunSeconds(3 * kBoxTimer);
    EXPECT_EQ(ShownBoxes(), 1);
    EXPECT_EQ(SavedBoxes().size(), 1u);
    EXPECT_FLOAT_EQ(save().data.floatingChestBoxTimePass, 0);
    // With every box out already, a new one has no spot to float up at.
    save().data.floatingChestBoxInventory.data.clear();
    for (const auto& b : TheWorld()->floatingChestBoxes) b->gameObject()->SetActive(true);
    TheWorld()->AppearNewBox();
    EXPECT_TRUE(SavedBoxes().empty());
}

TEST_F(ChestBoxTest, ASavedBoxIsShownAgainAtStartAndItsTimerWaits) {
    StartWith(isle_test::SurpriseSave(
        150,
        R"("floatingChestBoxInventory": {"data": [{"worldIndex": 0, "index": 1}]}, "floatingChestBoxTimePass": 7)"));
    auto* box = dynamic_cast<Floating_Chest_Box*>(TheWorld()->ShownChestBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->boxIndex, 1);
    EXPECT_EQ(ShownBoxes(), 1);
    RunSeconds(2 * kBoxTimer);
    EXPECT_EQ(ShownBoxes(), 1);
    EXPECT_FLOAT_EQ(save().data.floatingChestBoxTimePass, 7);
}

// A box that time away brings on a return ends the count that was running in play: the
// next box needs a full timer after this one is opened, not the time it spent waiting.
TEST_F(ChestBoxTest, ABoxBroughtByTimeAwayStopsTheCountInPlay) {
    StartWith(isle_test::SurpriseSave(150));
    RunSeconds(kBoxTimer / 2);
    ASSERT_EQ(TheWorld()->ShownChestBox(), nullptr);
    launcher_->engine().SendApplicationPause(true);
    engine::Clock::Skip(kBoxTimer);
    launcher_->engine().SendApplicationPause(false);
    auto* box = dynamic_cast<Floating_Chest_Box*>(TheWorld()->ShownChestBox());
    ASSERT_NE(box, nullptr);
    RunSeconds(2 * kBoxTimer);
    EXPECT_FLOAT_EQ(save().data.floatingChestBoxTimePass, 0);
    ASSERT_TRUE(TapBox(box));
    ASSERT_TRUE(Click(kFree));
    RunSeconds(kBoxTimer - 3);
    EXPECT_EQ(TheWorld()->ShownChestBox(), nullptr);
    EXPECT_NE(WaitForBox(), nullptr);
}

// Time away counts towards the box only once the threshold is reached; below it, neither
// time away nor a long play shows a box.
struct AwayCase {
    const char* name;
    float exp;
    double away;
    bool boxAtStart;
    float countAfter;  // floatingChestBoxTimePass right after the start
};

class ChestAway : public ChestBoxTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ChestAway, TimeAwayCountsTowardsTheBox) {
    const AwayCase& c = GetParam();
    Launch(isle_test::SurpriseSave(c.exp, AwayFor(c.away)));
    RunSeconds(1.0f);  // the start-up check has run; the box timer has not counted a second yet
    EXPECT_EQ(TheWorld()->ShownChestBox() != nullptr, c.boxAtStart);
    EXPECT_EQ(SavedBoxes().size(), c.boxAtStart ? 1u : 0u);
    EXPECT_NEAR(save().data.floatingChestBoxTimePass, c.countAfter, 1.0f);
    if (c.exp >= 100) return;
    RunSeconds(4 * kBoxTimer);
    EXPECT_EQ(TheWorld()->ShownChestBox(), nullptr);
    EXPECT_FLOAT_EQ(save().data.floatingChestBoxTimePass, 0);
}

INSTANTIATE_TEST_SUITE_P(Chest, ChestAway,
                         ::testing::Values(AwayCase{"PastTheTimer", 150, 3600, true, 0},
                                           AwayCase{"ShortOfTheTimer", 150, 12, false, 12},
                                           AwayCase{"BelowTheThreshold", 90, 3600, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// One box after another pays the chest order in turn, free or after a video as each entry
// says, and the order starts over after its last entry.
TEST_F(ChestBoxTest, BoxesPayTheChestOrderInTurnFreeOrAfterAVideo) {
    SandboxAds::SetVideoLength(6);
    StartWith(isle_test::SurpriseSave(150));
    auto* booster = Object("Booster")->GetComponent<Booster>();
    struct Step {
        bool video;
        const char* shown;  // the shown text of the entry's kind
        CurrencyType type;
        float amount;  // in units of the earning rate for coins
        const char* kind;
    };
    const Step steps[] = {
        {false, nullptr, CurrencyType::soft, 2, "softCurrency"},
        {true, "3", CurrencyType::hard, 3, "hardCurrency"},
        {true, "3", CurrencyType::hard, 4, "hardCurrency"},
        {false, "x3 Coin Booster for 1 Hours", CurrencyType::soft, 0, "coinBooster"},
        {true, "Fireworks Booster for 40 Seconds", CurrencyType::soft, 0, "speedBooster"},
        {false, nullptr, CurrencyType::soft, 1, "softCurrency"},  // 0.5 pays at least one second's worth
        {false, nullptr, CurrencyType::soft, 2, "softCurrency"},  // round again
    };
    const char* texts[] = {"rewards/softCurrency/Amount", "rewards/hardCurrency/Amount",
                           "rewards/coinBooster/Amount", "rewards/speedBooster/Amount"};
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("entry " + std::to_string(n));
        std::string pressed;
        Floating_Chest_Box* box = WaitForBox();
        ASSERT_NE(box, nullptr);
        const float rate = Rate();
        ASSERT_GT(rate, 0);
        const float coins = Coins(), gems = Gems();
        sent.clear();
        analytics.clear();
        ASSERT_TRUE(TapBox(box));
        ASSERT_TRUE(Shown(kPanel + "promptObj"));
        EXPECT_EQ(Shown(kFree), !step.video);
        EXPECT_EQ(Shown(kWatch), step.video);
        EXPECT_EQ(TextAt(kPanel + "promptObj/txtDescription"), step.video ? "Get" : "Watch to Get");
        const int kindIndex = ChestPanel()->rewardType;
        EXPECT_STREQ(ChestPanel()->RewardName().c_str(), step.kind);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(kPanel + "promptObj/" + texts[k]), k == kindIndex) << k;
        if (step.shown) {
            EXPECT_EQ(TextAt(kPanel + "promptObj/" + texts[kindIndex]), step.shown);
        }
        if (step.video) {
            ASSERT_TRUE(Click(kWatch));
            RunSeconds(8.0f);
            EXPECT_FALSE(box->gameObject()->activeSelf());
            // Until continue, nothing is paid and the save keeps the box.
            ASSERT_TRUE(Shown(kContinue));
            EXPECT_FALSE(Shown(kPanel + "promptObj"));
            EXPECT_EQ(SavedBoxes().size(), 1u);
            EXPECT_FLOAT_EQ(Gems(), gems);
            pressed = n % 2 ? kContinue : kX;
        } else {
            pressed = kFree;
        }
        // Where the flight starts: the pressed button as drawn (taken before the panel hides).
        const glm::vec3 buttonAt =
            UI_Coin_Fly_Effect::ScreenPoint(*Object(pressed)->GetComponent<engine::Button>());
        ASSERT_TRUE(Click(pressed));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_TRUE(SavedBoxes().empty());
        EXPECT_EQ(opened, n + 1);
        EXPECT_EQ(save().data.floatingBoxRewardOrder, n < 6 ? n + 1 : 1);  // wraps after the sixth
        const std::string kind = step.kind;
        for (const Sent& s : sent) {
            EXPECT_EQ(s.at, buttonAt);
            EXPECT_GT(FlightOf(s.type)->IconsInFlight(), 0) << "no icons fly to the counter";
        }
        std::vector<std::string> events = {"impression:" + kind};
        if (step.video) events.push_back("watch:" + kind);
        events.push_back("rewarded:" + kind);
        EXPECT_EQ(analytics, events);
        if (kind == "softCurrency") {
            EXPECT_NEAR(Coins() - coins, step.amount * rate, 0.01f * rate + 0.01f);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, CurrencyType::soft);
            EXPECT_NEAR(sent[0].amount, step.amount * rate, 0.01f * rate + 0.01f);
        } else if (kind == "hardCurrency") {
            EXPECT_FLOAT_EQ(Gems() - gems, step.amount);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, CurrencyType::hard);
            EXPECT_FLOAT_EQ(sent[0].amount, step.amount);
        } else {
            EXPECT_TRUE(sent.empty());  // boosters fly nowhere; the park's own income goes on
        }
        ++n;
    }
    // A coin booster of 1 x 5400 s; a speed booster of 2 x 20 s, which the booster runs.
    EXPECT_EQ(coinBoosts, std::vector<float>{5400});
    // The coin booster panel runs it as the chest's booster.
    EXPECT_GT(save().data.coinBoosterInventory.GetTimer("BC02"), 5300);
    EXPECT_EQ(speedBoosts, std::vector<float>{40});
    ASSERT_NE(booster, nullptr);
    EXPECT_FLOAT_EQ(booster->boostTimer, 40);
}

TEST_F(ChestBoxTest, AFailedVideoLeavesTheBoxItsEntryAndThePanel) {
    ChestOrder(R"([{"reward": "hardCurrency", "amount": 0, "amountAds": 3}])");
    SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);
    StartWith(isle_test::SurpriseSave(150));
    Floating_Chest_Box* box = WaitForBox();
    ASSERT_TRUE(TapBox(box));
    ASSERT_TRUE(Click(kWatch));
    RunSeconds(3.0f);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(SavedBoxes().size(), 1u);
    EXPECT_TRUE(Shown(kWatch));
    EXPECT_FALSE(Shown(kContinue));
    EXPECT_FLOAT_EQ(Gems(), 0);
    EXPECT_EQ(save().data.floatingBoxRewardOrder, 0);
    EXPECT_EQ(opened, 0);
    // A stale press of continue pays nothing.
    ChestPanel()->GiveRewardCallbackContinueButton();
    EXPECT_FLOAT_EQ(Gems(), 0);
    // The next video works.
    SandboxAds::SetOutcome(SandboxAds::Outcome::Success);
    SandboxAds::SetVideoLength(6);
    ASSERT_TRUE(Click(kWatch));
    RunSeconds(8.0f);
    ASSERT_TRUE(Click(kContinue));
    EXPECT_FLOAT_EQ(Gems(), 3);
    EXPECT_EQ(opened, 1);
}

TEST_F(ChestBoxTest, AnOpenedChestAdvancesAChestQuest) {
    Design("database/questData.json", R"([{"uniqueID": "QC01", "displayName": "Chests",
        "description": "Open {[Parameter1]} chests", "data": {"Group": "Daily", "Difficulty": 1, "StartExp": 0,
        "EndExp": 0, "Type": "chest_Open", "Parameter1": "3", "Parameter2": "", "Reward": "Gem",
        "Reward_Qty": 1}}])");
    Design("database/questSequence.json", R"({"difficultSeq": [1]})");
    StartWith(isle_test::SurpriseSave(150));
    ASSERT_EQ(save().data.questInventory.currentQuest.uid, "QC01");
    ASSERT_TRUE(TapBox(WaitForBox()));
    ASSERT_TRUE(Click(kFree));
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.questInventory.currentQuest.progress), 1);
}

TEST_F(ChestBoxTest, NoBoxDuringTheTutorial) {
    StartWith(isle_test::SurpriseSave(150, R"("floatingChestBoxTimePass": 100)"));
    // A box that would have come at once stays away while the tutorial runs.
    save().data.floatingChestBoxInventory.data.clear();
    TutorialManager::inTutorial = true;
    TheWorld()->FloatingChestBoxInitialize();
    RunSeconds(2 * kBoxTimer);
    EXPECT_EQ(TheWorld()->ShownChestBox(), nullptr);
    EXPECT_TRUE(SavedBoxes().empty());
    TutorialManager::inTutorial = false;
}

// Each booster text shows its own span in whole hours, else minutes, else seconds: a
// 40-second speed booster beside a 90-minute coin booster reads 40 seconds, not 0 hours.
TEST(ChestBoosterTexts, EachSpanInItsOwnUnit) {
    struct Case {
        float coin, speed;
        const char* coinText;
        const char* speedText;
    };
    const Case cases[] = {
        {5400, 40, "x3 Coin Booster for 1 Hours", "Fireworks Booster for 40 Seconds"},
        {300, 7200, "x3 Coin Booster for 5 Minutes", "Fireworks Booster for 2 Hours"},
        {45, 20.5f, "x3 Coin Booster for 45 Seconds", "Fireworks Booster for 20 Seconds"},
        {90000, 0, "x3 Coin Booster for 25 Hours", "Fireworks Booster for 0 Seconds"},
    };
    for (const Case& c : cases) {
        const RewardOrderPanel::BoosterTexts t = RewardOrderPanel::BoosterSpanTexts(3, c.coin, c.speed);
        EXPECT_EQ(t.coin, c.coinText);
        EXPECT_EQ(t.speed, c.speedText);
    }
}

}  // namespace

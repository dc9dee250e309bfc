// The park level-up as the player makes it: experience from the rides fills the bar, the
// level-full button opens the level-up panel, and one of its buttons levels up.
#include <gtest/gtest.h>

#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "platform/SandboxAds.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "rewards/Booster.h"
#include "tests/progression/ProgressionFixture.h"

using isle_test::LevelThreeSave;
using isle_test::ProgressionFixture;
using platform::SandboxAds;

namespace {

// Ends with a slash, so a test appends just the child's path, as in kPanel + "normalLevelUp".
const std::string kPanel = "UI/LevelUpPanel/Body/";
const std::string kFullButton = "UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton";

// The component sits on the panel's root, not on Body, so tests can call it while the panel is
// closed.
ExperiencePanel* Panel() {
    return engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>();
}

Booster* TheBooster() {
    return engine::GameObject::Find("Booster")->GetComponent<Booster>();
}

// The path starts at the island: "Island0/ST00" finds the carousel's object under the spawned
// world.
Structures* Ride(const std::string& path) {
    return engine::GameObject::Find("WorldSpawn/TestWorld/" + path)->GetComponent<Structures>();
}

class LevelUp : public ProgressionFixture {
protected:
    // The ad settings are static and outlive a test, so they are reset on both sides of it: an
    // outcome of Fail set in one test can't decide the videos of the next.
    void SetUp() override {
        ProgressionFixture::SetUp();
        SandboxAds::ResetSettings();
    }
    void TearDown() override {
        // This flag lives in shared design data. A test that turns it on would otherwise leave it
        // on for the tests that need a video to fail.
        DesignData::gameData().data.isAlwaysSkipWatchAds = false;
        SandboxAds::ResetSettings();
        ProgressionFixture::TearDown();
    }

    // Rides earn the experience the bar still misses.
    void FillTheBar(float exp) {
        // Raises the rides' own event, so the gain takes the same way as in play without waiting
        // for visitors. The amount must reach the next level's total, or the button below stays
        // hidden: 250 + 60 = 310 passes 300.
        Structures::onEXPChanged.Invoke(exp, nullptr);
        // A failed ASSERT leaves just this helper, not the calling test, whose later checks then
        // fail as well.
        ASSERT_TRUE(Shown(kFullButton));
        ASSERT_TRUE(Click(kFullButton));
        ASSERT_TRUE(Shown("UI/LevelUpPanel/Body"));
    }
};

}  // namespace

TEST_F(LevelUp, RideExperienceFillsTheBarAndTheLevelFullButtonOpensThePanelWithTheNextRewards) {
    Start(LevelThreeSave());
    EXPECT_FLOAT_EQ(Coins(), 500);  // level 3's reward was collected before: nothing again
    EXPECT_EQ(TextAt("UI/MainMenu/topWidget/ParkLevel/parkExpText"), "250/300 EXP");
    EXPECT_FALSE(Shown(kFullButton));

    std::vector<std::string> bars;
    // The lambda writes into bars, which is declared first and so outlives the subscription.
    auto sub =
        ExperiencePanel::onEXPChangedCalculated.Subscribe([&](float lv, const std::string& text, float fill) {
            bars.push_back(std::to_string(static_cast<int>(lv)) + " " + text + " " + std::to_string(fill));
        });
    FillTheBar(60);
    // One gain gives exactly one event. The fill counts from the level's own start, not from zero:
    // level 3 runs from 200 to 300, so 310 gives (310 - 200) / 100 = 1.1. It is not capped at 1.
    EXPECT_EQ(bars, std::vector<std::string>{"3 310/300 EXP 1.100000"});
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.experience.currentExp), 310);  // every gain is saved

    EXPECT_EQ(TextAt(kPanel + "nextParkLevelText"), "4");
    EXPECT_FALSE(Shown(kPanel + "Rewards/RewardWrapper0"));  // level 4 names no ride
    // The third wrapper holds the gems. Amount and name come from the design: gemQuantity 3 of
    // level 4 and the hard currency's displayName.
    EXPECT_TRUE(Shown(kPanel + "Rewards/RewardWrapper2/RewardSlot"));
    EXPECT_EQ(TextAt(kPanel + "Rewards/RewardWrapper2/RewardSlot/Amount/AmountText"), "3");
    EXPECT_EQ(TextAt(kPanel + "Rewards/RewardWrapper2/RewardSlot/NameText"), "Gems");
    EXPECT_FALSE(Shown(kPanel + "Rewards/RewardWrapper2/RewardSlot/New"));
    // The 30 seconds are the duration of "BS00"; the design's other two boosters last 10 and 20.
    EXPECT_EQ(TextAt(kPanel + "fireWorksDurationText"), "+ 30secs Fireworks Booster");
    // Above level 2 and below the free threshold the doubled reward takes a video.
    EXPECT_TRUE(Shown(kPanel + "normalLevelUp"));
    // Both buttons show together here, while the no-video button takes their place when the
    // doubled reward is free. Level 3 with 310 EXP is short of the 1000 that would make it free.
    EXPECT_TRUE(Shown(kPanel + "doubleRewardLevelUp"));
    EXPECT_FALSE(Shown(kPanel + "objDoubleRewardLevelUpNoAds"));
}

TEST_F(LevelUp, TheNextLevelsRidesShowWithTheNewBadge) {
    // Level 1 with 40 EXP, and neither ST01 nor BR00 in the inventory. The 60 added next make
    // exactly the 100 that level 2 asks for, so reaching the total is enough to fill the bar.
    Start(R"({"isTutorialSuccess": true, "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 1}]},
              "experience": {"currentExp": {"value": 40, "notation": 0}, "lv": 1, "isGetReward": true}})");
    FillTheBar(60);
    // rewardVar1 of level 2 is ST01, shown by its displayName and icon. rewardVar2, the bridge,
    // goes to the second wrapper and the gems to the third.
    EXPECT_EQ(TextAt(kPanel + "Rewards/RewardWrapper0/RewardSlot/NameText"), "Teacups");
    EXPECT_EQ(
        Object(kPanel + "Rewards/RewardWrapper0/RewardSlot/Icon")->GetComponent<engine::Image>()->sprite,
        "icons/ST01");
    EXPECT_TRUE(Shown(kPanel + "Rewards/RewardWrapper0/RewardSlot/New"));
    // A ride is a single thing, so its slot carries the badge and hides the amount; the gem slot
    // does the reverse.
    EXPECT_FALSE(Shown(kPanel + "Rewards/RewardWrapper0/RewardSlot/Amount"));
    EXPECT_EQ(TextAt(kPanel + "Rewards/RewardWrapper1/RewardSlot/NameText"), "Bridge");
    EXPECT_EQ(TextAt(kPanel + "Rewards/RewardWrapper2/RewardSlot/Amount/AmountText"), "1");
}

// One way to level up from 3 to 4. The name becomes the suffix of the test's name, so it must be
// unique and made of letters and digits.
struct LevelUpCase {
    const char* name;
    bool isDouble;
    float coins;       // level 4 pays 40, twice when doubled
    int boostSeconds;  // "BS00" lasts 30 s, twice when doubled
};

class LevelUpFlows : public LevelUp, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpFlows, PaysTheLevelsCoinsDoubledWhenAskedButGemsOnceAndBoostsThePark) {
    const LevelUpCase& c = GetParam();
    Start(LevelThreeSave());
    DesignData::gameData().data.isAlwaysSkipWatchAds = true;  // the video is watched
    FillTheBar(60);
    // Holds one entry per level-up, true for a doubled one, so comparing the whole vector checks
    // the count and the kind together.
    std::vector<bool> levelUps;
    auto sub = ExperiencePanel::onLevelUpSuccess.Subscribe([&](bool w) { levelUps.push_back(w); });
    // Records what flies across the screen as a reward. The later check expects the gems alone,
    // although coins are paid too.
    std::vector<CurrencyType> flights;
    auto flight = ExperiencePanel::onRewardSendPosition.Subscribe(
        [&](glm::vec3, const SuperBigFloat&, CurrencyType type, bool, int) { flights.push_back(type); });

    ASSERT_TRUE(Click(kPanel + (c.isDouble ? "doubleRewardLevelUp" : "normalLevelUp")));

    EXPECT_EQ(levelUps, std::vector<bool>{c.isDouble});
    // Starting from 500 coins, the plain case ends at 540 and the doubled one at 580. The gems end
    // at 15 in both, since doubling leaves them out.
    EXPECT_FLOAT_EQ(Coins(), 500 + c.coins);
    EXPECT_FLOAT_EQ(Gems(), 12 + 3);
    EXPECT_EQ(flights, std::vector<CurrencyType>{CurrencyType::hard});
    EXPECT_EQ(save().data.experience.lv, 4);
    // The new level's reward is marked as collected in the save, which is what keeps a later start
    // from paying it again.
    EXPECT_TRUE(save().data.experience.isGetReward);
    EXPECT_FALSE(save().data.dtOnParkLevelUp.empty());
    EXPECT_FALSE(Shown("UI/LevelUpPanel/Body"));
    // The boost: its ticks, the ride that runs faster, the badge; the panel still advertises 30 s.
    EXPECT_EQ(TheBooster()->TicksLeft(), c.boostSeconds + 1);
    EXPECT_TRUE(Ride("Island0/ST00")->IsBoosting());
    // The ride takes structureBoosterMultiplier, which is 2, and not the general
    // boosterMultiplier, which is 3.
    EXPECT_FLOAT_EQ(Ride("Island0/ST00")->BoostMultiplier(), 2.0f);
    EXPECT_TRUE(Shown("UI/MainMenu/topWidget/BoostWidget"));
    // From the badge's first frame: the whole boost, a doubled one too.
    EXPECT_EQ(TextAt("UI/MainMenu/topWidget/BoostWidget/timerTxt"), std::to_string(c.boostSeconds) + "s");
    EXPECT_EQ(TextAt(kPanel + "fireWorksDurationText"), "+ 30secs Fireworks Booster");
    // Level 4 is the last: the bar reads MAX, is empty and offers no level-up.
    EXPECT_EQ(TextAt("UI/MainMenu/topWidget/ParkLevel/parkExpText"), "MAX");
    EXPECT_FLOAT_EQ(
        Object("UI/MainMenu/topWidget/ParkLevel/expFill/Fill")->GetComponent<engine::Image>()->fillAmount, 0);
    EXPECT_FALSE(Shown(kFullButton));
    // A stale tap at the last level changes nothing.
    Panel()->OnNormalLevelUpButtonTap();
    EXPECT_EQ(levelUps.size(), 1u);
    EXPECT_FLOAT_EQ(Coins(), 500 + c.coins);

    // Runs 32 or 62 seconds: the boost, its extra tick and one second to spare. Booster, ride and
    // badge must then all have ended together.
    RunSeconds(static_cast<float>(c.boostSeconds) + 2.0f);
    EXPECT_FALSE(TheBooster()->IsBoosting());
    EXPECT_FALSE(Ride("Island0/ST00")->IsBoosting());
    EXPECT_FALSE(Shown("UI/MainMenu/topWidget/BoostWidget"));
}

INSTANTIATE_TEST_SUITE_P(Rewards, LevelUpFlows,
                         ::testing::Values(LevelUpCase{"Plain", false, 40, 30},
                                           LevelUpCase{"Doubled", true, 80, 60}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelUp, AVideoThatFailsLeavesTheLevelAndThePanelAsTheyWere) {
    // Set before the start, so that the outcome is in place for whichever video is asked for
    // first.
    SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);
    Start(LevelThreeSave());
    FillTheBar(60);
    int levelUps = 0;
    auto sub = ExperiencePanel::onLevelUpSuccess.Subscribe([&](bool) { ++levelUps; });
    ASSERT_TRUE(Click(kPanel + "doubleRewardLevelUp"));
    // Gives the failed video time to report back; without the wait the checks could pass just
    // because nothing had happened yet.
    RunSeconds(1.0f);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(save().data.experience.lv, 3);
    EXPECT_FLOAT_EQ(Coins(), 500);
    // The panel stays open with both buttons, so the player can try again or take the plain
    // level-up.
    EXPECT_TRUE(Shown(kPanel + "doubleRewardLevelUp"));
    EXPECT_TRUE(Shown(kPanel + "normalLevelUp"));
}

// A saved level and experience, with free telling whether the doubled reward should then need no
// video.
struct FreeCase {
    const char* name;
    int lv;
    float exp;
    bool free;
};

class FreeDoubledReward : public LevelUp, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeDoubledReward, NeedsNoVideoAtParkLevelTwoOrBelowOrFromTheExperienceThreshold) {
    const FreeCase& c = GetParam();
    SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);  // a video would not pay
    Start(R"({"isTutorialSuccess": true, "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 1}]},
              "experience": {"currentExp": {"value": )" +
          std::to_string(c.exp) + R"(, "notation": 0}, "lv": )" + std::to_string(c.lv) +
          R"(, "isGetReward": true}})");
    EXPECT_EQ(Panel()->isNoAdsEnable, c.free);
    // The panel has not been opened, so Shown would be false for each of these. activeSelf reads
    // the button's own state without its hidden parents.
    EXPECT_EQ(Object(kPanel + "normalLevelUp")->activeSelf(), !c.free);
    EXPECT_EQ(Object(kPanel + "doubleRewardLevelUp")->activeSelf(), !c.free);
    EXPECT_EQ(Object(kPanel + "objDoubleRewardLevelUpNoAds")->activeSelf(), c.free);
    // The rest claims the free reward, which this case doesn't have.
    if (!c.free) return;

    const float coinsBefore = Coins();
    const int lvBefore = save().data.experience.lv;
    // Changes the experience without going through the rides' event, so the bar must be refreshed
    // by hand before the level-full button can be clicked.
    Panel()->experience->CheatGetEXP();
    Panel()->RefreshEXPVisual(0);
    ASSERT_TRUE(Click(kFullButton));
    ASSERT_TRUE(Click(kPanel + "objDoubleRewardLevelUpNoAds/doubleRewardLevelUpNoAds"));
    EXPECT_EQ(save().data.experience.lv, lvBefore + 1);
    // Level n pays entry n - 1, so the current level is the index of the next one. From level 2,
    // entry 2 is level 3's 30 coins, and the doubled reward adds 60.
    const float levelCoins[] = {10, 20, 30, 40};
    EXPECT_FLOAT_EQ(Coins(), coinsBefore + 2 * levelCoins[lvBefore]);
}

// The two rules are tried apart: levels 1 and 2 are free far below 1000 EXP, level 3 is not at 250
// but is at exactly 1000, so the threshold itself counts.
INSTANTIATE_TEST_SUITE_P(Thresholds, FreeDoubledReward,
                         ::testing::Values(FreeCase{"LevelOne", 1, 0, true},
                                           FreeCase{"LevelTwo", 2, 150, true},
                                           FreeCase{"LevelThree", 3, 250, false},
                                           FreeCase{"LevelThreePastTheThreshold", 3, 1000, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelUp, TheFreeDoubledRewardEndsWithParkLevelTwoAndThePlainButtonComesBack) {
    Start(R"({"isTutorialSuccess": true, "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 1}]},
              "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})");
    // 150 + 50 reaches the 200 of level 3, and level 2 is the last with the doubled reward free by
    // level.
    FillTheBar(50);
    ASSERT_TRUE(Click(kPanel + "objDoubleRewardLevelUpNoAds/doubleRewardLevelUpNoAds"));
    ASSERT_EQ(save().data.experience.lv, 3);
    // Experience is a running total that a level-up doesn't reset: 200 + 100 makes the 300 of
    // level 4.
    FillTheBar(100);
    // The free state must be worked out anew after a level-up. Level 3 with 300 EXP meets neither
    // rule, so the plain button has to return or the player would need a video to go on.
    EXPECT_FALSE(Panel()->isNoAdsEnable);
    EXPECT_FALSE(Shown(kPanel + "objDoubleRewardLevelUpNoAds"));
    ASSERT_TRUE(Click(kPanel + "normalLevelUp"));
    EXPECT_EQ(save().data.experience.lv, 4);
}

TEST_F(LevelUp, ANewParkCollectsItsFirstLevelOnce) {
    // An empty save is a new park. Start-up itself collects level 1's reward: 10 coins and the
    // offer of ST00.
    Start("");
    EXPECT_FLOAT_EQ(Coins(), 10);
    ASSERT_NE(save().data.inventorySaveStructures.GetStructureSaveData("ST00"), nullptr);
    EXPECT_EQ(save().data.inventorySaveStructures.GetStructureSaveData("ST00")->lv, 0);  // offered, not built
    EXPECT_TRUE(save().data.experience.isGetReward);
    EXPECT_EQ(save().data.experience.lv, 1);
    // Asks for the same reward again. With isGetReward already set, the coins stay at 10.
    Panel()->GetParkLevelReward(false, false);
    EXPECT_FLOAT_EQ(Coins(), 10);
}

TEST_F(LevelUp, EveryExperienceSourceReachesTheBar) {
    Start(LevelThreeSave());
    // The cheat adds just what the bar lacks, 300 - 250 = 50.
    Panel()->OnCheatParkLevelUp();  // 50 missing
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.experience.currentExp), 300);
    Panel()->OnCheatParkLevelUp();  // the bar is full: nothing is taken away
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.experience.currentExp), 300);
    // Passive experience: the design gives 1 every 10 s.
    RunSeconds(10.5f);
    // A full bar still takes experience: the passive point brings the total to 301 before any
    // level-up.
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.experience.currentExp), 301);
}

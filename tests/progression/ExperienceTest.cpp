// The park level on its own: loading, next and previous rows, the bar's fill, gains with
// and without the switch that drops experience beyond a full bar.
#include <gtest/gtest.h>

#include <vector>

#include "data/ExperienceLevelData.h"
#include "data/GameData.h"
#include "engine/Debug.h"
#include "progression/Experience.h"
#include "save/ExperienceSave.h"

namespace {

// One row for each number, with park levels counted from 1: {0, 100, 250} makes level 2 need 100
// and level 3 need 250.
std::vector<ExperienceLevelData> Levels(std::vector<float> needed) {
    std::vector<ExperienceLevelData> rows;
    for (size_t i = 0; i < needed.size(); ++i) {
        ExperienceLevelData row;
        row.parkLevel = static_cast<int>(i) + 1;
        row.experienceNeeded = SuperBigFloat(needed[i]);
        rows.push_back(row);
    }
    return rows;
}

ExperienceSave Saved(float exp, int lv, bool isGetReward = false) {
    ExperienceSave save;
    save.currentExp = SuperBigFloat(exp);
    save.lv = lv;
    save.isGetReward = isGetReward;
    return save;
}

// experience is given the addresses of levels and gameData. They are declared before it and so are
// destroyed after it; keep that order.
struct ExperienceTest : ::testing::Test {
    // Checks on each load that the callback has run by the time Load returns. The lambda refers to
    // a local variable, so a later call would come too late.
    void Load(float exp, int lv, bool isGetReward = false) {
        experience.SetData(&levels, &gameData);
        bool called = false;
        experience.Load(Saved(exp, lv, isGetReward), [&] { called = true; });
        ASSERT_TRUE(called);
    }
    float Exp() const { return SuperBigFloat::ToFloat(experience.CurrentExp()); }

    std::vector<ExperienceLevelData> levels = Levels({0, 100, 250});
    GameData gameData;
    Experience experience;
};

}  // namespace

TEST_F(ExperienceTest, BeforeLoadingTheParkIsAtLevelZeroAndTheFirstRowIsNext) {
    experience.SetData(&levels, &gameData);
    EXPECT_EQ(experience.CurrentLevel().parkLevel, 0);
    ASSERT_NE(experience.GetNextLevel(), nullptr);
    EXPECT_EQ(experience.GetNextLevel()->parkLevel, 1);
}

TEST_F(ExperienceTest, LoadsTheSavedRowWithItsRewardFlag) {
    // A saved level of 0 loads as the first row, and 9 as the last one, 3.
    struct Case {
        int lv;
        int expectedLevel;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};  // past the table: the last level
    for (const Case& c : cases) {
        // Loading marks the row it lands on. Without this, a mark left by an earlier round could
        // make the flag check pass for the wrong reason.
        for (auto& row : levels) row.isGetReward = false;
        Load(120, c.lv, true);
        EXPECT_EQ(experience.CurrentLevel().parkLevel, c.expectedLevel) << "lv " << c.lv;
        EXPECT_TRUE(experience.CurrentLevel().isGetReward) << "lv " << c.lv;
        EXPECT_FLOAT_EQ(Exp(), 120);
    }
}

TEST_F(ExperienceTest, LoadingCopiesIntoTheSameAmountObject) {
    // Subscribers hang on this object's onChangeValue, so loading has to change its value and not
    // put another object in its place.
    SuperBigFloat* before = &experience.CurrentExp();
    Load(40, 1);
    EXPECT_EQ(&experience.CurrentExp(), before);
}

TEST_F(ExperienceTest, FillRunsFromThisLevelsRequirementToTheNextAndIsZeroAtTheLastLevel) {
    Load(175, 2);
    // "Previous" is the row the bar starts from, which is the current level itself.
    EXPECT_EQ(experience.GetPreviousLevel()->parkLevel, 2);
    EXPECT_EQ(experience.GetNextLevel()->parkLevel, 3);
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 0.5f);  // (175 - 100) / (250 - 100)
    Load(400, 3);
    EXPECT_EQ(experience.GetNextLevel(), nullptr);
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 0.0f);
}

TEST_F(ExperienceTest, TwoLevelsWithTheSameRequirementGiveAFullOrEmptyBarNotNaN) {
    // Levels 2 and 3 both need 100, so the bar has no length and a plain division would be 0 / 0.
    // Having reached the requirement counts as full, anything less as empty.
    levels = Levels({0, 100, 100});
    Load(100, 2);
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 1.0f);
    Load(50, 2);
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 0.0f);
}

TEST_F(ExperienceTest, WithTheSwitchAFullBarKeepsNoOverflowAndALevelUpStartsAtZero) {
    gameData.data.isNoGainExpWhenFull = true;
    Load(95, 1);  // 5 missing to level 2
    // 95 + 100 would be 195 and is held at 100. Subscribers must hear of that once, with no second
    // call for the trimming.
    int told = 0;
    auto sub = experience.CurrentExp().onChangeValue.Subscribe(
        [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++told; });
    experience.GetEXP(100);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(Exp(), 100);
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 1.0f);
    // Set on the coming row beforehand, so the check below proves that the level-up clears it.
    levels[1].isGetReward = true;
    experience.SuccessUpgradeLevel();
    EXPECT_EQ(experience.CurrentLevel().parkLevel, 2);
    EXPECT_FALSE(experience.CurrentLevel().isGetReward);  // the new level's reward is still to collect
    EXPECT_FLOAT_EQ(Exp(), 0);
}

TEST_F(ExperienceTest, WithoutTheSwitchExperienceCarriesOverToTheNextLevel) {
    Load(95, 1);
    experience.GetEXP(100);
    EXPECT_FLOAT_EQ(Exp(), 195);
    experience.SuccessUpgradeLevel();
    EXPECT_EQ(experience.CurrentLevel().parkLevel, 2);
    EXPECT_FLOAT_EQ(Exp(), 195);
    // The bar now runs from 100 to 250, so 195 fills 95 of 150.
    EXPECT_FLOAT_EQ(experience.GetCurrentEXPFillAmount(), 95.0f / 150.0f);
}

TEST_F(ExperienceTest, AtTheLastLevelALevelUpChangesNothing) {
    Load(300, 3, true);
    experience.SuccessUpgradeLevel();
    // There is no next requirement to gain at the last level, so the cheat adds nothing.
    experience.CheatGetEXP();
    EXPECT_EQ(experience.CurrentLevel().parkLevel, 3);
    EXPECT_TRUE(experience.CurrentLevel().isGetReward);
    EXPECT_FLOAT_EQ(Exp(), 300);
}

TEST_F(ExperienceTest, TheCheatGainsTheNextRequirementAndTheSaveTakesTheLevel) {
    Load(30, 1);
    experience.CheatGetEXP();
    // The cheat adds the whole requirement of level 2, not just the missing 70: 30 + 100 = 130.
    EXPECT_FLOAT_EQ(Exp(), 130);
    ExperienceSave save;
    experience.CurrentLevel().isGetReward = true;
    experience.SaveTo(save);
    // Still 1 although 130 is more than level 2 needs: experience alone does not raise the level,
    // SuccessUpgradeLevel does.
    EXPECT_EQ(save.lv, 1);
    EXPECT_TRUE(save.isGetReward);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save.currentExp), 130);
}

TEST_F(ExperienceTest, AnEmptyTableIsLoggedAndTheCallbackStillRuns) {
    levels.clear();
    // Starts listening before Load, which is where the message is written. Load also checks the
    // callback, so a start that waits for it is not held up by an empty table.
    engine::LogCapture log;
    Load(10, 2);
    EXPECT_TRUE(log.Contains("Experience: the park-level table is empty"));
    EXPECT_EQ(experience.CurrentLevel().parkLevel, 0);
    EXPECT_EQ(experience.GetNextLevel(), nullptr);
}

#pragma once
// The park's level and experience. The current level is a row of the park-level table
// (rows carry the run-time flag isGetReward), so the table must outlive this object;
// before loading the current level is an empty row at park level 0.

#include <functional>
#include <memory>
#include <vector>

#include "core/SuperBigFloat.h"
#include "data/ExperienceLevelData.h"

class ExperienceSave;
struct GameData;

class Experience {
public:
    Experience();

    // The table rows are addressed by position (park level L is row L - 1) and the tuning
    // switch isNoGainExpWhenFull is read at each gain and level change.
    void SetData(std::vector<ExperienceLevelData>* levels, const GameData* gameData);

    ExperienceLevelData& CurrentLevel() { return *currentLevel_; }
    const ExperienceLevelData& CurrentLevel() const { return *currentLevel_; }
    SuperBigFloat& CurrentExp() { return *currentExp_; }
    const SuperBigFloat& CurrentExp() const { return *currentExp_; }
    // A new amount object (listeners of the old one are not carried over).
    void SetCurrentExp(const SuperBigFloat& amount);

    // The row of the saved level (lv 0 loads level 1) takes the saved reward flag, the saved
    // amount is copied into the current amount object, then the callback runs.
    void Load(const ExperienceSave& experienceSave, const std::function<void()>& loadCallback);
    void GetEXP(float exp);
    void CheatGetEXP();
    // The row after the current one; the first row before loading; nullptr at the last level.
    ExperienceLevelData* GetNextLevel();
    const ExperienceLevelData* GetNextLevel() const { return const_cast<Experience*>(this)->GetNextLevel(); }
    // The current level's own row (its requirement is already reached).
    ExperienceLevelData* GetPreviousLevel();
    float GetCurrentEXPFillAmount() const;
    void SuccessUpgradeLevel();
    // Into the save: the amount is copied into its currentExp (the same object stays, with its
    // listeners), lv and isGetReward come from the current level row.
    void SaveTo(ExperienceSave& save) const;

private:
    bool IsNoGainExpWhenFull() const;

    std::vector<ExperienceLevelData>* levels_ = nullptr;
    const GameData* gameData_ = nullptr;
    ExperienceLevelData emptyLevel_;
    ExperienceLevelData* currentLevel_ = &emptyLevel_;
    std::unique_ptr<SuperBigFloat> currentExp_;
};

/*
 * Tracks the park level as a pointer into the caller's level table, and the experience as a
 * separate amount. SetData has to come before Load, which picks the current row. Gains change only
 * the amount; SuccessUpgradeLevel moves to the next row and does not itself check that the
 * requirement is met. With isNoGainExpWhenFull on, gains stop at the next requirement and a
 * level-up restarts from zero; with it off, the amount simply keeps growing.
 */
#include "progression/Experience.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/Debug.h"
#include "save/ExperienceSave.h"

Experience::Experience() : currentExp_(std::make_unique<SuperBigFloat>()) {}

void Experience::SetData(std::vector<ExperienceLevelData>* levels, const GameData* gameData) {
    levels_ = levels;
    gameData_ = gameData;
}

void Experience::SetCurrentExp(const SuperBigFloat& amount) {
    // The old object is destroyed here, so a reference taken earlier from CurrentExp() must not be
    // used afterwards.
    currentExp_ = std::make_unique<SuperBigFloat>(amount);
}

bool Experience::IsNoGainExpWhenFull() const {
    return gameData_ && gameData_->data.isNoGainExpWhenFull;
}

void Experience::Load(const ExperienceSave& experienceSave, const std::function<void()>& loadCallback) {
    if (!levels_ || levels_->empty()) {
        engine::Debug::LogError("Experience: the park-level table is empty");
    } else {
        // Level 7 gives index 6, and level 0 is raised from -1 to index 0.
        size_t index = static_cast<size_t>(std::max(experienceSave.lv - 1, 0));
        // A saved level past the table keeps the park on its last level.
        index = std::min(index, levels_->size() - 1);
        ExperienceLevelData& row = (*levels_)[index];
        row.isGetReward = experienceSave.isGetReward;
        currentExp_->Clone(experienceSave.currentExp);
        currentLevel_ = &row;
    }
    // Runs after a failed load too; the current level is then left as it was.
    if (loadCallback) loadCallback();
}

ExperienceLevelData* Experience::GetNextLevel() {
    if (!levels_ || levels_->empty()) return nullptr;
    auto& rows = *levels_;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Found by the level number in the row, whereas GetPreviousLevel goes by position.
        if (rows[i].parkLevel == currentLevel_->parkLevel)
            return i + 1 < rows.size() ? &rows[i + 1] : nullptr;
    }
    return currentLevel_->parkLevel <= 0 ? &rows.front() : nullptr;
}

ExperienceLevelData* Experience::GetPreviousLevel() {
    if (!levels_ || levels_->empty()) return nullptr;
    // With rows in order from level 1, level 5 gives index 4, which is level 5's own row.
    const size_t index = static_cast<size_t>(std::max(currentLevel_->parkLevel - 1, 0));
    return index < levels_->size() ? &(*levels_)[index] : nullptr;
}

float Experience::GetCurrentEXPFillAmount() const {
    auto* self = const_cast<Experience*>(this);
    const ExperienceLevelData* next = self->GetNextLevel();
    if (!next || !next->experienceNeeded.IsGreater(0.0f)) return 0.0f;
    const ExperienceLevelData* previous = self->GetPreviousLevel();
    const SuperBigFloat from = previous ? previous->experienceNeeded : SuperBigFloat();
    const SuperBigFloat span = next->experienceNeeded.Minus(from);
    // Two levels with the same requirement: there is no span to fill, the bar is full or empty.
    if (!span.IsGreater(0.0f)) return currentExp_->IsGreaterOrEqual(next->experienceNeeded) ? 1.0f : 0.0f;
    // With requirements 100 and 300, an amount of 150 gives 50 / 200 = 0.25. The result is not
    // clamped: 400 gives 1.5.
    return SuperBigFloat::ToFloat(currentExp_->Minus(from).Divide(span));
}

void Experience::GetEXP(float exp) {
    currentExp_->Add(SuperBigFloat(exp));
    const ExperienceLevelData* next = GetNextLevel();
    // With 300 needed, 290 plus 25 is cut back to 300. At the last level there is no next row and
    // so no cut.
    if (next && IsNoGainExpWhenFull() && currentExp_->IsGreaterOrEqual(next->experienceNeeded))
        SetCurrentExp(next->experienceNeeded);
}

void Experience::CheatGetEXP() {
    const ExperienceLevelData* next = GetNextLevel();
    if (!next) return;
    // Adds the whole requirement rather than the missing part, so one call fills the bar from zero
    // or above.
    currentExp_->Add(next->experienceNeeded);
    if (IsNoGainExpWhenFull() && currentExp_->IsGreaterOrEqual(next->experienceNeeded))
        SetCurrentExp(next->experienceNeeded);
}

void Experience::SuccessUpgradeLevel() {
    ExperienceLevelData* next = GetNextLevel();
    if (!next) return;
    // Cleared so that the reward of the level being entered counts as not yet paid.
    next->isGetReward = false;
    if (IsNoGainExpWhenFull()) currentExp_ = std::make_unique<SuperBigFloat>();
    currentLevel_ = next;
}

void Experience::SaveTo(ExperienceSave& save) const {
    save.UpdateExpSave(CurrentExp(), CurrentLevel().parkLevel, CurrentLevel().isGetReward);
}

/*
 * Builds the list of task entries and keeps it in step with the game. Awake only waits for the
 * experience panel; its initialisation subscribes to the game's events and builds the entries, and
 * a repeat rebuilds them from scratch. A game event redraws the entries at once and again in
 * LateUpdate, while a claim on one entry redraws them all. The subscriptions call back into this
 * object, so OnDestroy releases them.
 */
#include "progression/TaskPanel.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "progression/ExperiencePanel.h"
#include "progression/PrestigeConfirmPanel.h"
#include "progression/TaskContent.h"
#include "save/PlayerSave.h"

void TaskPanel::Awake() {
    experienceInitialize_ = ExperiencePanel::onInitialize.Subscribe([this] { OnExperienceInitialize(); });
}

void TaskPanel::OnDestroy() {
    experienceInitialize_.Reset();
    gameSubscriptions_.clear();
    rewardTaps_.clear();
}

void TaskPanel::OnExperienceInitialize() {
    GameDataController* gdc = GameServices::Owner();
    ::PlayerSave* save = gdc ? gdc->playerSave : nullptr;
    if (!save) {
        engine::Debug::Log("TaskPanel: no save store");
        return;
    }
    // A second initialisation must not redraw twice per event.
    gameSubscriptions_.clear();
    gameSubscriptions_.push_back(
        StructuresData::onStructureLevelChanged.Subscribe([this](StructuresData*) { OnGameChanged(); }));
    gameSubscriptions_.push_back(save->data.softCurrency.onChangeValue.Subscribe(
        [this](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { OnGameChanged(); }));
    gameSubscriptions_.push_back(PrestigeConfirmPanel::onPrestige.Subscribe(
        [this](const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&) { OnGameChanged(); }));
    gameSubscriptions_.push_back(
        ExperiencePanel::onLevelUpSuccess.Subscribe([this](bool) { OnGameChanged(); }));
    isExpDelegateSuccess = true;
    CreateButtonFromTasks();
}

void TaskPanel::OnGameChanged() {
    RefreshTaskContent();
    // These are told before the flow that raised them has written the save (an upgrade
    // tells of the ride's new level, a purchase spends, and only then does the ride's record
    // change): look again once the frame's flows are done.
    isRefreshPending_ = true;
}

void TaskPanel::LateUpdate() {
    if (!isRefreshPending_) return;
    // Cleared before the redraw: several events in one frame share a single late redraw, and one
    // raised during it is kept for the next.
    isRefreshPending_ = false;
    RefreshTaskContent();
}

// The claim subscriptions go first, while the entries they listen to still exist. The highest-rank
// list must be emptied too: CreateButtonFromTasks takes a task found there as already built and
// would make no entry for it.
void TaskPanel::DestroyContents() {
    rewardTaps_.clear();
    for (const auto& ref : taskContents) {
        if (TaskContent* entry = ref.get()) {
            // Gone from the list at once: the new entry of the same name is the one found.
            engine::GameObject* go = entry->gameObject();
            go->SetActive(false);
            go->transform().SetParent(nullptr, false);
            engine::Destroy(go);
        }
    }
    taskContents.clear();
    taskMaxLevelDatas.clear();
}

void TaskPanel::CreateButtonFromTasks() {
    // The old entries go before the checks, so a rebuild that fails them leaves an empty list.
    DestroyContents();
    GameDataController* gdc = GameServices::Owner();
    if (!gdc || !gdc->database) {
        engine::Debug::Log("TaskPanel: no design data");
        return;
    }
    if (!taskContent) {
        engine::Debug::Log("TaskPanel: no entry template");
        return;
    }
    const auto& groups = gdc->Database().data.taskData.tasksDatas;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [](const TasksData& g) { return g.taskGroup == kAchievementGroup; });
    if (group == groups.end()) {
        engine::Debug::Log(std::string("TaskPanel: no task group ") + kAchievementGroup);
        return;
    }
    // A task has a row per rank but gets one entry: its first row makes it, later rows only raise
    // the recorded highest rank. Ranks 1, 2 and 3 give one entry and a maxLv of 3. A row whose
    // entry cannot be made is not recorded, so the task's next row tries again.
    for (const TasksData::Data& row : group->data) {
        auto seen = std::find_if(taskMaxLevelDatas.begin(), taskMaxLevelDatas.end(),
                                 [&](const TaskMaxLevelData& m) { return m.uid == row.uniqueID; });
        if (seen != taskMaxLevelDatas.end()) {
            seen->maxLv = std::max(seen->maxLv, row.rank);
            continue;
        }
        engine::GameObject* go = taskContent.Instantiate(contentAcheivementParent.get());
        if (!go) continue;
        go->SetName(row.uniqueID);
        auto* entry = go->GetComponent<TaskContent>();
        if (!entry) {
            engine::Debug::Log("TaskPanel: the entry template has no TaskContent");
            engine::Destroy(go);
            continue;
        }
        taskContents.emplace_back(entry);
        // The entry keeps this pointer into the design data and searches it again after a claim,
        // so the groups must stay in place while the entries live.
        entry->Initialize(row, &*group);
        rewardTaps_.push_back(entry->onRewardTap.Subscribe([this] { RefreshTaskContent(); }));
        taskMaxLevelDatas.push_back(TaskMaxLevelData{row.uniqueID, row.rank});
    }
    // A second pass, since a task's highest rank is known only once the whole group has been read.
    // Matching by identifier still works where Initialize moved an entry to a later row, as a
    // task's rows share it.
    for (const auto& ref : taskContents) {
        TaskContent* entry = ref.get();
        if (!entry) continue;
        for (const TaskMaxLevelData& m : taskMaxLevelDatas) {
            if (m.uid == entry->data.uniqueID) entry->maxLevel = m.maxLv;
        }
    }
    // The entries drew before their highest ranks were known.
    RefreshTaskContent();
}

void TaskPanel::RefreshTaskContent() {
    for (const auto& ref : taskContents) {
        if (TaskContent* entry = ref.get()) entry->RefreshDataToShow();
    }
}

TaskContent* TaskPanel::FindContent(const std::string& uid) const {
    for (const auto& ref : taskContents) {
        TaskContent* entry = ref.get();
        if (entry && entry->data.uniqueID == uid) return entry;
    }
    return nullptr;
}

/*
 * Moves a task entry through its ranks and draws it from the save. Initialize takes a row, settles
 * the task's kind, skips ranks already collected and wires the claim button. A redraw compares the
 * player's value with the row's quantity and picks the button to show. A claim records the rank in
 * the save, pays coins and gems, moves to the next row through RefreshRank and then tells the
 * listeners. The saved rank, read afresh each time, decides whether a rank can still be claimed.
 */
#include "progression/TaskContent.h"

#include "core/SuperBigFloat.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "save/PlayerSave.h"

namespace {

constexpr std::string_view kQuantity = "{[Quantity]}";

std::string WholeNumber(float value) {
    return engine::NumberText::Format(value, "f0");
}

std::string WithQuantity(std::string text, float quantity) {
    const std::string number = WholeNumber(quantity);
    // The search resumes after the inserted number, so inserted text is not scanned again; with a
    // quantity of 25, "{[Quantity]} rides" becomes "25 rides".
    for (size_t at = text.find(kQuantity); at != std::string::npos;
         at = text.find(kQuantity, at + number.size()))
        text.replace(at, kQuantity.size(), number);
    return text;
}

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

TaskContent::TaskType TaskContent::TypeOf(const std::string& uid, TaskType fallback) {
    if (uid == "AC0001") return TaskType::structuresCount;
    if (uid == "AC0002") return TaskType::parkLevel;
    if (uid == "AC0003") return TaskType::upgradeCount;
    if (uid == "AC0004") return TaskType::coinCollect;
    return fallback;
}

::PlayerSave* TaskContent::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

// Can run again on the same entry: the old tap subscription is dropped before a new one is made,
// so one tap does not claim twice. A null group keeps the one already set.
void TaskContent::Initialize(const TasksData::Data& row, const TasksData* group) {
    data = row;
    if (group) tasksData = group;
    m_PlayerSave();
    // The kind first, so that no redraw reads the value of the template's kind.
    taskType = TypeOf(data.uniqueID, taskType);
    RefreshRank();
    RefreshDataToShow();
    readyTap_.Reset();
    if (taskGetRewardReadyButton)
        readyTap_ = taskGetRewardReadyButton->onClick.Subscribe([this] { OnGetRewardButtonTap(); });
}

int TaskContent::SavedRank() {
    ::PlayerSave* save = m_PlayerSave();
    return save ? save->data.taskSave.GetCurrentRank(data.uniqueID) : 0;
}

// With rows of ranks 1, 2 and 3 and a saved rank of 1, an entry on rank 1 moves to 2; with 3 saved
// it rests on 3. If the next rank has no row while a higher one exists, the entry stays where it
// is.
void TaskContent::RefreshRank() {
    if (!tasksData) return;
    const int saved = SavedRank();
    if (saved < data.rank) return;
    const TasksData::Data* next = nullptr;
    const TasksData::Data* top = nullptr;
    for (const TasksData::Data& row : tasksData->data) {
        if (row.uniqueID != data.uniqueID) continue;
        if (!next && row.rank == saved + 1) next = &row;
        if (!top || row.rank > top->rank) top = &row;
    }
    // With every rank collected the entry rests on the task's last goal, not on wherever
    // it stood (a rebuild starts it on the first row).
    const TasksData::Data* shown = next ? next : (top && top->rank <= saved ? top : nullptr);
    if (!shown) return;
    data = *shown;
    RefreshDataToShow();
}

float TaskContent::CurrentValue() {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) return 0;
    switch (taskType) {
        case TaskType::structuresCount:
            return save->GetTaskStructureCount();
        case TaskType::parkLevel:
            return save->GetTaskParkLevel();
        case TaskType::upgradeCount:
            return save->GetTaskUpgradeCount();
        case TaskType::coinCollect:
            return SuperBigFloat::ToFloat(save->GetTaskCoinCollected());
    }
    return 0;
}

std::string TaskContent::ValueText() {
    ::PlayerSave* save = m_PlayerSave();
    if (save && taskType == TaskType::coinCollect) {
        const SuperBigFloat& coins = save->GetTaskCoinCollected();
        // Whole numbers up to 1000 itself, which the short form would write as "1K".
        return coins.IsGreater(1000.0f) ? coins.ToString() : WholeNumber(SuperBigFloat::ToFloat(coins));
    }
    return WholeNumber(CurrentValue());
}

void TaskContent::RefreshDataToShow() {
    if (!m_PlayerSave()) {
        engine::Debug::Log("TaskContent: no save store to read " + data.uniqueID + " from");
        return;
    }
    // maxLevel is 0 until the panel has read the whole group, so an entry's first draws do not
    // count as the highest rank.
    const bool isMax = IsAtMaxLevel();
    if (maxLevelObject) maxLevelObject->SetActive(isMax);
    Set(taskName, WithQuantity(data.description, data.quantity));
    Set(taskProcess, ValueText() + "/" + WholeNumber(data.quantity));
    Set(taskGetCoinRewardText, WholeNumber(data.coinQuantity));
    Set(taskGetCoinRewardReadyText, WholeNumber(data.coinQuantity));
    Set(taskGetGemRewardText, WholeNumber(data.gemQuantity));
    Set(taskGetGemRewardReadyText, WholeNumber(data.gemQuantity));
    // A target of nothing is reached at once.
    const float fill = data.quantity > 0 ? CurrentValue() / data.quantity : 1.0f;
    if (taskProcessFill) taskProcessFill->SetFillAmount(fill);
    // A rank already collected (the last one, or this one while the claim moves on) offers
    // nothing more to claim.
    const bool ready = fill >= 1.0f && SavedRank() < data.rank;
    Show(taskGetRewardReadyButton, ready);
    // Once the highest rank is collected both buttons give way to maxLevelObject; without that
    // object the not-ready button stays.
    Show(taskGetRewardNotReadyButton, !ready && !(isMax && maxLevelObject));
}

void TaskContent::OnGetRewardButtonTap() {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("TaskContent: no save store to pay " + data.uniqueID + " into");
        return;
    }
    if (SavedRank() >= data.rank) {
        engine::Debug::Log("TaskContent: rank " + std::to_string(data.rank) + " of " + data.uniqueID +
                           " is already collected");
        RefreshDataToShow();
        return;
    }
    // The same rule as the fill, with the value read anew because it may have changed since the
    // button was drawn.
    if (data.quantity > 0 && CurrentValue() < data.quantity) {
        engine::Debug::Log("TaskContent: " + data.uniqueID + " has not reached its target");
        return;
    }
    // RefreshRank redraws only if it finds a row to show, so without a group this swap is what
    // takes the claim button away.
    Show(taskGetRewardNotReadyButton, true);
    Show(taskGetRewardReadyButton, false);
    // The rank is recorded before the payment, so that a redraw set off by the currency change
    // finds it collected and does not offer it again. RefreshRank must follow both payments, as it
    // replaces data and with it the amounts to pay.
    save->data.taskSave.UpdateTaskProgress(data.uniqueID, data.rank);
    save->GiveMeSoftCurrency(SuperBigFloat(data.coinQuantity, 0), false);
    save->GiveMeHardCurrency(SuperBigFloat(data.gemQuantity, 0), false);
    RefreshRank();
    onRewardTap.Invoke();
}

#pragma once
// One entry of the task list: the lowest rank of a task not yet collected, the player's
// value against its target, the rank's coin and gem reward, and a claim button once the
// value reaches the target. The value is read from the save at every redraw.

#include <string>

#include "data/TasksData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PlayerSave;

class TaskContent : public engine::Component {
public:
    using NoArg = engine::Event<>;

    enum class TaskType { structuresCount = 0, parkLevel = 1, upgradeCount = 2, coinCollect = 3 };

    // Set on the template; identifiers the game knows take their own kind in Initialize.
    TaskType taskType = TaskType::structuresCount;

    // Scene references; absent parts are skipped.
    engine::Ref<engine::Text> taskName;
    engine::Ref<engine::Text> taskProcess;
    engine::Ref<engine::Text> taskGetCoinRewardText;
    engine::Ref<engine::Text> taskGetCoinRewardReadyText;
    engine::Ref<engine::Text> taskGetGemRewardText;
    engine::Ref<engine::Text> taskGetGemRewardReadyText;
    engine::Ref<engine::Image> taskProcessFill;
    engine::Ref<engine::Button> taskGetRewardNotReadyButton;
    engine::Ref<engine::Button> taskGetRewardReadyButton;
    engine::Ref<engine::GameObject> maxLevelObject;  // shown once the highest rank is collected

    const TasksData* tasksData = nullptr;  // the task's group
    TasksData::Data data;                  // the row of the rank shown
    ::PlayerSave* playerSave = nullptr;
    int maxLevel = 0;   // the task's highest rank; 0 while unknown
    NoArg onRewardTap;  // after a claim

    void Initialize(const TasksData::Data& row, const TasksData* group = nullptr);
    // Moves to the row one rank above the last collected one; with every rank collected,
    // to the task's highest row.
    void RefreshRank();
    void RefreshDataToShow();
    // Pays the rank shown, once, and only when its target is reached.
    void OnGetRewardButtonTap();

    // The save store, taken from the game data owner the first time it is needed.
    ::PlayerSave* m_PlayerSave();
    // The player's value for this task's kind, read from the save now.
    float CurrentValue();
    int SavedRank();
    bool IsAtMaxLevel() { return maxLevel > 0 && SavedRank() >= maxLevel; }

    // The kind an identifier stands for, or `fallback` for an identifier the game does not know.
    static TaskType TypeOf(const std::string& uid, TaskType fallback);

private:
    std::string ValueText();

    engine::Subscription readyTap_;
};

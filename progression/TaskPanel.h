#pragma once
// The task (achievement) panel: one entry per task of the "Achievement" group, built
// when the experience panel has initialised and redrawn whenever rides, coins, the park
// level or a prestige may have moved a task's value.

#include <string>
#include <vector>

#include "data/TaskMaxLevelData.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class TaskContent;

class TaskPanel : public engine::Component {
public:
    static constexpr const char* kAchievementGroup = "Achievement";

    // Scene references.
    engine::Ref<engine::Transform> contentAcheivementParent;  // where the entries are made
    engine::Prefab taskContent;                               // the entry template
    engine::Ref<engine::Transform> contentDailyParent;        // kept for the scene; unused
    engine::Ref<engine::Text> dailyRefreshInText;             // kept for the scene; unused

    std::vector<engine::Ref<TaskContent>> taskContents;  // in creation order
    std::vector<TaskMaxLevelData> taskMaxLevelDatas;     // one per task
    bool isExpDelegateSuccess = false;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnExperienceInitialize();
    void CreateButtonFromTasks();
    void RefreshTaskContent();
    // The entry of a task, or nullptr.
    TaskContent* FindContent(const std::string& uid) const;

private:
    void OnGameChanged();
    void DestroyContents();

    engine::Subscription experienceInitialize_;
    std::vector<engine::Subscription> gameSubscriptions_;  // made once the experience panel is ready
    std::vector<engine::Subscription> rewardTaps_;         // one per entry
    bool isRefreshPending_ = false;
};

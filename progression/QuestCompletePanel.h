#pragma once
// The small banner that tells the player a quest is complete: the quest's description,
// shown for a few seconds over the park.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class QuestCompletePanel : public engine::Component {
public:
    // Scene references.
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> showObj;  // the banner; hidden until a quest completes
    float showSeconds = 3.0f;

    void Awake() override;
    void OnDestroy() override;

    void OnQuestComplete(const std::string& progress);
    void Hide();
    bool IsShown() const;

private:
    enum Slot { kHide };
    engine::Routine HideLater();

    engine::Subscription questComplete_;
};

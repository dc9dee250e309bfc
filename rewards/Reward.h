#pragma once
// One floating price label over a ride: shown with its text for a while, then back to its
// owner's pool and hidden.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}
class RewardPopup;

class Reward : public engine::Component {
public:
    float timer = 0;  // seconds left
    engine::Ref<engine::Text> popupText;
    engine::Ref<RewardPopup> rewardPopup;

    void ShowPopup(RewardPopup* owner, const std::string& msg, float seconds);
    bool IsShowing() const { return IsRoutineRunning(kShow); }

private:
    enum Slot { kShow };
    engine::Routine Showing();
};

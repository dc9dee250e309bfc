/*
 * Shows one label's text and counts it down by frame time in a routine, which then hands the label
 * back to its owner and hides it.
 */
#include "rewards/Reward.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "rewards/RewardPopup.h"

void Reward::ShowPopup(RewardPopup* owner, const std::string& msg, float seconds) {
    rewardPopup = owner;
    if (popupText) {
        popupText->SetText(msg);
    } else {
        engine::Debug::Log("Reward: " + gameObject()->name() + " has no popupText");
    }
    timer = seconds;
    gameObject()->SetActive(true);
    StartRoutine(kShow, Showing());
}

engine::Routine Reward::Showing() {
    while (timer > 0) {
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime();
    }
    // An owner that no longer resolves is skipped, and the label still hides.
    if (RewardPopup* owner = rewardPopup.get()) owner->ReturnToPool(this);
    gameObject()->SetActive(false);
}

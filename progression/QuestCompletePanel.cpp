#include "progression/QuestCompletePanel.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/QuestPanel.h"

void QuestCompletePanel::Awake() {
    questComplete_ =
        QuestPanel::onQuestComplete.Subscribe([this](const std::string& p) { OnQuestComplete(p); });
    Hide();
}

void QuestCompletePanel::OnDestroy() {
    questComplete_.Reset();
}

void QuestCompletePanel::OnQuestComplete(const std::string& progress) {
    if (progressText) progressText->SetText(progress);
    if (showObj) showObj->SetActive(true);
    // Another quest completing while it shows starts the few seconds again.
    StartRoutine(kHide, HideLater());
}

void QuestCompletePanel::Hide() {
    StopRoutine(kHide);
    if (showObj) showObj->SetActive(false);
}

bool QuestCompletePanel::IsShown() const {
    return showObj && showObj->activeInHierarchy();
}

engine::Routine QuestCompletePanel::HideLater() {
    co_await engine::Seconds{showSeconds};
    if (showObj) showObj->SetActive(false);
}

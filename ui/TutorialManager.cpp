#include "ui/TutorialManager.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/GameDataController.h"

void TutorialManager::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { currentWorld = w; });
    if (TriggerOnStart) Init();
}

void TutorialManager::OnDestroy() {
    worldSpawned_.Reset();
}

void TutorialManager::TriggerStartTutorial() {
    if (!init) Init();
}

void TutorialManager::Init() {
    gameObject()->SetActive(true);
    init = true;
    inTutorial = true;
    for (auto& obj : turnOffDuringTutorial) {
        if (obj) obj->SetActive(false);
    }
}

void TutorialManager::SkipTutorial() {
    if (!init) Init();
    inTutorial = false;
    StopAllRoutines();
    if (mainMenu_top) mainMenu_top->SetActive(true);
    if (mainMenu_bot) mainMenu_bot->SetActive(true);
    gameObject()->SetActive(false);
    if (fireworkSystem) fireworkSystem->SetActive(false);
    if (GameDataController* gdc = GameDataController::Instance.get()) {
        gdc->SetSpawnBoat(true);
        gdc->GameData().data.isPauseAutomaticFacility = false;
    }
    if (UpgradePanel_ScrollRect) UpgradePanel_ScrollRect->vertical = true;
    for (auto& obj : turnOffDuringTutorial) {
        if (obj) obj->SetActive(true);
    }
    init = false;
    onTuturialDone.Invoke();
}

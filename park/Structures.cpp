#include "park/Structures.h"

#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/GameDataController.h"
#include "save/PlayerSave.h"

StructuresData& Structures::GetStructureData() {
    if (structuresData) return *structuresData;
    if (!missingData_) {
        engine::Debug::LogError(gameObject()->name() + ": Missing structure data");
        missingData_ = std::make_unique<StructuresData>();
    }
    return *missingData_;
}

bool Structures::IsLock() const {
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->playerSave) return true;
    const auto* entry =
        gdc->PlayerSave().data.inventorySaveStructures.GetStructureSaveData(GetStructureData().uniqueID);
    return !(entry && entry->lv > 0);
}

engine::GameObject* Structures::MainModel() const {
    return mainModel.get();
}

void Structures::SetState(StructuresState s) {
    structuresState = s;
}

void Structures::Initialize() {
    SetState(StructuresState::none);
    LevelCheckingVisualize(false);
}

void Structures::LevelCheckingVisualize(bool) {
    if (objInactive) objInactive->SetActive(true);
    if (objPathActive) objPathActive->SetActive(false);
    isReadyToBuy = false;
    GameDataController* gdc = GameDataController::Instance.get();
    const auto* entry =
        gdc ? gdc->PlayerSave().data.inventorySaveStructures.GetStructureSaveData(GetStructureData().uniqueID)
            : nullptr;
    if (!entry) {
        if (mainModel) mainModel->SetActive(false);
        return;
    }
    if (entry->lv == 0) {
        if (mainModel) mainModel->SetActive(false);
        isReadyToBuy = true;
        return;
    }
    if (objInactive) objInactive->SetActive(false);
    if (objPathActive) objPathActive->SetActive(true);
    if (mainModel) mainModel->SetActive(true);
}

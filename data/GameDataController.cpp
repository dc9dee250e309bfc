/*
 * Holds the pointers to the settings, database and save, and announces switch changes through
 * static events. The pointers must be set before a switch is changed or the ride lists are built.
 * The two lookups answer from those lists, which are empty until
 * RefreshCurrentWorldAvailableStructures has run and do not follow later database changes.
 */
#include "data/GameDataController.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameData.h"
#include "save/PlayerSave.h"

void GameDataController::Awake() {
    Instance = this;
}

void GameDataController::OnApplicationPause(bool paused) {
    if (paused) {
        if (playerSave) playerSave->Save(false, nullptr);
    } else {
        onAppUnpause.Invoke();
    }
}

void GameDataController::SetData(::GameData* g, ::Database* d, ::PlayerSave* p) {
    gameData = g;
    database = d;
    playerSave = p;
}

void GameDataController::SetSpawnBoat(bool isOn) {
    // Stored before the event, so a listener that reads the tuning sees the new state.
    gameData->data.isSpawnBoat = isOn;
    onSetSpawnBoat.Invoke(isOn);
}

void GameDataController::SpawnOnlyOneBoat(float distance) {
    onForceSpawnBoat.Invoke(distance);
}

void GameDataController::SetAutomaticFacility(bool isOn) {
    // True means paused here, whatever the method's name suggests.
    gameData->data.isPauseAutomaticFacility = isOn;
    onPauseAutomaticFacility.Invoke(isOn);
}

void GameDataController::RefreshCurrentWorldAvailableStructures() {
    availableStructures.clear();
    iapStructures.clear();
    for (const auto& row : database->data.experienceLevelDatas) {
        if (!row.rewardVar1.empty()) availableStructures.push_back(row.rewardVar1);
        if (!row.rewardVar2.empty()) availableStructures.push_back(row.rewardVar2);
    }
    for (const auto& content : database->data.iapData.iapContents) {
        if (content.StructureReward.empty()) continue;
        // A bought ride goes into both lists, so IsWorldHadUID is true for it as well.
        availableStructures.push_back(content.StructureReward);
        iapStructures.push_back(content.StructureReward);
    }
}

bool GameDataController::IsWorldHadUID(const std::string& uid) const {
    return std::find(availableStructures.begin(), availableStructures.end(), uid) !=
           availableStructures.end();
}

bool GameDataController::IsStructuresIsIAP(const std::string& uid) const {
    return std::find(iapStructures.begin(), iapStructures.end(), uid) != iapStructures.end();
}

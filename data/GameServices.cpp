/*
 * Looks up the current GameDataController at each call and keeps no pointer of its own, so a
 * result is null when there is no controller or it holds no such object.
 */
#include "data/GameServices.h"

#include "data/GameDataController.h"

GameDataController* GameServices::Owner() {
    return GameDataController::Instance.get();
}

PlayerSave* GameServices::Save() {
    GameDataController* gdc = Owner();
    return gdc ? gdc->playerSave : nullptr;
}

Database* GameServices::Design() {
    GameDataController* gdc = Owner();
    return gdc ? gdc->database : nullptr;
}

GameData* GameServices::Tuning() {
    GameDataController* gdc = Owner();
    return gdc ? gdc->gameData : nullptr;
}

GameData::Data* GameServices::TuningValues() {
    GameData* tuning = Tuning();
    return tuning ? &tuning->data : nullptr;
}

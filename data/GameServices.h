#pragma once
// The one way game code reaches the game's services: the save, the design data, the
// tuning and their holder, the game scene's GameDataController. Each is null outside a
// game scene (or before the controller woke), so callers check and return early.
//
//     if (PlayerSave* save = GameServices::Save()) save->data.coinCollect.Add(earn);

#include "data/GameData.h"

struct Database;
class GameDataController;
class PlayerSave;

class GameServices {
public:
    // The holder of the save, the design data and the tuning (GameDataController::Instance).
    static GameDataController* Owner();
    static PlayerSave* Save();
    // The design database (rides, levels, quests, shop).
    static Database* Design();
    // The tuning settings, and their values alone.
    static GameData* Tuning();
    static GameData::Data* TuningValues();
};

#pragma once
// The game scene's one owner of the tuning settings, the design database and the
// save store, and the home of three global switches. Everything else reaches it
// and what it holds through GameServices (data/GameServices.h).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

struct Database;
struct GameData;
class PlayerSave;

class GameDataController : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using BoolArg = engine::StaticEvent<bool>;
    using FloatArg = engine::StaticEvent<float>;

    static inline engine::Ref<GameDataController> Instance;

    // Data assets (process-wide); set in the scene.
    ::GameData* gameData = nullptr;
    ::Database* database = nullptr;
    ::PlayerSave* playerSave = nullptr;

    std::vector<std::string> availableStructures;
    std::vector<std::string> iapStructures;

    static inline NoArg onAppUnpause{"GameDataController.onAppUnpause"};
    static inline BoolArg onPauseAutomaticFacility{"GameDataController.onPauseAutomaticFacility"};
    static inline BoolArg onSetSpawnBoat{"GameDataController.onSetSpawnBoat"};
    static inline FloatArg onForceSpawnBoat{"GameDataController.onForceSpawnBoat"};

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    ::GameData& GameData() { return *gameData; }
    ::Database& Database() { return *database; }
    ::PlayerSave& PlayerSave() { return *playerSave; }
    void SetData(::GameData* g, ::Database* d, ::PlayerSave* p);

    void SetSpawnBoat(bool isOn);
    void SpawnOnlyOneBoat(float distance);
    void SetAutomaticFacility(bool isOn);
    void RefreshCurrentWorldAvailableStructures();
    bool IsWorldHadUID(const std::string& uid) const;
    bool IsStructuresIsIAP(const std::string& uid) const;
};

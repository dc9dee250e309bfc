/*
 * Declares the scene component that drives the park's start and announces its steps through static
 * events; the store and the tutorial are reached through interfaces, so this code depends on
 * neither implementation. The spawned world travels out through onWorldSpawned, and IdleEarn works
 * out the time away from there.
 */
#pragma once
// Takes the game scene from its first frame to a running park: starts the store,
// loads the save, picks the returning-player, new-player or reset branch, spawns the
// world, and runs the idle-earning check, passive experience and the unlock check.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/IParkStore.h"
#include "park/IParkTutorial.h"

namespace engine {
class Transform;
}
namespace platform {
class StoreController;
}
#include "save/PlayerSave.h"

class Experience;
class GameDataController;
class World;

class GameController : public engine::Component {
public:
    using WorldArg = engine::StaticEvent<World*>;
    using ExpArg = engine::StaticEvent<float, Experience*>;
    using NoArg = engine::StaticEvent<>;

    platform::StoreController* controller = nullptr;
    engine::Ref<IParkTutorial> tutorialManager;
    engine::Ref<World> world;
    engine::Ref<engine::Transform> worldSpawnParentTo;
    engine::Ref<IParkStore> iapController;
    bool isRegisterOnLoadEvent = false;
    int islandCount = 0;

    // One event for the whole program, so subscribers need no controller instance. IdleEarn keeps
    // the world it receives for later resume checks, and takes a null world as a resume check
    // rather than a start.
    static inline WorldArg onWorldSpawned{"GameController.onWorldSpawned"};
    static inline ExpArg onEXPChanged{"GameController.onEXPChanged"};
    static inline NoArg onCheckIdleEarning{"GameController.onCheckIdleEarning"};

    ::PlayerSave* m_PlayerSave();
    GameDataController* m_GameData();

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    void OnIAPInitialized(platform::StoreController* storeController);
    void UpdateIAPOfflineCatalogInventory();
    void OnSaveGameLoaded(PlayerSave::PlayerData& data);
    void SpawnWorld();
    void OnWorldInitialized();
    void SetDefaultCenterPoint();
    void StartPassiveEXP();
    void StopPassiveEXP();
    // Pass a real std::string here: a string literal converts to bool in preference to
    // std::string, so RefreshUnlock("x") would call the bool overload.
    void RefreshUnlock(const std::string& uid);
    void RefreshUnlock(bool isWatchAds);
    void RefreshUnlock();

private:
    enum Slot { kPassiveExp, kIdleEarningCheck };
    engine::Routine IdleEarningCheck();
    engine::Routine PassiveEXP();
    engine::Routine UnlockCheck();

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription onLoaded_;
};

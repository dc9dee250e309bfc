/*
 * Takes the park from shop start-up to a running world, then keeps passive experience and the
 * unlock view going. Once onIAPInitialized arrives, the save is loaded, and OnSaveGameLoaded
 * decides whether to resume the park, wipe it or begin the tutorial. SpawnWorld makes or reuses
 * the world and initialises its islands, whose callbacks count down until the world is announced.
 * Waiting work, such as the experience timer and the unlock check, runs in routines.
 */
#include "park/GameController.h"

#include "core/LoadingHandler.h"
#include "core/SceneNameController.h"
#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Clock.h"
#include "engine/DateTimeText.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PrefabRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "park/Island.h"
#include "park/ParkEvents.h"
#include "park/PlayTime.h"
#include "park/World.h"
#include "platform/StoreTypes.h"
#include "save/PlayerSave.h"

::PlayerSave* GameController::m_PlayerSave() {
    return GameServices::Save();
}

GameDataController* GameController::m_GameData() {
    return GameServices::Owner();
}

// The shop subscription has to be in place before Initialize starts the shop controller, or its
// answer would be missed and the save not loaded. The other three events lead to the same unlock
// check, whatever they carry.
void GameController::Awake() {
    subscriptions_.push_back(ParkEvents::onIAPInitialized.Subscribe(
        [this](platform::StoreController* c) { OnIAPInitialized(c); }));
    subscriptions_.push_back(
        StructuresData::onUnlock.Subscribe([this](const std::string& uid) { RefreshUnlock(uid); }));
    subscriptions_.push_back(ParkEvents::onTutorialDone.Subscribe([this] { RefreshUnlock(); }));
    subscriptions_.push_back(ParkEvents::onLevelUpSuccess.Subscribe([this](bool w) { RefreshUnlock(w); }));
}

void GameController::OnDestroy() {
    subscriptions_.clear();
    if (isRegisterOnLoadEvent) onLoaded_.Reset();
}

void GameController::Initialize() {
    isRegisterOnLoadEvent = false;
    if (iapController) {
        iapController->Initialize();
    } else {
        engine::Debug::Log("iapController is null.");
    }
}

void GameController::OnIAPInitialized(platform::StoreController* storeController) {
    controller = storeController;
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("playerSave is null.");
        return;
    }
    // Subscribed before Load is called, so an event raised during the load reaches
    // OnSaveGameLoaded.
    onLoaded_ = save->onLoaded.Subscribe([this](PlayerSave::PlayerData& data) { OnSaveGameLoaded(data); });
    isRegisterOnLoadEvent = true;
    save->Load();
}

// Copies the shop's current prices and titles into the save, one entry per sku. Without a
// controller it leaves the stored entries as they are. OnSaveGameLoaded calls it, so the entries
// go into the data just loaded.
void GameController::UpdateIAPOfflineCatalogInventory() {
    if (!controller) return;
    for (const platform::Product& product : controller->all()) {
        IAPOfflineCatalogInventory::Data entry;
        entry.sku = product.storeSpecificId;
        entry.localizedPrice = product.localizedPrice;
        entry.localizedPriceString = product.localizedPriceString;
        entry.localizedTitle = product.localizedTitle;
        m_PlayerSave()->data.iapOfflineCatalogInventory.UpdateSku(entry);
    }
}

// Chooses by the tutorial flag, the signs of progress and how cleanly the save was read. A save at
// level 3 with the flag unset is deleted after a clean load and the game scene is loaded again;
// after an unclean load the park is kept and the flag set. Without the flag and without progress,
// the world is spawned and the tutorial begins.
void GameController::OnSaveGameLoaded(PlayerSave::PlayerData& data) {
    UpdateIAPOfflineCatalogInventory();
    data.dtOnStartGame = engine::DateTimeText::Invariant(engine::Clock::UtcNow());
    if (data.isTutorialSuccess) {
        SpawnWorld();
        StartPassiveEXP();
        if (tutorialManager) tutorialManager->SkipTutorial();
        return;
    }
    // One value above zero is enough: currency, experience, level or prestige count.
    bool hasProgress = data.softCurrency.IsGreater(0.0f) || data.experience.currentExp.IsGreater(0.0f) ||
                       data.experience.lv > 0 || data.prestigeCount > 0;
    if (hasProgress && !m_PlayerSave()->LastLoadClean()) {
        // A tutorial flag that did not read is no proof the tutorial was left unfinished; the
        // park is kept and taken as past the tutorial. A load that complained has said so.
        if (!m_PlayerSave()->LastLoadComplained())
            engine::Debug::LogWarning(
                "PlayerSave >> The save shows progress but no readable tutorial flag: kept the park as past "
                "the tutorial");
        data.isTutorialSuccess = true;
        SpawnWorld();
        StartPassiveEXP();
        if (tutorialManager) tutorialManager->SkipTutorial();
        return;
    }
    // Here the load was clean, so the flag is believed: the tutorial was left midway and the park
    // starts over from a deleted save.
    if (hasProgress) {
        m_PlayerSave()->DeleteSave(true);
        // Set before the loading scene is requested, so the target is in place when that scene
        // starts.
        LoadingHandler::SceneToLoad = SceneNameController::GameScene;
        engine::SceneManager::LoadScene(SceneNameController::LoadingScene);
        return;
    }
    SpawnWorld();
    StartPassiveEXP();
    if (tutorialManager) tutorialManager->TriggerStartTutorial();
}

void GameController::SpawnWorld() {
    GameDataController* gdc = m_GameData();
    gdc->RefreshCurrentWorldAvailableStructures();
    // A world that already exists is reused, so a second call initialises its islands again and
    // creates no second world.
    if (!world) {
        const auto& worlds = gdc->Database().data.worldData.worlds;
        if (worlds.empty()) {
            engine::Debug::LogError("SpawnWorld: the design data names no world template");
            return;
        }
        engine::GameObject* go = engine::PrefabRegistry::Instantiate(worlds[0], worldSpawnParentTo.get());
        World* created = go ? go->GetComponent<World>() : nullptr;
        if (!created) {
            engine::Debug::LogError("SpawnWorld: world template '" + worlds[0] + "' has no World");
            return;
        }
        world = created;
    }
    // A reused world may still hold boats and visitors, which are removed before its islands start
    // anew.
    world->DestroyAllBoatAndVisitor();
    // The full count is set before the first island starts, so an island that calls back at once
    // cannot end the countdown early. With three islands the callbacks take it to 2, 1 and 0, and
    // the third announces the world.
    islandCount = static_cast<int>(world->Islands().size());
    for (const engine::Ref<Island>& island : world->Islands()) {
        island->Initialize(m_PlayerSave(), [this] { OnWorldInitialized(); });
    }
}

void GameController::OnWorldInitialized() {
    islandCount -= 1;
    if (islandCount <= 0) {
        onWorldSpawned.Invoke(world.get());
        StartRoutine(kIdleEarningCheck, IdleEarningCheck());
    }
    m_PlayerSave()->isReadyToSave = true;
}

engine::Routine GameController::IdleEarningCheck() {
    // Lets the rest of the frame in which the world was announced run before idle earnings are
    // checked.
    co_await engine::EndOfFrame{};
    onCheckIdleEarning.Invoke();
    SetDefaultCenterPoint();
    co_await engine::NextFrame{};
}

// Focuses the highest unlocked island once the tutorial is done. Until then, or when no island is
// unlocked, the choice is island 0.
void GameController::SetDefaultCenterPoint() {
    if (!world) return;
    world->AddAllCenterPoint();
    const auto& islands = world->Islands();
    if (m_PlayerSave()->data.isTutorialSuccess) {
        // Counting down makes the first match the highest: with islands 0 and 1 of four unlocked,
        // 3 and 2 are passed over and 1 is focused.
        for (int i = static_cast<int>(islands.size()) - 1; i >= 0; --i) {
            if (islands[static_cast<size_t>(i)]->IsUnlocked()) {
                world->RefreshCenterPoint(i);
                return;
            }
        }
    }
    world->RefreshCenterPoint(0);
}

void GameController::StartPassiveEXP() {
    StartRoutine(kPassiveExp, PassiveEXP());
}

void GameController::StopPassiveEXP() {
    StopRoutine(kPassiveExp);
}

// Grants one portion of experience per cooldown and then starts itself again. Held frames do not
// count, so a cooldown of 60 seconds with a 10 second hold takes 70. The cooldown has to be above
// zero, or no frame would pass between two grants.
engine::Routine GameController::PassiveEXP() {
    const auto& exp = m_GameData()->Database().data.experienceDatas;
    float timer = exp.passiveExpCooldown;
    while (timer > 0) {
        co_await engine::NextFrame{};
        if (PlayTime::IsHeld()) continue;
        timer -= engine::Time::deltaTime();
    }
    onEXPChanged.Invoke(exp.passiveExp, nullptr);
    StartPassiveEXP();
}

// The argument only fits the event's signature; the check looks at the islands themselves.
void GameController::RefreshUnlock(const std::string&) {
    RefreshUnlock();
}
void GameController::RefreshUnlock(bool) {
    RefreshUnlock();
}
void GameController::RefreshUnlock() {
    StartRoutine(UnlockCheck());
}

// Two frame ends pass before the islands are read, so changes made meanwhile by other listeners of
// the same event are seen.
engine::Routine GameController::UnlockCheck() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (world && m_PlayerSave()->data.isTutorialSuccess) {
        const auto& islands = world->Islands();
        for (int i = static_cast<int>(islands.size()) - 1; i >= 0; --i) {
            Island* island = islands[static_cast<size_t>(i)].get();
            if (island->IsUnlocked()) {
                world->RefreshCenterPoint(i);
                island->ForceShowRepairWhenUnlocked();
                // Leaves only the loop, because the timed features below have to start as well.
                break;
            }
        }
    }
    // The world is tested again after this wait, since it may be gone by then.
    co_await engine::NextFrame{};
    // The park's timed features start once the unlocks are known.
    if (!world) co_return;
    world->FloatingChestBoxInitialize();
    world->RewardedVideoEmojiInitialize();
    world->HeartEmojiInitialize();
    world->QuestDelayInitialize();
}

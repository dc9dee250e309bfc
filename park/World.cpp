#include "park/World.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/GameDataController.h"
#include "park/IdleEarn.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "progression/QuestPanel.h"
#include "save/PlayerSave.h"
#include "ui/CenterPointFocus.h"
#include "ui/TutorialManager.h"

void World::Awake() {
    subscriptions_.push_back(
        GameDataController::onSetSpawnBoat.Subscribe([this](bool on) { OnSetSpawnBoat(on); }));
    subscriptions_.push_back(
        GameDataController::onForceSpawnBoat.Subscribe([this](float d) { OnForceSpawnOnlyOneBoat(d); }));
    subscriptions_.push_back(Piers::onTransferVisitor.Subscribe(
        [this](Visitor* visitor, bool isEnterIsland) { OnTransferVisitor(visitor, isEnterIsland); }));
    subscriptions_.push_back(
        IdleEarn::onOfflineTimer.Subscribe([this](float s) { CalculateOfflineTime(s); }));
    subscriptions_.push_back(QuestPanel::onSuccess.Subscribe([this] { QuestDelayInitialize(); }));
}

void World::RefreshCenterPoint(int index) {
    if (index == lastestUnlockIndex) return;
    lastestUnlockIndex = index;
    for (auto& cp : allCenterPointFocus) {
        if (cp) cp->SetIsUnlock(false);
    }
    if (index >= 0 && index < static_cast<int>(allCenterPointFocus.size())) {
        if (CenterPointFocus* cp = allCenterPointFocus[static_cast<size_t>(index)].get()) {
            cp->SetIsUnlock(true);
            cp->SetDefaultCenterPoint();
        }
    }
}

void World::AddAllCenterPoint() {
    for (auto& cp : allCenterPointFocus) {
        if (cp) cp->AddDefaultCenterPoint();
    }
}

std::vector<Structures*> World::GetWorldStructures() const {
    std::vector<Structures*> out;
    for (const auto& island : islands) {
        for (const auto& s : island->Structures()) {
            if (s) out.push_back(s.get());
        }
    }
    return out;
}

std::vector<Structures*> World::GetWorldEarnAbleStructures() const {
    std::vector<Structures*> out;
    for (const auto& island : islands) {
        for (const auto& s : island->EarnAbleStructures()) {
            if (s) out.push_back(s.get());
        }
    }
    return out;
}

void World::DestroyAllBoatAndVisitor() {
    for (auto& pier : piers) {
        if (pier) pier->DestroyAllBoatAndVisitor();
    }
    // Nobody is left on the islands.
    currentVisitor = 0;
    visitorAvailableToAddSpecialEmoji.clear();
}

void World::OnTransferVisitor(Visitor* visitor, bool isEnterIsland) {
    auto& list = visitorAvailableToAddSpecialEmoji;
    auto it = std::find_if(list.begin(), list.end(),
                           [visitor](const engine::Ref<Visitor>& r) { return r == visitor; });
    if (isEnterIsland) {
        if (it == list.end()) list.emplace_back(visitor);
    } else if (it != list.end()) {
        list.erase(it);
    }
}

void World::OnSetSpawnBoat(bool isOn) {
    if (!isOn) return;
    for (auto& pier : piers) {
        if (pier) pier->SpawnNextBoat();
    }
}

void World::OnForceSpawnOnlyOneBoat(float distance) {
    for (auto& pier : piers) {
        if (pier) pier->SpawnBoatAtDistance(distance);
    }
}

// ---- idle earnings --------------------------------------------------------------------------

SuperBigFloat World::GetIdleEarning(bool isUseMultiplier) {
    // Visitors per minute the open piers bring, and what the piers themselves earn.
    SuperBigFloat visitorsPerMin;
    SuperBigFloat piersEarning;
    for (const auto& ref : piers) {
        Piers* pier = ref.get();
        if (!pier || pier->IsLock()) continue;
        visitorsPerMin = visitorsPerMin.Plus(pier->GetPiersVisitorPerMin());
        piersEarning = piersEarning.Plus(pier->GetPiersEarningPerMin());
    }
    // Each ride is limited by the whole inflow, not by a share of it.
    SuperBigFloat ridesEarning;
    for (const auto& island : islands) {
        for (const auto& ref : island->EarnAbleStructures()) {
            Structures* ride = ref.get();
            if (!ride || ride->IsLock()) continue;
            ridesEarning = ridesEarning.Plus(ride->GetStructuresEarningPerMin(visitorsPerMin));
        }
    }
    SuperBigFloat rate = ridesEarning.Plus(piersEarning).Divide(60.0f);
    if (!isUseMultiplier) return rate;
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->gameData) {
        engine::Debug::Log("GetIdleEarning: no game data for idleMultiplier");
        return rate;
    }
    return rate.Multiply(gdc->GameData().data.idleMultiplier);
}

void World::CalculateOfflineTime(float secPass) {
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->playerSave || !gdc->gameData || !gdc->database) return;
    PlayerSave::PlayerData& data = gdc->PlayerSave().data;
    const ::GameData::Data& tuning = gdc->GameData().data;
    const EXPUnlocksData& unlocks = gdc->Database().data.expUnlocksData;
    const SuperBigFloat& exp = data.experience.currentExp;
    // A feature that no unlock entry names never unlocks.
    auto unlocked = [&](EXPUnlocksData::Type type) {
        std::optional<SuperBigFloat> req = unlocks.GetEXPReq(type);
        return req && exp.IsGreaterOrEqual(*req);
    };
    if (unlocked(EXPUnlocksData::Type::VideoEmoji) &&
        data.rewardedVideoEmojiTimePass < tuning.videoEmojiAppearTimer)
        data.rewardedVideoEmojiTimePass += secPass;
    // The box that time away earns is placed by the chest-box routine once it has passed its timer.
    if (unlocked(EXPUnlocksData::Type::FloatingBox) && data.floatingChestBoxInventory.data.empty())
        data.floatingChestBoxTimePass += secPass;
    if (data.heartEmojiTimePass < tuning.heartEmojiAppearTimer) data.heartEmojiTimePass += secPass;
    if (data.questInventory.delayTimer > 0) data.questInventory.delayTimer -= secPass;
}

// ---- quest delay ----------------------------------------------------------------------------

namespace {

QuestInventory* SavedQuests() {
    GameDataController* gdc = GameDataController::Instance.get();
    return gdc && gdc->playerSave ? &gdc->PlayerSave().data.questInventory : nullptr;
}

}  // namespace

void World::QuestDelayInitialize() {
    StopRoutine(kQuestDelay);
    StartRoutine(kQuestDelay, QuestDelayRoutine());
}

engine::Routine World::QuestDelayRoutine() {
    while (true) {
        QuestInventory* quests = SavedQuests();
        if (!quests || !quests->isCollectReward || TutorialManager::inTutorial.get()) {
            co_await engine::NextFrame{};
            co_return;
        }
        if (!gameObject()->activeInHierarchy()) co_return;
        while (quests->delayTimer > 0) {
            float second = 1.0f;
            while (second > 0) {
                co_await engine::NextFrame{};
                second -= engine::Time::deltaTime();
            }
            // The save may have been read again meanwhile; its record is the same object.
            quests = SavedQuests();
            if (!quests) co_return;
            quests->delayTimer -= 1.0f;
        }
        onQuestDelayDone.Invoke();
        // The assignment clears isCollectReward, which ends the routine at the next round.
        float second = 1.0f;
        while (second > 0) {
            co_await engine::NextFrame{};
            second -= engine::Time::deltaTime();
        }
    }
}

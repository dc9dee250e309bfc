/*
 * Works out the park's idle earnings, moves the unlocked camera centre point and runs the timed
 * extras: quest delay, chest boxes and two emoji bubbles. Awake ties events to handlers, and those
 * for the extras stop and restart a coroutine in its own slot. The coroutines count seconds in the
 * save, so a restart continues the count and CalculateOfflineTime can add time away to the same
 * fields. After a wait they fetch that record again, since it may be gone.
 */
#include "park/World.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "park/CenterPointFocus.h"
#include "park/IFloatingChest.h"
#include "park/IdleEarn.h"
#include "park/Island.h"
#include "park/ParkEvents.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "save/PlayerSave.h"

void World::Awake() {
    subscriptions_.push_back(
        GameDataController::onSetSpawnBoat.Subscribe([this](bool on) { OnSetSpawnBoat(on); }));
    subscriptions_.push_back(
        GameDataController::onForceSpawnBoat.Subscribe([this](float d) { OnForceSpawnOnlyOneBoat(d); }));
    subscriptions_.push_back(Piers::onTransferVisitor.Subscribe(
        [this](Visitor* visitor, bool isEnterIsland) { OnTransferVisitor(visitor, isEnterIsland); }));
    subscriptions_.push_back(
        IdleEarn::onOfflineTimer.Subscribe([this](float s) { CalculateOfflineTime(s); }));
    subscriptions_.push_back(ParkEvents::onQuestSuccess.Subscribe([this] { QuestDelayInitialize(); }));
    subscriptions_.push_back(
        ParkEvents::onChestBoxSuccess.Subscribe([this] { FloatingChestBoxInitialize(); }));
    for (auto* video : {&ParkEvents::onVideoEmojiSuccess, &Visitor::onRewardedVideoEmojiDisappear})
        subscriptions_.push_back(video->Subscribe([this] { RewardedVideoEmojiInitialize(); }));
    for (auto* heart : {&ParkEvents::onHeartEmojiSuccess, &Visitor::onHeartEmojiDisappear})
        subscriptions_.push_back(heart->Subscribe([this] { HeartEmojiInitialize(); }));
}

void World::RefreshCenterPoint(int index) {
    if (index == lastestUnlockIndex) return;
    lastestUnlockIndex = index;
    // Everything is locked first, so at most one point ends up unlocked; an index outside the
    // list, such as 3 with three points, leaves them all locked.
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

// The pointers are borrowed from the islands' references. Empty structure entries are skipped, but
// each island entry must be set, as it is used untested.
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

// Holds each visitor at most once: a second entry and an unmatched exit change nothing. A
// duplicate would double that visitor's chance of being picked and would remain after one exit.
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
    // This pass must finish before the rides are reckoned, since each ride is given the full
    // total: open piers bringing 10 and 20 visitors per minute give every open ride 30.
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
    // Both sums are per minute and the result is per second: 300 from rides and 60 from piers make
    // 360 / 60 = 6.
    SuperBigFloat rate = ridesEarning.Plus(piersEarning).Divide(60.0f);
    if (!isUseMultiplier) return rate;
    GameDataController* gdc = GameServices::Owner();
    if (!gdc || !gdc->gameData) {
        engine::Debug::Log("GetIdleEarning: no game data for idleMultiplier");
        return rate;
    }
    return rate.Multiply(gdc->GameData().data.idleMultiplier);
}

namespace {

// The controller with all it holds (save, tuning, design data), or nullptr.
GameDataController* Controller() {
    GameDataController* gdc = GameServices::Owner();
    return gdc && gdc->playerSave && gdc->gameData && gdc->database ? gdc : nullptr;
}

// A feature that no unlock entry names never unlocks.
bool Unlocked(GameDataController& gdc, EXPUnlocksData::Type type) {
    std::optional<SuperBigFloat> req = gdc.Database().data.expUnlocksData.GetEXPReq(type);
    return req && gdc.PlayerSave().data.experience.currentExp.IsGreaterOrEqual(*req);
}

// About one second of game time, counted from this frame.
engine::Routine OneSecond() {
    // The overshoot of the last frame is dropped: with frames of 0.3 s this ends after four, at
    // 1.2 s. It waits at least one frame, which keeps the polling loops from spinning within a
    // frame.
    float second = 1.0f;
    while (second > 0) {
        co_await engine::NextFrame{};
        second -= engine::Time::deltaTime();
    }
}

}  // namespace

void World::CalculateOfflineTime(float secPass) {
    GameDataController* gdc = Controller();
    if (!gdc) return;
    PlayerSave::PlayerData& data = gdc->PlayerSave().data;
    const ::GameData::Data& tuning = gdc->GameData().data;
    // The time away is added whole while the count is short, so it may pass the limit: 50 + 3600
    // against a limit of 90 gives 3650, which the routine's >= test reads as full. A full count
    // takes no more.
    if (Unlocked(*gdc, EXPUnlocksData::Type::VideoEmoji) &&
        data.rewardedVideoEmojiTimePass < tuning.videoEmojiAppearTimer)
        data.rewardedVideoEmojiTimePass += secPass;
    if (Unlocked(*gdc, EXPUnlocksData::Type::FloatingBox)) {
        // No time is credited beside a waiting box. However long the absence, one call yields at
        // most one box, because AppearNewBox sets the count back to zero instead of keeping the
        // surplus.
        if (data.floatingChestBoxInventory.data.empty()) data.floatingChestBoxTimePass += secPass;
        if (data.floatingChestBoxTimePass >= tuning.floatingBoxAppearTimer) AppearNewBox();
    }
    if (data.heartEmojiTimePass < tuning.heartEmojiAppearTimer) data.heartEmojiTimePass += secPass;
    // The delay may fall below zero, 30 left minus 100 away giving -70; QuestDelayRoutine tests
    // for > 0, so that means it has run out.
    if (data.questInventory.delayTimer > 0) data.questInventory.delayTimer -= secPass;
}

// ---- quest delay ----------------------------------------------------------------------------

namespace {

QuestInventory* SavedQuests() {
    GameDataController* gdc = GameServices::Owner();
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
        if (!quests || !quests->isCollectReward || ParkEvents::inTutorial.get()) {
            co_await engine::NextFrame{};
            co_return;
        }
        if (!gameObject()->activeInHierarchy()) co_return;
        // The delay drops in whole steps, so a fraction is rounded up: 2.5 goes to 1.5, 0.5 and
        // -0.5, about three seconds in all. The activity test above is not repeated during this
        // countdown.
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
        // With the delay already at zero or less this is raised at once, and again about every
        // second until isCollectReward clears, so listeners must bear repeated calls.
        onQuestDelayDone.Invoke();
        // The assignment clears isCollectReward, which ends the routine at the next round.
        float second = 1.0f;
        // Without this pause, a round with no delay left and isCollectReward still set would go
        // straight back to the event within the same frame.
        while (second > 0) {
            co_await engine::NextFrame{};
            second -= engine::Time::deltaTime();
        }
    }
}

// ---- floating chest boxes -------------------------------------------------------------------

void World::PlaceChestBoxes() {
    const int island = lastestUnlockIndex < 0 ? 0 : lastestUnlockIndex;
    for (auto& box : floatingChestBoxes) {
        if (box) box->MoveToIsland(island);
    }
}

IFloatingChest* World::ShownChestBox() const {
    for (const auto& box : floatingChestBoxes) {
        if (box && box->gameObject()->activeInHierarchy()) return box.get();
    }
    return nullptr;
}

void World::FloatingChestBoxInitialize() {
    GameDataController* gdc = Controller();
    if (!gdc) {
        engine::Debug::Log("FloatingChestBoxInitialize: no save or design data");
        return;
    }
    // The save, not the objects, says which boxes wait.
    const Floating_Chest_Box_Inventory& inventory = gdc->PlayerSave().data.floatingChestBoxInventory;
    PlaceChestBoxes();
    // Hiding and numbering come first, so a box left visible from an earlier state vanishes unless
    // the save names it. boxIndex equals the place in the list, the same number AppearNewBox
    // stores.
    for (size_t i = 0; i < floatingChestBoxes.size(); ++i) {
        if (IFloatingChest* box = floatingChestBoxes[i].get()) {
            box->gameObject()->SetActive(false);
            box->boxIndex = static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < floatingChestBoxes.size(); ++i) {
        IFloatingChest* box = floatingChestBoxes[i].get();
        // The first argument must match the 0 that AppearNewBox passes to Add, or saved boxes
        // would not be found.
        if (box && inventory.IsHadBox(0, static_cast<int>(i))) box->gameObject()->SetActive(true);
    }
    StopRoutine(kFloatingBox);
    StartRoutine(kFloatingBox, FloatingBoxRoutine());
}

// Counts seconds towards the next box. It ends at once while a box waits, in the tutorial or below
// the experience threshold, so FloatingChestBoxInitialize has to run again after any of these
// changes.
engine::Routine World::FloatingBoxRoutine() {
    GameDataController* gdc = Controller();
    if (!gdc || ParkEvents::inTutorial.get() ||
        !gdc->PlayerSave().data.floatingChestBoxInventory.data.empty() ||
        !Unlocked(*gdc, EXPUnlocksData::Type::FloatingBox))
        co_return;
    while (true) {
        // The save may have been read again meanwhile; its record is the same object.
        gdc = Controller();
        if (!gdc) co_return;
        // A box that came meanwhile (time away on a return) ends the wait: time counted beside
        // a waiting box would hand out the next one the moment this one is opened.
        if (!gdc->PlayerSave().data.floatingChestBoxInventory.data.empty()) co_return;
        if (gdc->PlayerSave().data.floatingChestBoxTimePass >= gdc->GameData().data.floatingBoxAppearTimer)
            break;
        co_await OneSecond();
        gdc = Controller();
        if (!gdc || !gdc->PlayerSave().data.floatingChestBoxInventory.data.empty()) co_return;
        gdc->PlayerSave().data.floatingChestBoxTimePass += 1.0f;
    }
    AppearNewBox();
}

void World::AppearNewBox() {
    GameDataController* gdc = Controller();
    if (!gdc) return;
    PlayerSave::PlayerData& data = gdc->PlayerSave().data;
    // Both CalculateOfflineTime and FloatingBoxRoutine come here, and this test keeps them from
    // placing a second box beside a waiting one.
    if (!data.floatingChestBoxInventory.data.empty()) return;
    PlaceChestBoxes();
    std::vector<int> free;
    for (size_t i = 0; i < floatingChestBoxes.size(); ++i) {
        IFloatingChest* box = floatingChestBoxes[i].get();
        // activeSelf looks at the box's own switch, so a box hidden only by an inactive parent
        // still occupies its spot.
        if (box && !box->gameObject()->activeSelf()) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return;
    // The draw picks a place in free, not a spot: with free holding 0, 2 and 5, a draw of 1 gives
    // spot 2.
    const int spot = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    data.floatingChestBoxInventory.Add(0, spot);
    floatingChestBoxes[static_cast<size_t>(spot)]->gameObject()->SetActive(true);
    data.floatingChestBoxTimePass = 0;
}

// ---- special emoji bubbles ------------------------------------------------------------------

void World::RewardedVideoEmojiInitialize() {
    StopRoutine(kVideoEmoji);
    StartRoutine(kVideoEmoji, RewardedVideoEmojiRoutine());
}

void World::HeartEmojiInitialize() {
    StopRoutine(kHeartEmoji);
    StartRoutine(kHeartEmoji, HeartEmojiRoutine());
}

engine::Routine World::RewardedVideoEmojiRoutine() {
    co_await SpecialEmojiRoutine(true);
}

engine::Routine World::HeartEmojiRoutine() {
    co_await SpecialEmojiRoutine(false);
}

// One body serves both bubbles: fill the saved count, then look for a visitor to carry the bubble.
// The routine ends on handing it over and is started again by the events wired in Awake.
engine::Routine World::SpecialEmojiRoutine(bool isVideo) {
    // Written without ?: : g++ 12 may evaluate both arms of one inside a coroutine.
    engine::Ref<Visitor>* current = &currentHeartVisitor;
    // Pointers to members name the field without binding to one record, so each use goes through
    // the controller fetched just before.
    float PlayerSave::PlayerData::*count = &PlayerSave::PlayerData::heartEmojiTimePass;
    float ::GameData::Data::*appearTimer = &::GameData::Data::heartEmojiAppearTimer;
    bool Visitor::*carries = &Visitor::isHeartEmojiShow;
    if (isVideo) {
        current = &currentRewardedVideoVisitor;
        count = &PlayerSave::PlayerData::rewardedVideoEmojiTimePass;
        appearTimer = &::GameData::Data::videoEmojiAppearTimer;
        carries = &Visitor::isRewardedVideoEmojiShow;
    }
    if (Visitor* v = current->get(); v && !(v->*carries)) current->reset();
    GameDataController* gdc = Controller();
    if (!gdc || ParkEvents::inTutorial.get()) co_return;
    // Only the video bubble waits for an experience threshold.
    if (isVideo && !Unlocked(*gdc, EXPUnlocksData::Type::VideoEmoji)) co_return;
    while (true) {
        gdc = Controller();
        if (!gdc) co_return;
        if (gdc->PlayerSave().data.*count >= gdc->GameData().data.*appearTimer) break;
        co_await OneSecond();
        gdc = Controller();
        if (!gdc) co_return;
        gdc->PlayerSave().data.*count += 1.0f;
    }
    // The count stays full until a bubble is redeemed: one that leaves the park with its
    // visitor passes on at once.
    while (true) {
        // A visitor still carrying this bubble blocks a new one; if the flag has gone, the search
        // resumes.
        Visitor* carrier = current->get();
        if (carrier && !(carrier->*carries)) carrier = nullptr;
        if (!carrier && !visitorAvailableToAddSpecialEmoji.empty()) {
            const int pick =
                engine::Random::Range(0, static_cast<int>(visitorAvailableToAddSpecialEmoji.size()));
            Visitor* v = visitorAvailableToAddSpecialEmoji[static_cast<size_t>(pick)].get();
            // The reference may be empty, and a visitor already showing either bubble is refused,
            // so this routine does not put two on one visitor. A refusal is not redrawn at once;
            // the next try comes about a second later.
            if (v && !v->isRewardedVideoEmojiShow && !v->isHeartEmojiShow) {
                *current = v;
                if (isVideo) {
                    v->AddRewardedVideo();
                } else {
                    v->AddHeart();
                }
                co_return;
            }
        }
        co_await OneSecond();
    }
}

#pragma once
// One park: its islands in a fixed order, its piers and one camera centre point per
// island, with the count and cap of visitors on the islands.

#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

class CenterPointFocus;
class IFloatingChest;
class GameDataController;
class Island;
class Piers;
class PlayerSave;
class Structures;
class Visitor;

class World : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;

    // The quest delay has run out: a collected quest reward still waits for its successor.
    static inline NoArg onQuestDelayDone{"World.onQuestDelayDone"};

    std::vector<engine::Ref<Island>> islands;
    std::vector<engine::Ref<Piers>> piers;
    std::vector<engine::Ref<CenterPointFocus>> allCenterPointFocus;
    int maximumVisitor = 60;
    int currentVisitor = 0;
    int lastestUnlockIndex = -1;
    std::vector<engine::Ref<Visitor>> visitorAvailableToAddSpecialEmoji;  // visitors now on an island
    // The chest boxes, by spot (the save names a box by its place here), and the visitors
    // that carry the two special emoji bubbles.
    std::vector<engine::Ref<IFloatingChest>> floatingChestBoxes;
    engine::Ref<Visitor> currentRewardedVideoVisitor;
    engine::Ref<Visitor> currentHeartVisitor;

    const std::vector<engine::Ref<Island>>& Islands() const { return islands; }
    const std::vector<engine::Ref<Piers>>& m_Piers() const { return piers; }
    int MaximumVisitor() const { return maximumVisitor; }

    void Awake() override;

    void RefreshCenterPoint(int index);
    void AddAllCenterPoint();
    std::vector<Structures*> GetWorldStructures() const;
    std::vector<Structures*> GetWorldEarnAbleStructures() const;
    void DestroyAllBoatAndVisitor();

    void OnSetSpawnBoat(bool isOn);
    void OnForceSpawnOnlyOneBoat(float distance);
    void OnTransferVisitor(Visitor* visitor, bool isEnterIsland);

    // Idle earnings: coins per second of the whole park, and the offline catch-up of the
    // timers that run while the game is closed (answers IdleEarn.onOfflineTimer).
    SuperBigFloat GetIdleEarning(bool isUseMultiplier);
    void CalculateOfflineTime(float secPass);

    // (Re)starts the routine that counts the save's quest delay down and then asks for the
    // next quest, while a claimed quest has no successor.
    void QuestDelayInitialize();

    // Chest boxes: the shown boxes rebuilt from the save and the box timer (re)started; a new
    // box at a free spot picked at random, when none waits. The box shown now, or nullptr.
    void FloatingChestBoxInitialize();
    void AppearNewBox();
    IFloatingChest* ShownChestBox() const;
    // The special emoji bubbles: each timer (re)started, handing its bubble to a visitor in the
    // park once it is full.
    void RewardedVideoEmojiInitialize();
    void HeartEmojiInitialize();

private:
    enum Slot { kQuestDelay, kFloatingBox, kVideoEmoji, kHeartEmoji };
    engine::Routine QuestDelayRoutine();
    engine::Routine FloatingBoxRoutine();
    engine::Routine RewardedVideoEmojiRoutine();
    engine::Routine HeartEmojiRoutine();
    engine::Routine SpecialEmojiRoutine(bool isVideo);
    // The boxes float by the island in view.
    void PlaceChestBoxes();

    std::vector<engine::Subscription> subscriptions_;
};

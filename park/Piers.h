#pragma once
// A pier: the park's gate. It sends boats along a water route; a docked boat unloads a
// boatload under the park's visitor cap, the visitors pay at the pier, cross its bridge
// onto the island, and come back later to leave by the out-lane and a boat. A pier is a
// ride that replaces part of the ride behaviour.

#include <vector>

#include "engine/Event.h"
#include "engine/StaticEvent.h"
#include "park/Structures.h"

class Boat;
class PathLogic;
class Spawner;

class Piers : public Structures {
public:
    using OnTransferVisitor = engine::StaticEvent<Visitor*, bool>;

    engine::Ref<Spawner> spawner;
    bool isVisitorSpawn = false;
    int waitingForSpawnVisitorAmount = 0;
    std::vector<engine::Ref<Visitor>> queuingToEnterIsland;
    std::vector<engine::Ref<Visitor>> visitorsLeaveVirtual;
    std::vector<engine::Ref<Visitor>> visitorsLeavePhysical;
    int spawnTeam = 0;
    engine::Ref<PathLogic> leavePathLogic;
    engine::Ref<PathLogic> jumpPathLogic;
    static inline OnTransferVisitor onTransferVisitor{"Piers.onTransferVisitor"};
    bool isPremium = false;
    engine::Ref<PathLogic> boatStartPath;
    std::vector<engine::Ref<PathLogic>> pathLogicsBoatSpawnCalculate;
    bool isRandomSpawn = false;
    bool isBoatSpawn = false;
    engine::Ref<Boat> boat;
    std::vector<engine::Ref<Boat>> boats;
    static inline engine::StaticEvent<engine::Transform*> onBoatSpawn{"Piers.onBoatSpawn"};
    float boatBoostMultiplier = 0;
    float visitorBoostMultiplier = 0;
    engine::Event<float> onPiersTap;
    static inline engine::StaticEvent<float> onPiersTapAllVisitor{"Piers.onPiersTapAllVisitor"};

    // Replaced ride operations.
    void SubscribeBoosterEvent(bool isSubscribe) override;
    void SetStructuresData() override;
    void LevelCheckingVisualize(bool isWatchAds) override;
    void RefreshSeatsByCapacity() override {}
    bool IsNotEnterable(int team, Visitor* visitor) override;
    void AssignPlayingQueueToSeat() override;
    void ReachEndPositionPathLogic(Visitor* visitor) override;
    void ResetValue() override;
    void TapBoost(bool isNotStructures) override;
    void OnBoosterBoostEvent(float multiplier, bool isOn, float timer) override;

    // Boats.
    void StartSpawnBoat();
    void SpawnNextBoat();
    void SpawnBoatAtDistance(float distance);
    void OnBoatReachPiersCallback();
    void RemoveBoatsFromPiers(Boat* retired);
    void SpawnBoatAndVisitor();
    void DestroyAllBoatAndVisitor();

    // Visitors.
    void AddVisitorAmount() { waitingForSpawnVisitorAmount += 1; }
    void StartTransferVisitor();
    bool IsHadLeavingQueue() const;
    bool IsVisitorLeavable(Visitor* visitor);
    void TakeVisitorFromPiersLeavingVirtualQueue();
    void PrewarmSpawn(PathLogic* prewarmPathLogic);
    void OnVisitorBoost(float multiplier, bool isOn, float timer);

    Boat* m_Boat() const;
    int SpawnTeam() const { return spawnTeam; }
    int Capacity() const;
    float RouteLength() const;  // the trip from the start segment to the docking segment

    // Earnings rate, for idle earnings.
    SuperBigFloat GetPiersVisitorPerMin();
    SuperBigFloat GetPiersEarningPerMin();

private:
    enum Slot { kSpawnBoat = 200, kToBridge, kToIsland, kToOutLane, kPierTapBoost };

    engine::Routine SpawnBoatRoutine(bool isForceSpawn, float spawnDistance);
    engine::Routine TransferVisitorFromBoatToPiersBridge();
    engine::Routine TransferVisitorFromPiersToFirstPath();
    engine::Routine TransferVisitorFromPiersToPiersBridge();
    engine::Routine PierTapBoostRoutine();
    void ReturnToPool(Visitor* visitor);
    bool IsBought() const;

    engine::Subscription visitorBoosterSubscription_;
};

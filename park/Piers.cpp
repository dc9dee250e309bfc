/*
 * Runs the pier's traffic as routines that hand visitors on through lists. Inbound,
 * waitingForSpawnVisitorAmount is drawn down onto the bridge, paying visitors pass from
 * playingQueue to queuingToEnterIsland, and a second routine releases them onto the island.
 * Outbound, arrivals wait hidden in visitorsLeaveVirtual, a third routine moves them to
 * visitorsLeavePhysical as the out-lane has room, and the front one boards while the boat takes
 * visitors. Boats are spawned through a single routine slot, and the latest one is the boat that
 * docks and loads.
 */
#include "park/Piers.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "park/Boat.h"
#include "park/ParkEvents.h"
#include "park/PathLogic.h"
#include "park/PlayTime.h"
#include "park/Spawner.h"
#include "park/UI_Process.h"
#include "park/Visitor.h"
#include "park/World.h"

namespace {

// A missing segment or curve counts as 0, so it adds nothing to the route.
float Length(const engine::Ref<PathLogic>& segment) {
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    return curve ? curve->length() : 0.0f;
}

}  // namespace

// ---- replaced ride operations -------------------------------------------------------------

void Piers::SubscribeBoosterEvent(bool isSubscribe) {
    // The pier takes the booster's pier and visitor events instead of the ride event.
    boosterSubscription_.Reset();
    // Both subscriptions are dropped first, so subscribing twice still leaves one listener for
    // each event.
    visitorBoosterSubscription_.Reset();
    if (!isSubscribe) return;
    boosterSubscription_ = ParkEvents::onBoostPier.Subscribe(
        [this](float power, bool isOn, float timer) { OnBoosterBoostEvent(power, isOn, timer); });
    visitorBoosterSubscription_ = ParkEvents::onBoostVisitor.Subscribe(
        [this](float power, bool isOn, float timer) { OnVisitorBoost(power, isOn, timer); });
}

// Loading the data and checking the level both try to start the traffic; isBoatSpawn and
// isVisitorSpawn turn the repeats into no-ops.
void Piers::SetStructuresData() {
    Structures::SetStructuresData();
    StartSpawnBoat();
    StartTransferVisitor();
}

// The argument is dropped: the ride's part always runs with false.
void Piers::LevelCheckingVisualize(bool) {
    Structures::LevelCheckingVisualize(false);
    StartSpawnBoat();
    StartTransferVisitor();
}

bool Piers::IsNotEnterable(int team, Visitor*) {
    // Visitors leave the park by the pier they came by.
    return team != spawnTeam;
}

void Piers::AssignPlayingQueueToSeat() {
    if (playingQueue.empty()) return;
    Visitor* v = playingQueue.front().get();
    // The entry goes before the null test, so an empty reference cannot block the visitors behind
    // it.
    playingQueue.erase(playingQueue.begin());
    if (!v) return;
    v->SetUsingStructure(true, this);
    v->SetModelActive(false, -1.0f, false);
    // No seat is assigned: the visitor is hidden, pays, and waits here for
    // TransferVisitorFromPiersToFirstPath to show it again.
    queuingToEnterIsland.emplace_back(v);
    ReceiveTicketPrice(GetStructureData().TicketPrice(), v);
    GameDataController* gdc = GameServices::Owner();
    GetEXP(gdc && gdc->database ? gdc->Database().data.experienceDatas.guestEntersParkExp : 0.0f);
}

// PathLogic::ReturnPath calls this when the segment's owner is an unlocked pier. The visitor is
// only hidden and listed here; it reappears when the out-lane has a free place. The false in
// onTransferVisitor marks leaving, against the true sent on entering the island.
void Piers::ReachEndPositionPathLogic(Visitor* visitor) {
    if (!visitor) return;
    onTransferVisitor.Invoke(visitor, false);
    visitor->SetUsingStructure(true, this);
    ForceRemoveVirtualQueue(visitor);
    visitorsLeaveVirtual.emplace_back(visitor);
    visitor->SetModelActive(false, 0.0f, false);
    visitor->ResetEmojiVariable();
}

void Piers::ResetValue() {
    Structures::ResetValue();
    // Clearing the two flags is what lets StartSpawnBoat and StartTransferVisitor run again.
    isBoatSpawn = false;
    isVisitorSpawn = false;
    visitorsLeavePhysical.clear();
    visitorsLeaveVirtual.clear();
    queuingToEnterIsland.clear();
}

// Judged by the visible model and not by the lock, so the model must be active before any traffic
// can start.
bool Piers::IsBought() const {
    return mainModel && mainModel->activeInHierarchy();
}

Boat* Piers::m_Boat() const {
    return boat.get();
}

int Piers::Capacity() const {
    return GetStructureData().currentLevel.capacity;
}

// SpawnBoatRoutine divides this by the trip time to get the boat's speed.
float Piers::RouteLength() const {
    float total = 0;
    for (const auto& segment : pathLogicsBoatSpawnCalculate) total += Length(segment);
    return total;
}

// ---- boats -----------------------------------------------------------------------------------

void Piers::StartSpawnBoat() {
    if (!IsBought() || isBoatSpawn || !boatStartPath) return;
    // With this cleared the first boat is placed part way along the route. Placing it sets the
    // flag, so boats from SpawnNextBoat begin at the start segment.
    isRandomSpawn = false;
    isBoatSpawn = true;
    StopRoutine(kSpawnBoat);
    StartRoutine(kSpawnBoat, SpawnBoatRoutine(false, 0.0f));
}

void Piers::SpawnNextBoat() {
    if (IsLock()) return;
    // Stopping the slot first replaces a spawn still pending, so two requests in one frame give
    // one boat.
    StopRoutine(kSpawnBoat);
    StartRoutine(kSpawnBoat, SpawnBoatRoutine(false, 0.0f));
}

void Piers::SpawnBoatAtDistance(float distance) {
    if (IsLock()) return;
    if (Boat* current = boat.get()) {
        // Out of turn: a docked boat stops loading before it goes back to the pool.
        current->StopTrip();
        RemoveBoatsFromPiers(current);
    }
    StopRoutine(kSpawnBoat);
    // The forced spawn goes ahead even when the isSpawnBoat tuning value is off.
    StartRoutine(kSpawnBoat, SpawnBoatRoutine(true, distance));
}

void Piers::SpawnBoatAndVisitor() {
    StartSpawnBoat();
    StartTransferVisitor();
}

engine::Routine Piers::SpawnBoatRoutine(bool isForceSpawn, float spawnDistance) {
    // Nothing changes during the caller's own call: boat keeps its old value until the next frame.
    co_await engine::NextFrame{};
    ::GameData::Data* t = GameServices::TuningValues();
    if (!(t && t->isSpawnBoat) && !isForceSpawn) co_return;
    Boat* b = spawner ? spawner->GetBoat(isPremium) : nullptr;
    if (!b) {
        engine::Debug::LogError(gameObject()->name() + ": no boat to spawn");
        co_return;
    }
    boat = b;
    boats.emplace_back(b);
    b->Boost(boatBoostMultiplier, isBoosting);
    b->transform()->SetPosition(b->transform()->position() - glm::vec3(0, 100, 0));
    b->transform()->SetParent(transform());

    // The trip from the start to the dock takes the pier's cycle divided by the boat speed.
    const float tripSpeed = t && t->boatSpeed > 0 ? t->boatSpeed : 1.0f;
    const float trip = GetStructureData().Duration() / tripSpeed;
    const float length = RouteLength();
    // For example, a cycle of 60 at boat speed 2 gives a trip of 30, and a route of 90 then needs
    // a speed of 3. A trip of zero or less gives speed 0 instead of a division by zero.
    b->boatSpeed = trip > 0 ? length / trip : 0.0f;
    if (uiProcess) uiProcess->PlayFillAnimation(trip, false);

    PathLogic* start = boatStartPath.get();
    float startDistance = 0;
    const size_t count = pathLogicsBoatSpawnCalculate.size();
    if ((!isRandomSpawn || spawnDistance > 0) && count > 0) {
        float covered = 0;
        if (spawnDistance <= 0) {
            // The first boat after start-up is somewhere along its way already.
            size_t a = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
            startDistance = engine::Random::Range(0.0f, Length(pathLogicsBoatSpawnCalculate[a]));
            covered = startDistance;
            // With segments of 10, 20 and 30, a = 1 and a startDistance of 5, covered is 5 + 10 =
            // 15.
            for (size_t i = 0; i < a; ++i) covered += Length(pathLogicsBoatSpawnCalculate[i]);
            start = pathLogicsBoatSpawnCalculate[a].get();
        } else {
            float remaining = spawnDistance;
            for (size_t i = 0; i < count; ++i) {
                float len = Length(pathLogicsBoatSpawnCalculate[i]);
                // With segments of 10, 20 and 30 and a spawnDistance of 25, the first leaves 15,
                // and the second is long enough, so the boat starts 15 along it. The last segment
                // is taken whatever its length, so start is always one of the route's own.
                if (len >= remaining || i + 1 == count) {
                    start = pathLogicsBoatSpawnCalculate[i].get();
                    break;
                }
                remaining -= len;
            }
            startDistance = remaining;
            covered = spawnDistance;
        }
        float speed = b->BoatSpeed();
        // Credits the timer with the time the skipped stretch would have taken: 15 covered at
        // speed 3 is 5 seconds.
        if (uiProcess && speed > 0) uiProcess->AddTimer(covered / speed);
        isRandomSpawn = true;
    }
    b->SetActive(true, start, this, [this] { OnBoatReachPiersCallback(); });
    b->Initialize();
    onBoatSpawn.Invoke(b->transform());
    // The distance is measured along the start segment, so it follows the SetActive call that
    // hands that segment over.
    if (startDistance > 0) b->SetDistance(startDistance);
}

// Looks the boat up on arrival, so it docks the pier's current boat and does nothing if there is
// none.
void Piers::OnBoatReachPiersCallback() {
    if (Boat* b = boat.get()) b->Dock(this);
}

void Piers::RemoveBoatsFromPiers(Boat* retired) {
    if (!retired) return;
    auto it = std::find_if(boats.begin(), boats.end(),
                           [retired](const engine::Ref<Boat>& r) { return r == retired; });
    // Off the list before it is back in the pool, so later booster changes are not sent to a
    // pooled boat.
    if (it != boats.end()) boats.erase(it);
    if (spawner) spawner->ReturnBoatsToPool(retired);
}

void Piers::DestroyAllBoatAndVisitor() {
    if (spawner) {
        spawner->DestroyAllVisitors();
        spawner->DestoryAllBoats();
    }
    boats.clear();
    boat.reset();
    // Left above zero, this would make the bridge routine go on spawning visitors after the clear.
    waitingForSpawnVisitorAmount = 0;
}

// ---- boosts ------------------------------------------------------------------------------------

void Piers::OnBoosterBoostEvent(float multiplier, bool isOn, float) {
    // Unlike a ride, a pier takes the booster even while locked.
    if (isOn) {
        boatBoostMultiplier = multiplier;
        TriggerBoostEvent();
    } else {
        // The multiplier that comes with a switch-off is ignored; the boats and the display get 0.
        boatBoostMultiplier = 0;
        TriggerFinishBoostEvent();
    }
    for (auto& b : boats) {
        if (b) b->Boost(boatBoostMultiplier, isOn);
    }
    if (uiProcess) uiProcess->Boost(isOn, boatBoostMultiplier);
    // Kept for boats and visitors spawned later, which were not there to receive the event.
    isBoosting = isOn;
}

// Only stores the value; the bridge routine gives it to each visitor spawned while the pier is
// boosting.
void Piers::OnVisitorBoost(float multiplier, bool, float) {
    visitorBoostMultiplier = multiplier;
}

void Piers::TapBoost(bool isNotStructures) {
    if (IsLock()) return;
    if (!isNotStructures) Tap();
    // A tap during a running boost restarts the full time, and the stopped routine does not send
    // its closing 0.
    StopRoutine(kPierTapBoost);
    StartRoutine(kPierTapBoost, PierTapBoostRoutine());
}

engine::Routine Piers::PierTapBoostRoutine() {
    ::GameData::Data* t = GameServices::TuningValues();
    isTapBoosting = true;
    const float boost = t ? t->piersTapBoostVisitorMultiplier : 0.0f;
    if (t && t->isTapPiersBoostAllVisitors)
        onPiersTapAllVisitor.Invoke(boost);
    else
        onPiersTap.Invoke(boost);
    const float boostSeconds = t ? t->tapBoostTimer : 0.0f;
    // Counts play time, so the boost does not run out while the park is held.
    co_await PlayTime::CountDown(boostSeconds);
    isTapBoosting = false;
    t = GameServices::TuningValues();
    if (t && t->isTapPiersBoostAllVisitors)
        onPiersTapAllVisitor.Invoke(0.0f);
    else
        onPiersTap.Invoke(0.0f);
}

// ---- visitors ------------------------------------------------------------------------------------

void Piers::StartTransferVisitor() {
    if (!IsBought() || !reservePath || isVisitorSpawn) return;
    // The three routines loop without end, so this flag must be set to keep a second set from
    // being started.
    isVisitorSpawn = true;
    StartRoutine(kToBridge, TransferVisitorFromBoatToPiersBridge());
    StartRoutine(kToIsland, TransferVisitorFromPiersToFirstPath());
    StartRoutine(kToOutLane, TransferVisitorFromPiersToPiersBridge());
}

engine::Routine Piers::TransferVisitorFromBoatToPiersBridge() {
    while (true) {
        ::GameData::Data* t = GameServices::TuningValues();
        if (t && t->isSpawnVisitor && waitingForSpawnVisitorAmount > 0 && spawner) {
            waitingForSpawnVisitorAmount -= 1;
            if (Visitor* v = spawner->GetVisitor()) {
                // SetActive with no path keeps the segment a visitor has, so anything left from an
                // earlier trip is cleared before the new one is given.
                v->ClearPathLogic();
                v->transform()->SetPosition(v->transform()->position() - glm::vec3(0, 100, 0));
                v->SetActive(true, reservePath.get(), this);
                v->SetPiersEvent(true);
                v->Initialize();
                v->SetModelActive(true, 0.1f, false);
                v->isPauseMovement = false;
                v->isQueuingMovement = true;
                v->TriggerSpawnAtPierEvent();
                // This visitor appeared after the booster event was sent, so the boost is handed
                // to it directly.
                if (isBoosting) v->OnBoosterBoostEvent(visitorBoostMultiplier, true, 0.0f);
                ForceAddPhysicalQueue(v);
            }
        }
        // Read on every pass, so a changed cool-down applies from the next wait.
        const float cooldown = t ? t->pierTransferCooldown : 0.0f;
        // At least one frame, so a zero cool-down cannot spin a repeating routine in one frame.
        co_await PlayTime::AtLeastOneFrame(cooldown);
    }
}

engine::Routine Piers::TransferVisitorFromPiersToFirstPath() {
    while (true) {
        if (!queuingToEnterIsland.empty()) {
            Visitor* v = queuingToEnterIsland.front().get();
            // One visitor is released per pass, in the order they paid; an empty reference uses up
            // its turn.
            queuingToEnterIsland.erase(queuingToEnterIsland.begin());
            if (v) {
                v->SetActive(true, nullptr, nullptr);  // keeps the island segment after the bridge
                v->SetModelActive(true, -1.0f, false);
                v->SetUsingStructure(false, this);
                onTransferVisitor.Invoke(v, true);
            }
        }
        ::GameData::Data* t = GameServices::TuningValues();
        const float cooldown = t ? t->pierTransferCooldown : 0.0f;
        // At least one frame, so a zero cool-down cannot spin a repeating routine in one frame.
        co_await PlayTime::AtLeastOneFrame(cooldown);
    }
}

engine::Routine Piers::TransferVisitorFromPiersToPiersBridge() {
    while (true) {
        // At most one visitor a second steps out, and only into a free place: with four out-lane
        // segments, no fifth visitor is added until one of the four boards.
        if (!visitorsLeaveVirtual.empty() && visitorsLeavePhysical.size() < queuePathsOut.size()) {
            Visitor* v = visitorsLeaveVirtual.front().get();
            visitorsLeaveVirtual.erase(visitorsLeaveVirtual.begin());
            if (v) {
                visitorsLeavePhysical.emplace_back(v);
                v->SetActive(true, leavePathLogic.get(), this);
                v->SetModelActive(true, 0.0f, false);
                v->SetUsingStructure(true, this);
                v->isPauseAnimation = false;
            }
        }
        // The index in the list is the place in the lane: visitor 0 heads for queuePathsOut[0],
        // the boarding end. Repeating this on each pass closes the gap after someone has boarded.
        for (size_t i = 0; i < visitorsLeavePhysical.size() && i < queuePathsOut.size(); ++i) {
            if (Visitor* v = visitorsLeavePhysical[i].get()) {
                v->isQueuingMovement = true;
                v->queuePathLogic = queuePathsOut[i];
            }
        }
        co_await PlayTime::CountDown(1.0f);
    }
}

// Boarding takes two successful calls. The first finds the front visitor on the lane's first
// segment, sends it to jumpPathLogic and returns false; a later one finds it there, returns it to
// the pool, counts it into the boat and returns true. A null visitor stands for the front one.
bool Piers::IsVisitorLeavable(Visitor* visitor) {
    Boat* b = boat.get();
    if (!b || b->m_BoatState() != Boat::BoatState::getVisitor) return false;
    Visitor* front = visitorsLeavePhysical.empty() ? nullptr : visitorsLeavePhysical.front().get();
    if (!visitor) visitor = front;
    bool boarded = false;
    // Only the front visitor may board; a call for anyone else just moves the lane up.
    if (visitor && visitor == front) {
        PathLogic* at = visitor->m_PathLogic();
        if (at && at == jumpPathLogic.get()) {
            visitorsLeavePhysical.erase(visitorsLeavePhysical.begin());
            ReturnToPool(visitor);
            boarded = true;
            b->TakeVisitor();
        } else if (at && !queuePathsOut.empty() && at == queuePathsOut.front().get()) {
            visitor->ClearPathLogic();
            visitor->SetActive(true, jumpPathLogic.get(), nullptr);
            visitor->isQueuingMovement = true;
            visitor->isPauseAnimation = false;
            visitor->isPauseMovement = false;
        }
    }
    // The others move up the out-lane.
    for (size_t i = 0; i < visitorsLeavePhysical.size(); ++i) {
        Visitor* v = visitorsLeavePhysical[i].get();
        // A visitor just sent to the jump segment is still at index 0, and is skipped so that this
        // loop does not direct it back to the lane.
        if (!v || v == visitor) continue;
        v->isQueuingMovement = true;
        if (i < queuePathsOut.size()) v->queuePathLogic = queuePathsOut[i];
        v->IsQueuePathExact();
    }
    return boarded;
}

// The visitor must not be null, and the caller takes it off its own list first.
// SetPiersEvent(false) undoes the call made at spawn, before the pool can hand the visitor out
// again.
void Piers::ReturnToPool(Visitor* visitor) {
    visitor->SetActive(false, nullptr, nullptr);
    visitor->SetModelActive(false, -1.0f, false);
    visitor->SetPiersEvent(false);
    if (spawner) spawner->ReturnVisitorsToPool(visitor);
}

// Hidden visitors count too, so this can be true while the out-lane is empty.
bool Piers::IsHadLeavingQueue() const {
    return !visitorsLeavePhysical.empty() || !visitorsLeaveVirtual.empty();
}

void Piers::TakeVisitorFromPiersLeavingVirtualQueue() {
    if (visitorsLeaveVirtual.empty()) return;
    Visitor* v = visitorsLeaveVirtual.front().get();
    visitorsLeaveVirtual.erase(visitorsLeaveVirtual.begin());
    if (!v) return;
    ReturnToPool(v);
    // It has left the park, boat or not: the park has room for one more.
    World* w = spawner ? spawner->world.get() : nullptr;
    // The test keeps the park's count from going below zero.
    if (w && w->currentVisitor > 0) w->currentVisitor -= 1;
}

// Puts a visitor straight onto an island path, with no boat, bridge or ticket. The caller chooses
// a path that leads back to this pier and raises currentVisitor itself.
void Piers::PrewarmSpawn(PathLogic* prewarmPathLogic) {
    Visitor* v = spawner ? spawner->GetVisitor() : nullptr;
    if (!v) return;
    v->ClearPathLogic();
    v->SetActive(true, prewarmPathLogic, this);
    v->SetPiersEvent(true);
    v->Initialize();
    v->SetModelActive(true, 0.0f, false);
    v->SetUsingStructure(false, this);
    v->isQueuingMovement = false;
    v->isPauseMovement = false;
    v->isPauseAnimation = false;
    // A random distance and animation keep visitors placed on the same path from starting alike.
    v->RandomDistance();
    v->RandomAnimation();
}

// ---- earnings --------------------------------------------------------------------------------------

SuperBigFloat Piers::GetPiersVisitorPerMin() {
    const StructuresData& data = GetStructureData();
    float duration = data.Duration();
    int capacity = data.Capacity();
    // A cycle of 30 with capacity 10 gives 60 / 30 * 10 = 20 visitors a minute; at a ticket price
    // of 5, GetPiersEarningPerMin makes that 100. The duration test also guards the division.
    if (duration > 0 && capacity > 0 && data.TicketPrice().IsGreater(0.0f))
        return SuperBigFloat(60.0f / duration * static_cast<float>(capacity));
    return SuperBigFloat();
}

SuperBigFloat Piers::GetPiersEarningPerMin() {
    return GetStructureData().TicketPrice().Multiply(GetPiersVisitorPerMin());
}

/*
 * Runs a ride's cycle, queues, payment, purchase, boosts, skins and animation. Visitors wait in
 * physicalQueue, the visible lane, or virtualQueue, the hidden overflow, and move to playingQueue
 * once they are to ride. CurrentSeatChanges moves them and starts PrepareRoutine, which leads to
 * ActionRoutine and then ReleaseRoutine, which ends in CurrentSeatChanges again. structuresState
 * guards the cycle: in action and releaseVisitor the ride is busy, and the queues wait. Timed
 * steps run as routines in named slots, so one can be stopped without the others.
 */
#include "park/Structures.h"

#include <algorithm>
#include <cmath>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Record.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/ParkEvents.h"
#include "park/PathLogic.h"
#include "park/PlayTime.h"
#include "park/PurchaseMe.h"
#include "park/QueueOverlapFix.h"
#include "park/ScreenPoint.h"
#include "park/Skins.h"
#include "park/UI_Process.h"
#include "park/Visitor.h"
#include "save/PlayerSave.h"

const char* ToString(Structures::StructuresState s) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(s);
    return name.empty() ? "none" : name.data();
}

namespace {

// With v null it drops the first empty entry, which is how ReleaseRoutine gets past a rider that
// is gone.
void Remove(std::vector<engine::Ref<Visitor>>& list, Visitor* v) {
    auto it = std::find_if(list.begin(), list.end(), [v](const engine::Ref<Visitor>& r) { return r == v; });
    if (it != list.end()) list.erase(it);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- life ---------------------------------------------------------------------------

void Structures::Awake() {
    // The facility pause and the play hold both end in ForcePauseAnimation, where true stops the
    // animation.
    subscriptions_.push_back(
        GameDataController::onPauseAutomaticFacility.Subscribe([this](bool on) { ForcePauseAnimation(on); }));
    subscriptions_.push_back(PlayTime::onHold.Subscribe([this](bool pause) { ForcePauseAnimation(pause); }));
    if (purchaseMe) subscriptions_.push_back(purchaseMe->onPurchaseTap.Subscribe([this] { OnPurchase(); }));
    if (skins) {
        subscriptions_.push_back(skins->onSkinChange.Subscribe(
            [this](auto& seats, auto& seatsToPlay, auto& visitors, float keyFrame, engine::Animator* a) {
                ChangeSkin(seats, seatsToPlay, visitors, keyFrame, a);
            }));
    }
    subscriptions_.push_back(
        ParkEvents::onLevelInitialize.Subscribe([this] { LevelCheckingVisualize(false); }));
    subscriptions_.push_back(ParkEvents::onLevelUpSuccess.Subscribe(
        [this](bool isWatchAds) { LevelCheckingVisualize(isWatchAds); }));
    subscriptions_.push_back(ParkEvents::onCoinMultiplierChange.Subscribe([this](float m) {
        if (structuresData) structuresData->softCurrencyMultiplier = m;
    }));
    SubscribeBoosterEvent(true);
    subscriptions_.push_back(ParkEvents::onStructureDebugStateChange.Subscribe(
        [this](bool isHide) { OnDebugTextStateChanged(isHide); }));
    // Applies the present setting by hand, as the subscription above reports only later changes.
    if (::GameData::Data* t = GameServices::TuningValues())
        OnDebugTextStateChanged(t->isHideStructuresStateText);
}

void Structures::OnDestroy() {
    // The handlers capture this, so none may outlive the object.
    subscriptions_.clear();
    SubscribeBoosterEvent(false);
}

void Structures::SubscribeBoosterEvent(bool isSubscribe) {
    if (!isSubscribe) {
        boosterSubscription_.Reset();
        return;
    }
    boosterSubscription_ = ParkEvents::onBoostStructure.Subscribe(
        [this](float power, bool isOn, float timer) { OnBoosterBoostEvent(power, isOn, timer); });
}

// Callers get a valid reference even without data: the first such call logs an error and makes a
// default StructuresData, and later calls return that same one without logging again.
StructuresData& Structures::GetStructureData() {
    if (structuresData) return *structuresData;
    if (!missingData_) {
        engine::Debug::LogError(gameObject()->name() + ": Missing structure data");
        missingData_ = std::make_unique<StructuresData>();
    }
    return *missingData_;
}

engine::GameObject* Structures::MainModel() const {
    return mainModel.get();
}

// Locked means no save, no entry for this ride, or an entry still at level 0.
bool Structures::IsLock() const {
    ::PlayerSave* save = GameServices::Save();
    if (!save) return true;
    const auto* entry = save->data.inventorySaveStructures.GetStructureSaveData(GetStructureData().uniqueID);
    return !(entry && entry->lv > 0);
}

// The order matters. The data is set up before the queue text, which reads the queue limit from
// it, and the skin comes last, because putting it on adopts seats and restarts the animation from
// that data.
void Structures::Initialize() {
    ResetValue();
    SetStructuresData();
    if (uiProcess) uiProcess->Initialize();
    RefreshQueueText();
    if (skins) {
        StructuresData& data = GetStructureData();
        std::string skin;
        if (::PlayerSave* save = GameServices::Save()) {
            if (auto saved = save->data.inventorySaveStructures.GetSkin(data.uniqueID)) skin = *saved;
        }
        // With no saved skin, the first one in the data is worn.
        if (skin.empty() && !data.skinsDatas.empty() && data.skinsDatas[0])
            skin = data.skinsDatas[0]->uniqueID;
        skins->ChangeSkin(data.GetSkinsDataByUID(skin));
    }
}

void Structures::ResetValue() {
    onReceiveTicketPrice.Reset();
    onReceiveTicketPrice.Add([](const SuperBigFloat&, Structures*, Visitor*) {});
    if (::GameData::Data* t = GameServices::TuningValues(); debugText && t)
        debugText->TurnOnOff(!t->isHideAllStateText && !t->isHideStructuresStateText);
    SetState(StructuresState::none);
    // Only the lists are emptied; the visitors in them are neither moved nor told.
    virtualQueue.clear();
    physicalQueue.clear();
    playingQueue.clear();
}

void Structures::SetStructuresData() {
    StructuresData& data = GetStructureData();
    // The level is set up before the refreshes below, which read their values from the data.
    data.InitialLevel(data.uniqueID);
    SetAnimationState(false);
    RefreshSeatsByCapacity();
    LevelCheckingVisualize(false);
}

// Sets the unbuilt look first, then goes by the save entry. No entry leaves it at that, level 0
// adds the price sign, and a higher level shows the ride and its path and enables the tap
// collider. The level comes from the save and not from structuresData, so the save must be written
// before this is called.
void Structures::LevelCheckingVisualize(bool) {
    if (purchaseMe) purchaseMe->gameObject()->SetActive(false);
    Show(objInactive, true);
    Show(objPathActive, false);
    isReadyToBuy = false;
    if (tapBoostCollider) tapBoostCollider->SetEnabled(false);
    ::PlayerSave* save = GameServices::Save();
    const auto* entry =
        save ? save->data.inventorySaveStructures.GetStructureSaveData(GetStructureData().uniqueID) : nullptr;
    if (!entry) {
        Show(mainModel, false);
        return;
    }
    if (entry->lv == 0) {
        Show(mainModel, false);
        if (purchaseMe) {
            purchaseMe->gameObject()->SetActive(true);
            // The free sign needs the same two conditions that OnPurchase tests before it skips
            // the charge.
            purchaseMe->SetPrice(GetStructureData().CurrentLevel().upgradeCostSoftCurrency,
                                 isFreeStructure && IsLock());
        }
        isReadyToBuy = true;
        return;
    }
    if (purchaseMe) purchaseMe->gameObject()->SetActive(false);
    Show(objInactive, false);
    Show(objPathActive, true);
    Show(mainModel, true);
    if (tapBoostCollider) tapBoostCollider->SetEnabled(true);
}

// Works only when the tuning asks for it. With 6 seats and a capacity of 4, seats 0 to 3 are shown
// and 4 and 5 are hidden.
void Structures::RefreshSeatsByCapacity() {
    ::GameData::Data* t = GameServices::TuningValues();
    if (!t || !t->isHideSeatMatchCapacity || seatsForCapacity.empty()) return;
    int capacity = GetStructureData().Capacity();
    for (size_t i = 0; i < seatsForCapacity.size(); ++i)
        Show(seatsForCapacity[i], static_cast<int>(i) < capacity);
}

void Structures::RefreshQueueText() {
    int count = GetStructureData().QueueCount();
    // ForceAddPhysicalQueue adds without looking for room, so the count is capped: 7 waiting with
    // a limit of 5 reads 5/5.
    int n = std::min(static_cast<int>(physicalQueue.size() + virtualQueue.size()), count);
    if (queueCountText) queueCountText->SetText(std::to_string(n) + "/" + std::to_string(count));
    if (queueCountFloorText)
        queueCountFloorText->SetText(std::to_string(n) + " <size=60%>of</size> " + std::to_string(count));
}

// Can fall below zero after a forced add, so test it with <= 0 rather than == 0.
int Structures::QueueLeft() const {
    return GetStructureData().QueueCount() - static_cast<int>(physicalQueue.size()) -
           static_cast<int>(virtualQueue.size());
}

// Busy lasts from the start of the ride until the last rider has been let out. The prepare state
// does not count, so visitors can still be seated during it.
bool Structures::IsBusy() const {
    return structuresState == StructuresState::action || structuresState == StructuresState::releaseVisitor;
}

bool Structures::IsReadyToConsume() const {
    return !IsBusy();
}

PathLogic* Structures::ReservePath() const {
    return reservePath.get();
}

// ---- queues and seats ---------------------------------------------------------------

bool Structures::IsNotEnterable(int, Visitor* visitor) {
    // More than a question: when there is room, the visitor passed in is put in the queue at once.
    // Ask once per arrival, or pass null to ask without queuing anybody.
    const StructuresData& data = GetStructureData();
    bool locked = IsLock();
    // An unlocked bridge lets visitors through without queuing them, whatever its level or queue.
    if (!locked && data.isBridge) return false;
    if (locked || data.CurrentLevel().thisLevel <= 0 || QueueLeft() <= 0) return true;
    if (visitor) VisitorCheck(visitor);
    return false;
}

// The lane has one place per queue path. If it is nearly full and its front visitor is standing,
// that visitor is moved to the hidden queue to make room. With 5 paths and 4 in the lane, the
// front leaves and the newcomer becomes the fourth again.
void Structures::VisitorCheck(Visitor* visitor) {
    const int slots = static_cast<int>(queuePaths.size());
    if (!physicalQueue.empty()) {
        Visitor* front = physicalQueue.front().get();
        if (front && !front->IsQueuingMovement() && static_cast<int>(physicalQueue.size()) >= slots - 1) {
            front->SetModelActive(false, -1.0f, false);
            physicalQueue.erase(physicalQueue.begin());
            virtualQueue.emplace_back(front);
        }
    }
    physicalQueue.emplace_back(visitor);
    // Places go by index, so everyone gets a new path after the front has left.
    for (size_t i = 0; i < physicalQueue.size(); ++i) {
        Visitor* v = physicalQueue[i].get();
        if (!v) continue;
        if (static_cast<int>(i) < slots) v->queuePathLogic = queuePaths[i];
        v->IsQueuePathExact();
    }
    // The front was still walking and could not be hidden, so the newcomer is beyond the last path
    // and has to stop.
    if (static_cast<int>(physicalQueue.size()) > slots) visitor->isPauseMovement = true;
    // Set before CurrentSeatChanges, which could otherwise take a newcomer at the front for one
    // already standing there.
    visitor->isQueuingMovement = true;
    visitor->SetUsingStructure(true, this);
    visitor->SetState(Visitor::VisitorState::queue);
    CurrentSeatChanges();
    auto* hold = visitor->gameObject()->AddComponent<QueueOverlapFix>();
    // Counted after the seating above: 3 left in the lane give 3 x 0.24 = 0.72 s, so the delay
    // grows with the length of the lane.
    hold->DelayQueue(static_cast<float>(physicalQueue.size()) * 0.24f, visitor);
    RefreshQueueText();
}

// Takes a visitor from the lane towards the ride. During a busy ride with no unload time, a full
// lane sends it to the hidden queue and sets the others moving, while a lane with room leaves it
// where it is. In the remaining cases it joins playingQueue directly.
void Structures::ForceRunQueueFromQueuePath(Visitor* visitor) {
    const StructuresData& data = GetStructureData();
    const int capacity = data.Capacity();
    const float unload = data.UnloadTime();
    if (IsBusy() && unload == 0) {
        if (capacity > 0) {
            if (physicalQueue.size() >= queuePaths.size()) {
                visitor->SetModelActive(false, -1.0f, false);
                visitor->isPauseMovement = true;
                visitor->isQueuingMovement = false;
                Remove(physicalQueue, visitor);
                virtualQueue.emplace_back(visitor);
                for (auto& v : physicalQueue) {
                    if (v) v->isQueuingMovement = true;
                }
            }
        }
        AssignPlayingQueueToSeat();
        return;
    }
    Remove(physicalQueue, visitor);
    playingQueue.emplace_back(visitor);
    AssignPlayingQueueToSeat();
}

// A rider with no seat of its own shares seat 0, and without any usable seat it is held at the
// ride's own transform, so there is a parent in each case.
void Structures::PlaceOnSeat(Visitor* visitor, size_t seatIndex) {
    engine::Transform* seat = nullptr;
    if (seatIndex < playingSeats.size()) seat = playingSeats[seatIndex].get();
    if (!seat && !playingSeats.empty()) seat = playingSeats[0].get();
    if (!seat) seat = transform();
    engine::Transform* t = visitor->transform();
    t->SetParent(seat, false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// Seats only the newest rider, so call it after each single append to playingQueue. With 4 seats
// the third rider goes to index 2; with 2 seats it goes to index 0.
void Structures::AssignPlayingQueueToSeat() {
    if (GetStructureData().Capacity() > 0 && !IsBusy() && !playingQueue.empty()) {
        Visitor* last = playingQueue.back().get();
        if (last) {
            size_t count = playingQueue.size();
            PlaceOnSeat(last, playingSeats.size() >= count ? count - 1 : 0);
            last->SetState(Visitor::VisitorState::prepare);
        }
    }
    // This and CurrentSeatChanges call each other. Each round through the queues takes a visitor
    // out of them, so the recursion ends.
    CurrentSeatChanges();
}

// Runs after an arrival, a seating and a finished release. It moves the lane up, seats the hidden
// queue, and then starts the wait for the group to fill.
void Structures::CurrentSeatChanges() {
    // Nobody is seated while the ride is busy; the queue is tried again after the cool-down.
    if (IsBusy()) {
        StartRoutine(kQueueWait, QueueWaitRoutine());
        RefreshQueueText();
        return;
    }
    // The lane moves up into free seats only: with the seats taken, a visitor standing at
    // the front stays there as it is, to step in once a seat is free.
    const int seats = GetStructureData().Capacity();
    const bool seatFree = seats <= 0 || static_cast<int>(playingQueue.size()) < seats;
    Visitor* front = physicalQueue.empty() ? nullptr : physicalQueue.front().get();
    const bool frontWaits = front && !front->IsQueuingMovement();
    // Hidden visitors were ahead of the lane, so the lane waits until they are gone; RunQueue
    // below seats them.
    if (virtualQueue.empty() && (seatFree || !frontWaits)) {
        if (frontWaits) {
            // Taken out before the seating, because AssignPlayingQueueToSeat comes back into this
            // method and would find the same visitor at the front again.
            physicalQueue.erase(physicalQueue.begin());
            playingQueue.emplace_back(front);
            AssignPlayingQueueToSeat();
        }
        for (size_t i = 0; i < physicalQueue.size(); ++i) {
            Visitor* v = physicalQueue[i].get();
            if (!v) continue;
            v->isQueuingMovement = true;
            if (i < queuePaths.size()) v->queuePathLogic = queuePaths[i];
            v->IsQueuePathExact();
        }
    }
    // Seating (from the lane or the hidden queue) runs this again for each visitor seated,
    // and the last of them may start the cycle. Once it runs, the waits for the group are
    // not started again: that would restart the cycle once per visitor who moved up.
    auto startedByTheSeating = [this] {
        if (!IsBusy()) return false;
        StartRoutine(kQueueWait, QueueWaitRoutine());
        RefreshQueueText();
        return true;
    };
    if (startedByTheSeating()) return;
    // The waits belong to the group as it was. PrepareRoutine is started anew below, so the time
    // before the start counts again from the latest arrival or seating.
    StopRoutine(kQueueWait);
    StopRoutine(kPrepare);
    RunQueue();
    // Tested a second time because RunQueue may have filled the last seat and set the ride going.
    if (startedByTheSeating()) return;
    if (!playingQueue.empty()) StartRoutine(kPrepare, PrepareRoutine());
    RefreshQueueText();
}

// Each pass tests the state and the free seats again, since seating one visitor can start the ride
// and so end the loop.
void Structures::RunQueue() {
    while (!IsBusy() && !virtualQueue.empty() &&
           static_cast<int>(playingQueue.size()) < GetStructureData().Capacity()) {
        Visitor* v = virtualQueue.front().get();
        // Removed first, because seating leads back into RunQueue and must not find this visitor
        // still waiting.
        virtualQueue.erase(virtualQueue.begin());
        if (!v) continue;
        playingQueue.emplace_back(v);
        v->TriggerEnterStructureEvent();
        // Undoes the hiding done when the visitor was moved out of the lane.
        v->SetModelActive(true, -1.0f, false);
        AssignPlayingQueueToSeat();
    }
    RefreshQueueText();
}

// Estimates the next group: everyone hidden, plus the lane from its front up to the first visitor
// whose IsPauseAnimation is false, limited by capacity. With 2 hidden, a lane of true, true,
// false, true and 6 seats, the count is 4.
void Structures::CalculateThisRoundVisitorCount() {
    int count = static_cast<int>(virtualQueue.size());
    for (const auto& v : physicalQueue) {
        if (!v || !v->IsPauseAnimation()) break;
        ++count;
    }
    thisRoundVisitorCount = std::min(count, GetStructureData().Capacity());
}

// Unlike VisitorCheck, this looks for neither a lock nor room, gives no queue path and does not
// try to seat anyone at once; the routine does that after the cool-down.
void Structures::ForceAddPhysicalQueue(Visitor* visitor) {
    visitor->SetUsingStructure(true, this);
    visitor->SetState(Visitor::VisitorState::queue);
    physicalQueue.emplace_back(visitor);
    RefreshQueueText();
    StartRoutine(kQueueWait, QueueWaitRoutine());
}

void Structures::ForceRemoveVirtualQueue(Visitor* visitor) {
    Remove(virtualQueue, visitor);
}

void Structures::ReachEndPositionPathLogic(Visitor*) {}

// ---- routines -------------------------------------------------------------------------

engine::Routine Structures::QueueWaitRoutine() {
    // At least one frame: a zero cool-down would otherwise restart itself forever at once.
    const float cooldown = GetStructureData().ConsumeCooldown();
    co_await PlayTime::AtLeastOneFrame(cooldown);
    RunQueue();
    // Keeps polling until the ride is busy and then ends. When the release is over,
    // CurrentSeatChanges takes up the queues again.
    if (!IsBusy()) StartRoutine(kQueueWait, QueueWaitRoutine());
}

// Decides between starting and waiting for more riders. A full group starts at once. A smaller one
// waits while somebody is queued and the expected count is unknown or not yet reached. With 4
// seats, 2 riders, an expected count of 3 and a visitor in the lane it waits; with 3 riders it
// starts and leaves a seat empty.
engine::Routine Structures::PrepareRoutine() {
    SetState(StructuresState::prepare);
    const StructuresData& data = GetStructureData();
    const int capacity = data.Capacity();
    const int seated = static_cast<int>(playingQueue.size());
    if (seated >= capacity) {
        onFullCapacity.Invoke(data.uniqueID);
        StartRoutine(kAction, ActionRoutine());
        co_return;
    }
    bool anyoneWaiting = !physicalQueue.empty() || !virtualQueue.empty();
    if ((thisRoundVisitorCount <= 0 || seated < thisRoundVisitorCount) && anyoneWaiting) {
        const float beforeStart = data.TimeBeforeStartTimer();
        co_await PlayTime::CountDown(beforeStart);
        // The queues and seats may have changed during the countdown, so they are read again: a
        // full ride or empty queues start it, and otherwise the whole decision is made anew.
        if (static_cast<int>(playingQueue.size()) >= capacity ||
            (physicalQueue.empty() && virtualQueue.empty())) {
            StartRoutine(kAction, ActionRoutine());
        } else {
            StartRoutine(kPrepare, PrepareRoutine());
        }
        co_return;
    }
    StartRoutine(kAction, ActionRoutine());
}

// One ride from start to end. The state turns busy before the first wait, so no further group can
// be prepared while this one rides.
engine::Routine Structures::ActionRoutine() {
    SetAnimationState(true);
    SetState(StructuresState::action);
    for (auto& v : playingQueue) {
        if (v) v->SetState(Visitor::VisitorState::action);
    }
    // A prepare wait left running could start the ride a second time.
    StopRoutine(kPrepare);
    const float duration = GetStructureData().Duration();
    if (uiProcess) uiProcess->PlayFillAnimation(duration, true);
    // A boost hurries the ride; the tuning's pause holds an unboosted one.
    auto rate = [this] {
        if (PlayTime::IsHeld()) return 0.0f;
        if (isTapBoosting || isBoosting) return tapBoostMultiplier + boostMultiplier;
        ::GameData::Data* t = GameServices::TuningValues();
        return t && t->isPauseAutomaticFacility ? 0.0f : 1.0f;
    };
    // The rate scales the countdown: at 3, a ride of 12 s passes in 4 s, and at 0 it stands still.
    // It is a function and not a fixed number so that a boost or a hold can take effect in the
    // middle of a ride.
    co_await engine::CountDown(duration, rate);
    // Sets the group size that the next PrepareRoutine waits for.
    CalculateThisRoundVisitorCount();
    SetAnimationState(false);
    StartRoutine(kRelease, ReleaseRoutine());
}

// Lets riders out one at a time, in the order they were seated, with the cool-down after each, the
// last included. The ride stays busy throughout, so no seat is filled again until everyone has
// left. Each rider pays on the way out, not on entry.
engine::Routine Structures::ReleaseRoutine() {
    SetState(StructuresState::releaseVisitor);
    GameDataController* gdc = GameServices::Owner();
    const float finishExp =
        gdc && gdc->database ? gdc->Database().data.experienceDatas.guestFinishRideExp : 0.0f;
    while (!playingQueue.empty()) {
        engine::Ref<Visitor> ref = playingQueue.front();
        Visitor* v = ref.get();
        if (v) {
            GetEXP(finishExp);
            ReceiveTicketPrice(GetStructureData().TicketPrice(), v);
            v->transform()->SetParent(nullptr);
            v->SetUsingStructure(false, this);
            // Clears the flags set in the lane, which would otherwise go along with the visitor
            // after it has left.
            v->isPauseMovement = false;
            v->isQueuingMovement = false;
            v->TriggerExitStructureEvent();
            v->SetState(Visitor::VisitorState::move);
        }
        // Done for a missing rider as well, or the loop would meet the same empty entry again and
        // not end.
        Remove(playingQueue, v);
        const float cooldown = GetStructureData().ReleaseCooldown();
        co_await PlayTime::CountDown(cooldown);
    }
    // Idle must be set first: CurrentSeatChanges would still find the ride busy and seat nobody.
    SetState(StructuresState::idle);
    CurrentSeatChanges();
}

// ---- payment, experience, states ----------------------------------------------------

void Structures::ReceiveTicketPrice(const SuperBigFloat& amount, Visitor* visitor) {
    // Paid into the wallet before the event, so listeners find the new balance. Without a save the
    // event is still raised.
    if (::PlayerSave* save = GameServices::Save()) save->GiveMeSoftCurrency(amount, false);
    onReceiveTicketPrice.Invoke(amount, this, visitor);
}

void Structures::GetEXP(float exp) {
    onEXPChanged.Invoke(exp, nullptr);
}

void Structures::SetState(StructuresState s) {
    // Stored before the events go out, so a handler that asks for the state gets the new one.
    structuresState = s;
    switch (s) {
        case StructuresState::idle:
            TriggerIdleEvent();
            break;
        case StructuresState::prepare:
            TriggerPrepareEvent();
            break;
        case StructuresState::action:
            TriggerActionEvent();
            break;
        case StructuresState::releaseVisitor:
            TriggerReleaseVisitorEvent();
            break;
        // A reset to none raises no event.
        case StructuresState::none:
            break;
    }
    if (debugText)
        debugText->DebugState(ToString(s),
                              s == StructuresState::idle ? 0 : (s == StructuresState::none ? 1 : 2));
}

void Structures::TriggerIdleEvent() {
    OnIdleEvent.Invoke();
    onIdle.Invoke();
}
void Structures::TriggerPrepareEvent() {
    OnPrepareEvent.Invoke();
    onPrepare.Invoke();
}
void Structures::TriggerActionEvent() {
    OnActionEvent.Invoke();
    onAction.Invoke();
}
void Structures::TriggerReleaseVisitorEvent() {
    OnReleaseVisitorEvent.Invoke();
    onReleaseVisitor.Invoke();
}
void Structures::TriggerBoostEvent() {
    OnBoostEvent.Invoke();
    onBoost.Invoke();
}
void Structures::TriggerFinishBoostEvent() {
    OnFinishBoostEvent.Invoke();
    onFinishBoost.Invoke();
}

void Structures::OnDebugTextStateChanged(bool isHide) {
    if (!debugText) return;
    ::GameData::Data* t = GameServices::TuningValues();
    // Either setting is enough to hide the text: the one for structures or the one for all state
    // texts.
    debugText->TurnOnOff(!isHide && !(t && t->isHideAllStateText));
}

// ---- idle earnings ------------------------------------------------------------------------

SuperBigFloat Structures::GetStructuresDurationPerMin() {
    // The result is riders per minute and not a duration: a 30 s ride with 4 seats gives 60 / 30 x
    // 4 = 8. It is zero when the duration, the capacity or the ticket price is zero, which also
    // avoids the division.
    const StructuresData& data = GetStructureData();
    float duration = data.Duration();
    int capacity = data.Capacity();
    if (duration > 0 && capacity > 0 && SuperBigFloat::ToFloat(data.TicketPrice()) > 0)
        return SuperBigFloat(60.0f / duration * static_cast<float>(capacity));
    return SuperBigFloat();
}

// Earnings for a full ride, capped at SUMp riders. At a price of 5 and 8 riders per minute it
// earns 40, but a SUMp of 6 limits it to 30.
SuperBigFloat Structures::GetStructuresEarningPerMin(const SuperBigFloat& SUMp) {
    SuperBigFloat price = GetStructureData().TicketPrice();
    SuperBigFloat earning = price.Multiply(GetStructuresDurationPerMin());
    SuperBigFloat cap = price.Multiply(SUMp);
    return earning.IsGreater(cap) ? cap : earning;
}

// ---- purchase and upgrades ----------------------------------------------------------------

void Structures::OnPurchase() {
    StructuresData& data = GetStructureData();
    ::PlayerSave* save = GameServices::Save();
    if (!save) return;
    // A free ride costs nothing only while it is locked; once it has a level, purchases are
    // charged.
    if (!(isFreeStructure && IsLock())) {
        bool gems = data.IsHardCurrencyCost();
        const SuperBigFloat& price =
            gems ? data.CurrentLevel().upgradeCostHardCurrency : data.CurrentLevel().upgradeCostSoftCurrency;
        Currency& wallet = gems ? save->data.hardCurrency : save->data.softCurrency;
        // Payment comes before any change to the ride, so a failed spend leaves the ride as it
        // was.
        if (!wallet.Spend(price, false)) {
            engine::Debug::Log(gems ? "OnPurchase >> Hard Currency Not enough"
                                    : "OnPurchase >> Soft Currency Not enough");
            return;
        }
    }
    Upgrading(ScreenPoint::OfWorld(transform()->position()));
    data.Unlock();
    // Raised after Upgrading has written the save, so listeners find the ride already bought.
    onPurchaseSuccess.Invoke();
}

// Takes no payment itself, so a caller must have charged the price beforehand, as OnPurchase does.
// It stores the level, refreshes the look of the ride and pays the gem reward of the level.
void Structures::Upgrading(glm::vec3 rewardPos) {
    GameDataController* gdc = GameServices::Owner();
    ::PlayerSave* save = GameServices::Save();
    if (!gdc || !save) return;
    StructuresData& data = GetStructureData();
    GetEXP(gdc->Database().data.experienceDatas.structuresUpgradeExp);
    // Written before LevelCheckingVisualize, which reads the level from this entry and would
    // otherwise show the earlier look.
    save->data.inventorySaveStructures.UpdateStructureSaveData(data.uniqueID, data.CurrentLevel().thisLevel);
    RefreshSeatsByCapacity();
    LevelCheckingVisualize(false);
    RefreshQueueText();
    int gems = data.CurrentLevel().levelTargetGemReward;
    SuperBigFloat amount(static_cast<float>(gems));
    if (gems > 0) {
        onLevelBoost.Invoke();
        save->GiveMeHardCurrency(amount, true);
    }
    // Paid for and built in the same frame's save: a kill now keeps both or neither.
    save->Save(true);
    // The gems are already in the wallet and saved by now; this only tells listeners where the
    // reward starts from.
    if (gems > 0) onRewardSendPosition.Invoke(rewardPos, amount, CurrencyType::hard, false, 0);
}

// ---- boosts ---------------------------------------------------------------------------------

float Structures::SpeedFactor() const {
    // The multipliers add up and do not multiply: a tap boost of 2 with a booster of 1.5 gives
    // 3.5. Each is set back to zero when its own boost ends, so it stops counting in the sum.
    return isTapBoosting || isBoosting ? tapBoostMultiplier + boostMultiplier : 1.0f;
}

void Structures::Tap() {
    onTap.Invoke(mainModel.get());
}

// A tap during a boost starts the time afresh and does not add to it: with a boost of 3 s, a
// second tap after 2 s ends it 5 s after the first. The routine cut short raises no finish event.
// The flag only leaves out the tap event.
void Structures::TapBoost(bool isNotStructures) {
    if (IsLock()) return;
    if (!isNotStructures) Tap();
    StopRoutine(kTapBoost);
    StartRoutine(kTapBoost, TapBoostRoutine());
}

engine::Routine Structures::TapBoostRoutine() {
    ::GameData::Data* t = GameServices::TuningValues();
    tapBoostMultiplier = t ? t->structureTapBoostMultiplier : 0.0f;
    isTapBoosting = true;
    TriggerBoostEvent();
    // The state is passed unchanged; the call is there to work out the speed again with the boost
    // on.
    SetAnimationState(isAnimationOn);
    for (auto& v : playingQueue) {
        if (v) v->TriggerBoostEvent();
    }
    if (uiProcess) uiProcess->TapBoost(true, tapBoostMultiplier);
    const float boostSeconds = t ? t->tapBoostTimer : 0.0f;
    co_await PlayTime::CountDown(boostSeconds);
    // Both are cleared before the last SetAnimationState, which then returns the animation to its
    // speed without the tap boost.
    tapBoostMultiplier = 0;
    isTapBoosting = false;
    TriggerFinishBoostEvent();
    for (auto& v : playingQueue) {
        if (v) v->TriggerFinishBoostEvent();
    }
    if (uiProcess) uiProcess->TapBoost(false, 0);
    SetAnimationState(isAnimationOn);
}

// The duration that comes with the event is ignored: the boost lasts until an event with isOn
// false arrives. A ride that is still locked takes no part.
void Structures::OnBoosterBoostEvent(float power, bool isOn, float) {
    if (IsLock()) return;
    if (isOn) {
        boostMultiplier = power;
        TriggerBoostEvent();
    } else {
        boostMultiplier = 0;
        TriggerFinishBoostEvent();
    }
    // Set before SetAnimationState, which reads it to choose the speed.
    isBoosting = isOn;
    if (uiProcess) uiProcess->Boost(isBoosting, boostMultiplier);
    SetAnimationState(isAnimationOn);
}

// ---- animation ------------------------------------------------------------------------------

float Structures::ClipLength() const {
    // Zero without an animator or a clip of that name, which brings the speeds computed from it to
    // zero as well.
    if (!animator) return 0.0f;
    const engine::AnimationClip* clip = animator->FindClip(animationClip);
    return clip ? clip->length : 0.0f;
}

// On, the speed is chosen so that the clip lasts one cycle: a 6 s clip on a 12 s ride plays at
// 0.5, and a boost factor of 4 gives 6 / (12 / 4) = 2. Off, a visible model is rewound to the
// first frame and frozen. The flag is stored even without an animator, so a later skin can pick it
// up.
void Structures::SetAnimationState(bool isOn) {
    isAnimationOn = isOn;
    if (!animator) return;
    // A hidden model gets no parameter or clip change, only the speed.
    const bool shown = mainModel && mainModel->activeSelf();
    const float duration = GetStructureData().Duration();
    if (isOn) {
        if (shown) animator->SetInteger("key", 1);
        float speed = 0.0f;
        if (duration > 0) {
            if (isTapBoosting || isBoosting) {
                speed = ClipLength() / (duration / SpeedFactor());
            } else {
                ::GameData::Data* t = GameServices::TuningValues();
                speed = t && t->isPauseAutomaticFacility ? 0.0f : ClipLength() / duration;
            }
        }
        animator->speed = speed;
    } else {
        if (shown) {
            animator->SetInteger("key", 1);
            animator->Play(animationClip, 0, 0.0f);
        }
        animator->speed = 0.0f;
    }
}

void Structures::ForcePauseAnimation(bool isPause) {
    if (!animator) return;
    if (isPause) {
        float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        // The whole part of the time counts finished loops and is dropped: 3.25 becomes 0.25, a
        // quarter into the clip.
        lastKeyframe = t - std::floor(t);
        animator->speed = 0.0f;
        return;
    }
    const float duration = GetStructureData().Duration();
    float speed = 0.0f;
    if (duration > 0)
        speed =
            isTapBoosting || isBoosting ? ClipLength() / (duration / SpeedFactor()) : ClipLength() / duration;
    animator->speed = speed;
    // Resumes a running ride at the saved frame. It goes through SetAnimationState, which sets the
    // speed again and keeps a resting ride at zero.
    SetAnimationAfterChangedSkins(lastKeyframe);
}

// The jump to the given frame comes after SetAnimationState and only for a running ride; one at
// rest stays on its first frame.
void Structures::SetAnimationAfterChangedSkins(float animationKeyFrame) {
    SetAnimationState(isAnimationOn);
    if (isAnimationOn && animator) animator->Play(animationClip, 0, animationKeyFrame);
}

void Structures::OnFocusWhileSkinsSelected(bool isOn) {
    if (!animator || animationClip.empty()) return;
    const float duration = GetStructureData().Duration();
    // Plays at the plain speed even if the ride is at rest; boosts and the tuning's pause are left
    // out.
    animator->speed = isOn && duration > 0 ? ClipLength() / duration : 0.0f;
}

// ---- skins ------------------------------------------------------------------------------------

void Structures::ChangeSkin(std::vector<engine::Ref<engine::GameObject>>& seats,
                            std::vector<engine::Ref<engine::Transform>>& seatsToPlay,
                            std::vector<engine::Ref<Visitor>>& visitors, float animationKeyFrame,
                            engine::Animator* newAnimator) {
    // The animator and its clip are set first, because the animation calls below use them.
    animator = newAnimator;
    // A new animator may lack a clip of the current name; its first clip is then used, so the
    // speed can still be computed.
    if (newAnimator && !newAnimator->clips.empty() && !newAnimator->FindClip(animationClip))
        animationClip = newAnimator->clips.front().name;
    seatsForCapacity = seats;
    playingSeats = seatsToPlay;
    RefreshSeatsByCapacity();
    SetAnimationAfterChangedSkins(animationKeyFrame);
    // Riders come last, because they are placed on playingSeats, and an override of the call above
    // can change those seats, as RollerCoaster does when it makes new carts.
    SetVisitorToSeatsFromChangedSkins(visitors);
}

void Structures::SetVisitorToSeatsFromChangedSkins(std::vector<engine::Ref<Visitor>>& visitors) {
    // Skins leaves out riders that are gone, so those behind them move up: of A, an empty entry
    // and C, C now takes seat 1.
    playingQueue = visitors;
    for (size_t i = 0; i < playingQueue.size(); ++i) {
        if (Visitor* v = playingQueue[i].get()) PlaceOnSeat(v, i);
    }
}

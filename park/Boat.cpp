/*
 * Runs a boat's trip as a set of states and hands the real work to two helpers found on its game
 * object, one that moves it and one that transfers visitors; calls to a missing helper are
 * skipped. SetActive starts a trip at distance 0, BoatReachPiers fires the arrival callback, Dock
 * starts the transfer, ExitPiers sends the boat out and ReachEndPath takes it off its pier.
 * SetState announces each state through events and the debug text. Two kinds of boost, by tap and
 * by Boost, feed the speed.
 */
#include "park/Boat.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Record.h"
#include "engine/Time.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/IBoatMoveResponse.h"
#include "park/IBoatTransferResponse.h"
#include "park/ParkEvents.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/PlayTime.h"
#include "park/TapDetect.h"

const char* ToString(Boat::BoatState s) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(s);
    return name.empty() ? "none" : name.data();
}

// The first component that implements each interface wins, and one component may serve as both.
void Boat::Awake() {
    for (const auto& c : gameObject()->components()) {
        if (!boatMoveResponse) boatMoveResponse = dynamic_cast<IBoatMoveResponse*>(c.get());
        if (!boatTransferResponse) boatTransferResponse = dynamic_cast<IBoatTransferResponse*>(c.get());
    }
    if (::GameData::Data* t = GameServices::TuningValues()) OnDebugTextStateChanged(t->isHideBoatsStateText);
    debugStateChange_ = ParkEvents::onBoatDebugStateChange.Subscribe(
        [this](bool isHide) { OnDebugTextStateChanged(isHide); });
}

void Boat::SetActive(bool isOn, PathLogic* path, Piers* pier, Action arriveCallback) {
    // An empty callback leaves the one already stored in place.
    if (arriveCallback) boatArriveCallback = std::move(arriveCallback);
    if (TapDetect* target = tapDetect.get()) target->structures = pier;
    pathLogic = path;
    piers = pier;
    // The path and pier are stored above before the helper is told of a new path. Switching off
    // hides the model but leaves the game object active.
    if (isOn) {
        gameObject()->SetActive(true);
        if (boatMoveResponse) {
            boatMoveResponse->OnPathChanged();
            boatMoveResponse->OnSetDistance(0.0f);
        }
        SetState(BoatState::driveToPiers);
    }
    if (model) model->SetActive(isOn);
    isActive = isOn;
}

void Boat::Initialize() {
    if (boatMoveResponse) boatMoveResponse->OnPathChanged();
}

void Boat::SetWorld(World* world) {
    if (boatTransferResponse) boatTransferResponse->OnSetWorld(world);
}

void Boat::EntityUpdate() {
    if (boatMoveResponse) boatMoveResponse->OnMove();
}

void Boat::SetDistance(float distance) {
    if (boatMoveResponse) boatMoveResponse->OnSetDistance(distance);
}

void Boat::BoatReachPiers() {
    // The arrival call runs once per trip.
    Action arrive = std::move(boatArriveCallback);
    // A moved-from callback need not be empty, so it is cleared by hand. That happens before the
    // call, so a new callback stored during the call is kept.
    boatArriveCallback = nullptr;
    if (arrive) arrive();
}

void Boat::Dock(Piers* pier) {
    piers = pier;
    isUsingStructure = true;
    if (boatTransferResponse) boatTransferResponse->OnSendVisitor();
}

void Boat::ExitPiers() {
    tapBoostMultiplier = 0;
    SetRippleParticle(true);
    if (boatTransferResponse) boatTransferResponse->OnForceStopGetVisitor();
    isUsingStructure = false;
    if (boatMoveResponse) {
        boatMoveResponse->OnPathChanged();
        boatMoveResponse->OnSetDistance(0.0f);
    }
    // The next boat is asked for before this one changes to driveOut, so driveOut listeners run
    // after the pier has handled it.
    if (Piers* pier = piers.get()) pier->SpawnNextBoat();
    SetState(BoatState::driveOut);
}

void Boat::ReachEndPath() {
    // The pier link is dropped only after this call, which needs it.
    if (Piers* pier = piers.get()) pier->RemoveBoatsFromPiers(this);
    piers.reset();
    boatSpeed = 0;
}

// Stopping the tap boost routine midway skips the resets at its end, so its fields are cleared
// here. The boat's own pier is passed back to SetActive, which would otherwise drop the link.
void Boat::StopTrip() {
    if (auto* loading = dynamic_cast<engine::Component*>(boatTransferResponse)) loading->StopAllRoutines();
    StopRoutine(kTapBoost);
    tapBoostMultiplier = 0;
    isTapBoosting = false;
    isUsingStructure = false;
    SetActive(false, nullptr, m_Piers(), nullptr);
}

void Boat::TakeVisitor() {
    if (boatTransferResponse) boatTransferResponse->OnTakeVisitor();
}

// The new state is stored before the events fire, so listeners see it. Setting the same state
// again fires them again.
void Boat::SetState(BoatState s) {
    boatState = s;
    switch (s) {
        case BoatState::driveOut:
            OnDriveOutEvent.Invoke();
            onDriveOut.Invoke();
            break;
        case BoatState::sendVisitor:
            OnSendVisitorEvent.Invoke();
            onSendVisitor.Invoke();
            break;
        case BoatState::getVisitor:
            OnGetVisitorEvent.Invoke();
            onGetVisitor.Invoke();
            break;
        case BoatState::driveToPiers:
            OnDriveToPiersEvent.Invoke();
            onDriveToPiers.Invoke();
            break;
        case BoatState::none:
            break;
    }
    if (debugText) {
        int color = s == BoatState::driveOut ? 0 : (s == BoatState::none ? 1 : 2);
        debugText->DebugState(ToString(s), color);
    }
}

void Boat::OnDebugTextStateChanged(bool isHide) {
    if (!debugText) return;
    ::GameData::Data* t = GameServices::TuningValues();
    // Either hide flag is enough to hide the text; without tuning values only isHide counts.
    debugText->TurnOnOff(!isHide && !(t && t->isHideAllStateText));
}

// ---- speed and boosts ----------------------------------------------------------------------

float Boat::BoatSpeedNoMultiplier() const {
    if (PlayTime::IsHeld()) return 0.0f;
    // A boatSpeed of 0 or less stands for the default of 1, not for a halt; only held play time
    // gives 0.
    return std::max(0.0f, boatSpeed > 0 ? boatSpeed : 1.0f);
}

float Boat::BoostMultiplier() const {
    // Boosts add up rather than multiply: 0.5 by tap and 1 by Boost give 2.5 times the speed.
    return isTapBoosting || isBoosting ? 1.0f + tapBoostMultiplier + boostMultiplier : 1.0f;
}

float Boat::BoatSpeed() const {
    if (PlayTime::IsHeld()) return 0.0f;
    return std::max(0.0f, (boatSpeed > 0 ? boatSpeed : 1.0f) * BoostMultiplier());
}

void Boat::Boost(float power, bool isOn) {
    if (isOn) {
        boostMultiplier = power;
        OnBoostEvent.Invoke();
        onBoost.Invoke();
    } else {
        boostMultiplier = 0;
        OnFinishBoostEvent.Invoke();
        onFinishBoost.Invoke();
    }
    isBoosting = isOn;
}

void Boat::TapBoost() {
    if (!gameObject()->activeInHierarchy()) return;
    // A tap during a boost starts the countdown over instead of stacking a second one.
    StopRoutine(kTapBoost);
    StartRoutine(kTapBoost, TapBoostRoutine());
}

engine::Routine Boat::TapBoostRoutine() {
    ::GameData::Data* t = GameServices::TuningValues();
    // Without tuning values the boost adds nothing and counts down from 0 seconds, but both events
    // still fire.
    tapBoostMultiplier = t ? t->boatTapBoostMultiplier : 0.0f;
    isTapBoosting = true;
    OnBoostEvent.Invoke();
    onBoost.Invoke();
    const float boostSeconds = t ? t->tapBoostTimer : 0.0f;
    co_await PlayTime::CountDown(boostSeconds);
    tapBoostMultiplier = 0;
    isTapBoosting = false;
    OnFinishBoostEvent.Invoke();
    onFinishBoost.Invoke();
}

void Boat::SetRippleParticle(bool isOn) {
    for (auto& ripple : particleSystems) {
        if (!ripple) continue;
        if (isOn)
            ripple->Play();
        else
            ripple->Stop();
    }
}

// Read from the current pier's structure, so it can change with the pier and is 0 without one.
int Boat::Capacity() const {
    Piers* pier = piers.get();
    return pier ? pier->GetStructureData().Capacity() : 0;
}

float Boat::UnloadTime() const {
    Piers* pier = piers.get();
    return pier ? pier->GetStructureData().UnloadTime() : 0.0f;
}

float Boat::ConsumeCooldown() const {
    ::GameData::Data* t = GameServices::TuningValues();
    return t ? t->pierConsumeCooldown : 0.0f;
}

Piers* Boat::m_Piers() const {
    return piers.get();
}

PathLogic* Boat::m_PathLogic() const {
    return pathLogic.get();
}

/*
 * Runs a docked boat's exchange of visitors as two routines in sequence, unloading and then
 * boarding. Each unloaded visitor raises the pier's waiting amount and the world's currentVisitor;
 * OnTakeVisitor lowers the world's count as one boards. Boarding ends in Boat::ExitPiers, called
 * by the polling routine when the leaving queue is empty or by OnTakeVisitor when the boat is
 * full. The world has to be set before unloading, or nobody is let off.
 */
#include "park/BoatTransfer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/Boat.h"
#include "park/Piers.h"
#include "park/PlayTime.h"
#include "park/World.h"

void BoatTransfer::Awake() {
    if (!boat) boat = gameObject()->GetComponent<Boat>();
}

void BoatTransfer::OnSetWorld(World* w) {
    world = w;
}

void BoatTransfer::OnSendVisitor() {
    StartRoutine(kSend, SendVisitorRoutine());
}

void BoatTransfer::OnGetVisitor() {
    StartRoutine(kGet, GetVisitorRoutine());
}

void BoatTransfer::OnForceStopGetVisitor() {
    StopRoutine(kGet);
}

void BoatTransfer::OnTakeVisitor() {
    Boat* b = boat.get();
    if (!b) return;
    getVisitorAmount += 1;
    if (World* w = world.get()) w->currentVisitor -= 1;
    // With a capacity of 5 the limit is 7.5, so the eighth visitor sends the boat off.
    if (static_cast<float>(getVisitorAmount) >= static_cast<float>(b->Capacity()) * 1.5f) b->ExitPiers();
}

engine::Routine BoatTransfer::SendVisitorRoutine() {
    Boat* b = boat.get();
    b->SetState(Boat::BoatState::sendVisitor);
    b->SetRippleParticle(false);
    int remaining = b->Capacity();
    while (remaining > 0) {
        while (PlayTime::IsHeld()) {
            co_await engine::NextFrame{};
        }
        World* w = world.get();
        Piers* pier = b->m_Piers();
        // A full park takes nobody: the rest of the boatload stays on board.
        if (!w || !pier || w->currentVisitor >= w->MaximumVisitor()) break;
        pier->waitingForSpawnVisitorAmount += 1;
        // Counted at once, so the next turn's room check already includes this visitor.
        w->currentVisitor += 1;
        remaining -= 1;
        // Boosts shorten the wait; the skin view does not stop it.
        auto boost = [b] { return b->BoostMultiplier(); };
        const float unload = b->UnloadTime();
        co_await engine::CountDown(unload, boost);
    }
    co_await PlayTime::CountDown(1.0f);
    // Boarding follows even when the loop broke off early, so a full park can still lose its
    // leaving visitors to this boat.
    OnGetVisitor();
}

engine::Routine BoatTransfer::GetVisitorRoutine() {
    Boat* b = boat.get();
    b->SetState(Boat::BoatState::getVisitor);
    // Reset before the pier is asked, since that call can already board visitors and count them.
    getVisitorAmount = 0;
    Piers* pier = b->m_Piers();
    if (!pier) co_return;
    pier->IsVisitorLeavable(nullptr);
    // Boarding may already have filled the boat and sent it off.
    if (b->m_BoatState() != Boat::BoatState::getVisitor) co_return;
    if (!pier->IsHadLeavingQueue()) {
        b->ExitPiers();
        co_return;
    }
    while (true) {
        co_await PlayTime::CountDown(1.0f);
        if (!pier->IsHadLeavingQueue()) {
            b->ExitPiers();
            co_return;
        }
    }
}

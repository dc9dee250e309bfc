#pragma once
// A docked boat's loading: it unloads one boatload while the park has room, one visitor
// per unload time, then takes leaving visitors on until none is left or it holds one and
// a half boatloads, and leaves.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "park/IBoatTransferResponse.h"

class Boat;

class BoatTransfer : public engine::Component, public IBoatTransferResponse {
public:
    engine::Ref<Boat> boat;
    int getVisitorAmount = 0;
    engine::Ref<World> world;

    void Awake() override;

    void OnSendVisitor() override;
    void OnGetVisitor() override;
    void OnTakeVisitor() override;
    void OnSetWorld(World* w) override;
    void OnForceStopGetVisitor() override;

private:
    enum Slot { kSend = 310, kGet };
    engine::Routine SendVisitorRoutine();
    engine::Routine GetVisitorRoutine();
};

#pragma once
// Drives a boat along its route segment by segment; the segments decide where it docks
// and where it is retired.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "park/IBoatMoveResponse.h"

class Boat;

class BoatMove : public engine::Component, public IBoatMoveResponse {
public:
    engine::Ref<Boat> boat;

    void Awake() override;
    void OnDestroy() override { pathUpdated_.Reset(); }

    void OnPathChanged() override;
    void OnMove() override;
    void OnSetDistance(float distance) override;

private:
    void Switch();
    engine::Subscription pathUpdated_;
};

#pragma once
// A ride whose seats sit in a train of carts running along its track. The train follows
// the ride's cycle: it stands at its rest place between rides, runs one round of the track
// per cycle at the ride's (boosted) speed, and keeps its place over pauses and skin changes.

#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "park/Structures.h"

class CartController;

class RollerCoaster : public Structures {
public:
    using OnSpeedChange = engine::Event<float>;

    engine::Ref<CartController> cartController;
    std::vector<engine::Ref<engine::Transform>> m_Seats;  // one per cart, the last cart's first
    OnSpeedChange onSpeedChange;                          // the animation speed of every cart

    void SetStructuresData() override;
    void LevelCheckingVisualize(bool isWatchAds) override;
    void RefreshSeatsByCapacity() override;
    void SetAnimationState(bool isOn) override;
    void ForcePauseAnimation(bool isPause) override;
    void SetAnimationAfterChangedSkins(float animationKeyFrame) override;
    void OnFocusWhileSkinsSelected(bool isOn) override;

    void OnCartCreated(std::vector<engine::Ref<engine::Transform>>& seats);
    // Where the carts are made: the model of the skin worn now.
    engine::Transform* GetCartParentTransform() const;
    engine::EventToken add_onSpeedChange(OnSpeedChange::Handler handler) {
        return onSpeedChange.Add(std::move(handler));
    }
    void remove_onSpeedChange(engine::EventToken token) { onSpeedChange.Remove(token); }

private:
    // The train's speed for the ride's state now: one round of the track per cycle.
    float CycleSpeed() const;
};

#pragma once
// One cart of a roller coaster's train: it plays the track animation from its own rest
// place, a little apart from its neighbours, at the speed its coaster gives the train.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class RollerCoaster;

class Cart : public engine::Component {
public:
    static constexpr const char* kPlayState = "play";

    engine::Ref<engine::Animator> animator;     // plays kPlayState on layer 0: one run of the track
    engine::Ref<engine::Transform> parentHere;  // the cart's seat
    float startAtDuration = 0.0f;               // normalised time of the cart at rest
    engine::Ref<RollerCoaster> rollerCoaster;

    void Initialize(float startAt, RollerCoaster* coaster);
    void OnSpeedChange(float value);
    // keyframe >= 0: play on from that normalised time at the current speed; otherwise
    // back to the rest place, standing still.
    void ResetPosition(float keyframe);
    engine::Transform* ParentHere() const;

    void OnDestroy() override;

private:
    engine::Subscription speedSubscription_;
};

/*
 * Plays a cart's track animation from a normalised time, at the speed its coaster announces
 * through onSpeedChange. Initialize has to come first, as it sets the rest place and the
 * subscription that ResetPosition and the speed changes build on.
 */
#include "park/Cart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "park/RollerCoaster.h"

void Cart::Initialize(float startAt, RollerCoaster* coaster) {
    startAtDuration = startAt;
    rollerCoaster = coaster;
    // Dropped first, so a cart initialised again without a coaster no longer follows the earlier
    // one.
    speedSubscription_.Reset();
    if (coaster) speedSubscription_ = coaster->onSpeedChange.Subscribe([this](float v) { OnSpeedChange(v); });
}

void Cart::OnSpeedChange(float value) {
    if (animator) animator->speed = value;
}

void Cart::ResetPosition(float keyframe) {
    engine::Animator* a = animator.get();
    if (!a) return;
    const bool active = gameObject()->activeInHierarchy();
    if (keyframe >= 0) {
        if (active) a->Play(kPlayState, 0, keyframe);
        return;
    }
    if (active) a->Play(kPlayState, 0, startAtDuration);
    // Speed zero holds the cart in place until the next speed change.
    a->speed = 0.0f;
}

void Cart::OnDestroy() {
    speedSubscription_.Reset();
}

engine::Transform* Cart::ParentHere() const {
    return parentHere.get();
}

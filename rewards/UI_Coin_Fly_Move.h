#pragma once
// One flying icon of a reward burst. It first bursts away from where the reward was
// earned, then closes on its destination a share of the remaining way each frame, and
// reports its arrival to the effect that fired it. Positions are in the units of the
// screen canvas the icon lives on (the icon's anchored position, origin bottom left).

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class UI_Coin_Fly_Move : public engine::Component {
public:
    using OnArrived = std::function<void(UI_Coin_Fly_Move*)>;

    // Within this distance of the destination the icon has arrived.
    static constexpr float kArriveDistance = 0.3f;

    glm::vec3 endPos{0.0f};
    engine::AnimationCurve lerpCurve;
    float burstPower = 340;
    float burstTimer = 1;  // seconds of burst left
    float lerpTimer = 2;
    float currentLerpTimer = 0;
    float overlapTime = 1;
    int fireCount = 0;  // the burst it belongs to
    SuperBigFloat amount;
    bool isDouble = false;  // of its own burst: bursts in the air at once may differ
    OnArrived arrivedCallback;

    void PlayCoinFlyEffect(const engine::AnimationCurve& curve, OnArrived callback, int burst,
                           const SuperBigFloat& reward, bool doubled, glm::vec3 destination,
                           float flightTimer, float power, float burstTime, glm::vec2 lerpTimerUncertainty,
                           float overlap);

    // Where the icon is on its canvas.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);

private:
    enum Slot { kFlight };
    engine::Routine Flight();
    engine::RectTransform* Rect() const;

    float z_ = 0.0f;                                   // kept for the goal's depth; the canvas is flat
    mutable engine::Ref<engine::RectTransform> rect_;  // found once: it is read and set every frame
};

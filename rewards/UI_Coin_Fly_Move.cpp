/*
 * Flies one icon from where it stands to endPos, then hides it and reports the landing.
 * PlayCoinFlyEffect copies the burst's settings and starts Flight, a routine that moves the icon
 * once a frame. SetPosition has to come before the launch, since Flight takes its start from the
 * current position.
 */
#include "rewards/UI_Coin_Fly_Move.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

void UI_Coin_Fly_Move::PlayCoinFlyEffect(const engine::AnimationCurve& curve, OnArrived callback, int burst,
                                         const SuperBigFloat& reward, bool doubled, glm::vec3 destination,
                                         float flightTimer, float power, float burstTime,
                                         glm::vec2 lerpTimerUncertainty, float overlap) {
    lerpCurve = curve;
    arrivedCallback = std::move(callback);
    fireCount = burst;
    amount = reward;
    isDouble = doubled;
    endPos = destination;
    lerpTimer = flightTimer;
    burstPower = power;
    // Drawn per icon, so that a burst does not turn towards the counter all at once: a burst time
    // of 1 with a spread of 0 to 2 gives 1 to 3 seconds.
    burstTimer = burstTime + engine::Random::Range(lerpTimerUncertainty.x, lerpTimerUncertainty.y);
    overlapTime = overlap;
    // A pooled icon still holds the time of its last flight and would otherwise start partway
    // along the curve.
    currentLerpTimer = 0;
    gameObject()->SetActive(true);
    StartRoutine(kFlight, Flight());
}

engine::RectTransform* UI_Coin_Fly_Move::Rect() const {
    engine::RectTransform* rt = rect_.get();
    if (!rt) {
        rt = gameObject()->GetComponent<engine::RectTransform>();
        rect_ = rt;
    }
    return rt;
}

glm::vec3 UI_Coin_Fly_Move::Position() const {
    const engine::RectTransform* rt = Rect();
    return rt ? glm::vec3(rt->anchoredPosition, z_) : glm::vec3(0.0f, 0.0f, z_);
}

void UI_Coin_Fly_Move::SetPosition(glm::vec3 position) {
    if (engine::RectTransform* rt = Rect()) rt->anchoredPosition = glm::vec2(position);
    z_ = position.z;
}

engine::Routine UI_Coin_Fly_Move::Flight() {
    const glm::vec3 start = Position();
    // Taking the start's depth leaves only the flat distance to count in the arrival test.
    const glm::vec3 goal(endPos.x, endPos.y, start.z);
    const float outX = engine::Random::Range(-burstPower, burstPower);
    const float outY = engine::Random::Range(-burstPower, 0.5f * burstPower);
    const glm::vec3 burstPoint = start + glm::vec3(outX, outY, 0.0f);
    const float k = static_cast<float>(engine::Random::Range(1, 4));
    glm::vec3 t = start;
    // An icon that starts within kArriveDistance skips the loop and lands without moving.
    while (glm::distance(t, goal) > kArriveDistance) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        if (burstTimer > 0) {
            burstTimer -= dt;
            // At most the whole way in one frame: a long frame must not throw the icon past it.
            t += (burstPoint - t) * std::min(1.0f, k * dt);
        }
        // Homing starts overlapTime seconds before the burst ends: with 2.5 seconds of burst and
        // an overlap of 1 it begins after 1.5, and both pulls act during the last second.
        if (burstTimer - overlapTime <= 0) {
            currentLerpTimer += lerpTimer > 0 ? dt / lerpTimer : 1.0f;
            const float progress = lerpTimer > 0 ? currentLerpTimer / lerpTimer : 1.0f;
            // Once the curve's time is over the icon lands: a curve that never closes the gap
            // would otherwise keep the counter waiting for ever.
            t = progress >= 1.0f ? goal
                                 : t + (goal - t) * std::clamp(lerpCurve.Evaluate(progress), 0.0f, 1.0f);
        }
        SetPosition(t);
    }
    // Hidden before the callback, which may put the icon back into the pool for reuse; nothing
    // touches it afterwards.
    gameObject()->SetActive(false);
    if (arrivedCallback) arrivedCallback(this);
}

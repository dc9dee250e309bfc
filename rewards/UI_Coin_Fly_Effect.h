#pragma once
// The flight of a reward to its counter: one effect per currency of the main menu. When a
// granting panel (or a ride) sends a reward of this effect's currency, a burst of the
// currency's icons flies from where it was earned to the counter (or to a panel's own
// counter while one is announced), and the counter hears when the first icon and when the
// last icon land. Icons are pooled under the effect and never destroyed.
//
// Where a flight starts: every reward event carries a point on the screen, in pixels from
// the bottom left. Senders make it with ScreenPoint, from a widget (a panel's button) or
// from a point of the park; the effect turns it into the units of its canvas.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyData.h"
#include "data/CurrencyType.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine
class SfxController;
class UI_Coin_Fly_Move;
class UI_Coin_Fly_Target;

class UI_Coin_Fly_Effect : public engine::Component {
public:
    using OnUICoinFlyEffectArrived = engine::Event<const SuperBigFloat&, bool>;
    // The shape every granting panel's onRewardSendPosition has.
    using RewardSendEvent = engine::Event<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    CurrencyData currency;  // which currency this effect serves, and its icon
    engine::Ref<engine::RectTransform> endPos;
    engine::Ref<engine::RectTransform> endPosNewTarget;
    engine::Ref<UI_Coin_Fly_Target> lastUICoinFlyTarget;
    engine::Ref<engine::ParticleSystem> decorParticle;
    engine::Event<> onPlay;  // scene-wired: after each burst starts
    glm::vec2 imageSize{100, 100};
    int particleCount = 5;
    int particleCountDoubleReward = 15;
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::Linear(0, 0.02f, 0.25f, 0.2f);
    float lerpCurveTimer = 2;
    glm::vec2 lerpTimerUncertainty{0, 2};
    float timerOverLapTime = 1;
    float burstPower = 340;
    float burstTimer = 1;
    std::vector<engine::Ref<UI_Coin_Fly_Move>> objectPool;  // free icons
    std::vector<engine::Ref<UI_Coin_Fly_Move>> objectList;  // icons in flight
    std::vector<int> fireCounts;                            // bursts whose first icon is still in the air
    SuperBigFloat incomeAmount;
    bool isDouble = false;

    // Scene-placed sounds (either may be empty): one as a burst's first icon lands, one for
    // every icon that lands (the coins' clinks).
    engine::Ref<SfxController> arrivalSfx;
    engine::Ref<SfxController> iconSfx;

    OnUICoinFlyEffectArrived onFirstUICoinFlyEffectArrived;
    OnUICoinFlyEffectArrived onLastUICoinFlyEffectArrived;

    void Awake() override;
    void OnDestroy() override;

    void OnFireParticle(glm::vec3 pos, const SuperBigFloat& amount, CurrencyType currencyType, bool isDouble,
                        int fixedParticleCount);
    void OnEndPosNewTargetActive(CurrencyType currencyType, engine::RectTransform* rect,
                                 UI_Coin_Fly_Target* target);
    // A burst of `count` icons from `startPos` to `endPos`, both in canvas units.
    void PlayCoinFlyEffect(glm::vec3 startPos, glm::vec3 endPos, int count);
    // A burst from the effect's own place to its counter.
    void TestFire();
    CurrencyType GetCurrencyType() const { return currency.currencyType; }
    engine::RectTransform* EndPosNewTarget() const;
    void SetEndPosNewTarget(engine::RectTransform* rect);

    void ParticleArrivedCallback(UI_Coin_Fly_Move* icon);
    int IconsInFlight() const { return static_cast<int>(objectList.size()); }

    // The point on the screen a reward event carries (pixels from the bottom left, z 0): the
    // centre of a widget as it is drawn, or where the main camera sees a point of the park.
    static glm::vec3 ScreenPoint(const engine::Component& widget);
    static glm::vec3 ScreenPoint(const glm::vec3& worldPosition);
    // Where the effect's icons stand for a screen point, and for the centre of a rectangle: units
    // of the effect's canvas from the bottom left of the effect's own rectangle.
    glm::vec3 CanvasPoint(glm::vec3 screenPoint) const;
    glm::vec3 CanvasPoint(const engine::RectTransform& rect) const;

private:
    UI_Coin_Fly_Move* TakeIcon(glm::vec3 start);
    float CanvasScale() const;

    int nextFireCount_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

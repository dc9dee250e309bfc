#pragma once
// The park's one speed booster (the "Fireworks Booster"). A grant runs whole one-second
// ticks: d seconds onto an idle booster make d + 1 ticks, and a grant while it runs
// lengthens the boost. Rides, piers and visitors follow its three static events; nothing
// of a boost is saved.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

struct GameData;
struct Database;

class Booster : public engine::Component {
public:
    using NoArg = engine::Event<>;
    // (boostMultiplier, isOn, boostTimer): the grant's own duration when on, 0 when off.
    using BoostEvent = engine::StaticEvent<float, bool, float>;

    static inline BoostEvent& onBoostStructureEvent = ParkEvents::onBoostStructure;
    static inline BoostEvent& onBoostPierEvent = ParkEvents::onBoostPier;
    static inline BoostEvent& onBoostVisitorEvent = ParkEvents::onBoostVisitor;

    float boostMultiplier = 0;  // for the log line only
    float structureBoosterMultiplier = 0;
    float pierBoosterMultiplier = 0;
    float visitorBoosterMultiplier = 0;
    float boostTimer = 0;      // the latest grant
    float tempBoostTimer = 0;  // seconds still to run
    NoArg onBoost, onFinishBoost;
    NoArg OnBoostEvent, OnFinishBoostEvent;  // scene-wired

    void Awake() override;
    void OnDestroy() override;

    void OnLevelUpSuccess(bool isWatchAds);
    // A speed boost won from a guest emoji or a floating chest box, already in seconds.
    void OnEmojiTapSuccess(float timerOverride);
    void Boost(float timer);
    void TriggerBoostEvent();
    void TriggerFinishBoostEvent();

    // Between a grant and the end of its last tick.
    bool IsBoosting() const { return isBoosting_; }
    // One-second ticks not yet finished, the running one included.
    int TicksLeft() const;

private:
    enum Slot { kCountDown };
    engine::Routine BoostCountDown();
    // Copies the four multipliers of the tuning settings; false without them.
    bool TakeMultipliers();

    bool isBoosting_ = false;
    bool tickRunning_ = false;
    engine::Subscription levelUp_;
    engine::Subscription emojiReward_;
    engine::Subscription chestReward_;
};

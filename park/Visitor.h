#pragma once
// One park guest. It walks the path network, queues, sits, rides and leaves; rides
// and piers decide when, the visitor moves, hops, shows its state and raises hooks.

#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine
class DebugTextWorldCanvas;
class PathLogic;
class Piers;
class Structures;
struct VisitorsData;

class Visitor : public engine::Component {
public:
    enum class VisitorState { none = 0, move = 1, queue = 2, prepare = 3, action = 4 };
    using NoArg = engine::Event<>;
    using TransformArg = engine::StaticEvent<engine::Transform*>;

    VisitorsData* visitorsData = nullptr;
    bool isActive = false;
    bool isUsingStructure = false;
    engine::Ref<Structures> structures;
    engine::Ref<Piers> piers;
    int spawnTeam = 0;
    float shadowDynamicSizeScale = 2.0f;
    engine::Ref<engine::Transform> shadow;
    engine::Ref<engine::Transform> model;
    float shadowOriWidth = 0;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    engine::Ref<engine::Animator> popUpAnim;
    bool isLastActive = false;
    float distanceTravelled = 0;
    engine::Ref<PathLogic> pathLogic;
    engine::Ref<PathLogic> previousPathLogic;
    engine::Ref<PathLogic> queuePathLogic;
    bool isQueuingMovement = false;
    bool isPauseMovement = false;
    bool IsDelayQueuing = false;
    bool isPauseAnimation = false;
    float animationTime = 0;
    float modelStartY = 0;
    engine::AnimationCurve animPositionY;
    engine::AnimationCurve animScaleXZ;
    engine::AnimationCurve animScaleY;
    float animDuration = 0.5f;
    float boostMultiplier = 0;
    float piersTapBoostMultiplier = 0;
    bool isBoosting = false;
    VisitorState visitorState = VisitorState::none;
    engine::Ref<DebugTextWorldCanvas> debugText;
    bool isRewardedVideoEmojiShow = false;
    bool isHeartEmojiShow = false;

    // Hooks: the scene-wired list, then the instance event (then, for three, a static event).
    NoArg OnMoveEvent, onMove;
    NoArg OnQueueEvent, onQueue;
    NoArg OnPrepareEvent, onPrepare;
    NoArg OnActionEvent, onAction;
    NoArg OnSpawnAtPierEvent, onSpawnAtPier;
    NoArg OnEnterStructureEvent, onEnterStructure;
    NoArg OnExitStructureEvent, onExitStructure;
    NoArg OnBoostEvent, onBoost;
    NoArg OnFinishBoostEvent, onFinishBoost;

    static inline TransformArg onSpawned{"Visitor.onSpawned"};
    static inline TransformArg onEnterFacility{"Visitor.onEnterFacility"};
    static inline TransformArg onExitFacility{"Visitor.onExitFacility"};
    static inline engine::StaticEvent<> onRewardedVideoEmojiDisappear{
        "Visitor.onRewardedVideoEmojiDisappear"};
    static inline engine::StaticEvent<> onHeartEmojiDisappear{"Visitor.onHeartEmojiDisappear"};

    void Awake() override;

    void SetModelActive(bool isOn, float distance, bool isFromSkinsSelect);
    void SetUsingStructure(bool isUsing, Structures* structure);
    void Initialize();
    void ClearPathLogic();
    void RandomAnimation();
    void ResetAnimation();
    void PlaySpawnParticle();

    bool IsQueuingMovement() const { return isQueuingMovement; }
    bool IsPauseMovement() const { return isPauseMovement; }
    bool IsPauseAnimation() const { return isPauseAnimation; }
    void IsQueuePathExact();

    VisitorState m_VisitorState() const { return visitorState; }
    void SetState(VisitorState s);

    void TriggerSpawnAtPierEvent();
    void TriggerEnterStructureEvent();
    void TriggerExitStructureEvent();
    void TriggerBoostEvent();
    void TriggerFinishBoostEvent();

    float Speed() const;
    bool IsBoosting() const { return isBoosting; }
    float BoostMultiplier() const { return boostMultiplier; }
    void OnBoosterBoostEvent(float multiplier, bool isOn, float timer);
    void OnPiersTap(float boostSpeed) { piersTapBoostMultiplier = boostSpeed; }
    int SpawnTeam() const { return spawnTeam; }
    void SetSpawnTeam(int team) { spawnTeam = team; }

    void OnDebugTextStateChanged(bool isHide);

private:
    void PauseAndResetHop();
    std::vector<engine::Subscription> subscriptions_;
};

const char* ToString(Visitor::VisitorState s);

#pragma once
// One park guest. It walks the path network, queues, sits, rides and leaves; rides
// and piers decide when, the visitor moves, hops, shows its state and raises hooks.
// The visitor entity system moves it once per frame (EntityUpdate) while isActive.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/EntityComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "engine/VertexPath.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine
class DebugTextWorldCanvas;
class GuestEmojiController;
class HopCurves;
class PathLogic;
class Piers;
class Structures;
struct VisitorsData;

// The fields a frame's step reads come first and together, in two cache lines of their own,
// so that the entity system's pass over thousands of visitors touches as few lines of each
// as it can.
class Visitor : public engine::EntityComponent<Visitor> {
public:
    // One byte: it sits in the per-frame lines, where the emoji system reads it too.
    enum class VisitorState : uint8_t { none = 0, move = 1, queue = 2, prepare = 3, action = 4 };
    using NoArg = engine::Event<>;
    using TransformArg = engine::StaticEvent<engine::Transform*>;

    // What every visitor reads from the game each frame; the entity system takes it once
    // per frame instead of once per visitor.
    struct Frame {
        float deltaTime = 0;
        bool isSkinsSelecting = false;
        bool isUseVisitorAnimation = false;
        float visitorSpeed = 0;  // the tuning value for visitors without a speed of their own
        static Frame Current();
    };

private:
    // ---- read every frame: exactly two cache lines, on their own ----
    // This visitor's own transform (its game object's, which never changes), taken on first
    // use: the step then never reads the component's header.
    alignas(64) engine::Transform* self_ = nullptr;
    engine::Transform& Self() {
        if (!self_) self_ = transform();
        return *self_;
    }

public:
    VisitorsData* visitorsData = nullptr;

private:
    // The shared evaluator of the three hop curves below (see HopCurves), taken at Initialize
    // or the first step. The curves are template data, set before the visitor walks.
    const HopCurves* hop_ = nullptr;
    // What model, shadow and pathLogic resolved to at the step that took them, valid while
    // none of them has died since (they are watched: the low bits of
    // Object::WatchedReleaseCount() still partsReleases_):
    // then each is alive, and its id says whether the handle still names it. This spares the
    // step three handle-table reads (scattered lines with thousands of visitors) and tells
    // the entity system what to prefetch a few visitors early.
    engine::Transform* body_ = nullptr;
    engine::Transform* shadow_ = nullptr;
    PathLogic* segment_ = nullptr;
    // The path sample the last step read. Only ever prefetched, never read through: a stale
    // one costs a wasted prefetch, nothing more.
    const void* sampleHint_ = nullptr;

public:
    engine::Ref<engine::Transform> shadow;
    engine::Ref<engine::Transform> model;
    engine::Ref<PathLogic> pathLogic;
    float shadowDynamicSizeScale = 2.0f;
    float shadowOriWidth = 0;
    float distanceTravelled = 0;
    float animationTime = 0;
    float modelStartY = 0;
    float animDuration = 0.5f;
    float boostMultiplier = 0;
    float piersTapBoostMultiplier = 0;

private:
    uint32_t partsReleases_ = ~uint32_t{0};

public:
    bool isActive = false;
    bool isUsingStructure = false;
    bool isQueuingMovement = false;
    bool isPauseMovement = false;
    bool IsDelayQueuing = false;
    bool isPauseAnimation = false;
    bool isBoosting = false;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    // Not read by the step, but by the emoji system beside isActive every frame.
    VisitorState visitorState = VisitorState::none;

    // ---- the rest ----
    // The hop: height, xz scale and y scale over the sampled range (template data).
    engine::AnimationCurve animPositionY;
    engine::AnimationCurve animScaleXZ;
    engine::AnimationCurve animScaleY;
    engine::Ref<Structures> structures;
    engine::Ref<Piers> piers;
    int spawnTeam = 0;
    engine::Ref<engine::ParticleSystem> spawnParticle;
    engine::Ref<engine::Animator> popUpAnim;
    bool isLastActive = false;
    engine::Ref<PathLogic> previousPathLogic;
    engine::Ref<PathLogic> queuePathLogic;
    engine::Ref<DebugTextWorldCanvas> debugText;
    engine::Ref<GuestEmojiController> emojiController;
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
    void OnDestroy() override;

    // Per frame (the entity system): move, then hop.
    void EntityUpdate() { EntityUpdate(Frame::Current()); }
    void EntityUpdate(const Frame& frame) {
        UpdatePosition(frame);
        UpdateAnimation(frame);
    }
    // The shadow shrinks while the model is lifted by the hop.
    void UpdateShadow();
    // The entity system's whole step for this visitor: shadow, move, hop (the body and
    // shadow looked up once).
    void SystemStep(const Frame& frame);
    // What the entity system runs a few visitors ahead of the one it steps, so that the
    // memory a step touches is already on its way: first the visitor's own fields, then
    // its handle slots, its transforms and its path sample. They only prefetch; nothing is
    // read for the game's sake.
    void PrefetchFields() const;
    void PrefetchParts() const;
    void UpdatePosition(const Frame& frame);
    void UpdateAnimation(const Frame& frame);
    void SwitchPathLogic();
    void OnPathChanged();

    void SetActive(bool isOn, PathLogic* path, Piers* pier);
    void SetModelActive(bool isOn, float distance, bool isFromSkinsSelect);
    void SetUsingStructure(bool isUsing, Structures* structure);
    void Initialize();
    void ClearPathLogic();
    void RandomDistance();
    void RandomAnimation();
    void ResetAnimation();
    void PlaySpawnParticle();

    bool IsQueuingMovement() const { return isQueuingMovement; }
    bool IsPauseMovement() const { return isPauseMovement; }
    bool IsPauseAnimation() const { return isPauseAnimation; }
    PathLogic* m_PathLogic() const;
    void IsQueuePathExact();
    void CompleteQueuePathLogic();

    VisitorState m_VisitorState() const { return visitorState; }
    void SetState(VisitorState s);

    void TriggerSpawnAtPierEvent();
    void TriggerEnterStructureEvent();
    void TriggerExitStructureEvent();
    void TriggerBoostEvent();
    void TriggerFinishBoostEvent();

    float Speed() const { return Speed(Frame::Current()); }
    float Speed(const Frame& frame) const;
    bool IsBoosting() const { return isBoosting; }
    float BoostMultiplier() const { return boostMultiplier; }
    void OnBoosterBoostEvent(float multiplier, bool isOn, float timer);
    void SetPiersEvent(bool isAdd);
    void OnPiersTap(float boostSpeed) { piersTapBoostMultiplier = boostSpeed; }
    int SpawnTeam() const { return spawnTeam; }
    void SetSpawnTeam(int team) { spawnTeam = team; }

    // Emoji bubbles (the emoji controller decides what shows).
    void SetEmojiActive(bool active);
    void AddRewardedVideo();
    void AddHeart();
    void ResetEmojiVariable();

    void OnDebugTextStateChanged(bool isHide);

private:
    bool PartsCurrent() const;
    void ResolveParts();
    // The shared evaluator of the curves as they are now (they are template data: taken
    // again at Initialize, not checked every step).
    void ResolveHop();
    // `stamp` (0: none) is a stamp taken for the own transform's move; true when it was used
    // and nothing but the move ran (the visitor stayed on its segment).
    bool Move(const Frame& frame, PathLogic* segment, uint64_t stamp);
    // `stamp` (0: none) is a stamp taken for the model's hop.
    void Hop(const Frame& frame, engine::Transform* body, uint64_t stamp);
    void PauseAndResetHop();
    void PlaceAt(float distance, bool withRotation);
    void SubscribePath(PathLogic* path);
    float ClosestDistance() const;

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription pathUpdated_;
    engine::Subscription piersTap_;
    engine::Subscription piersTapAll_;
};

// The state's name (debug texts, the sim's state).
constexpr std::array<std::string_view, 5> EnumNames(Visitor::VisitorState) {
    return {"none", "move", "queue", "prepare", "action"};
}
const char* ToString(Visitor::VisitorState s);

/*
 * Moves a park guest along path segments and drives its shadow, hop, hooks and emoji flags.
 * Initialize takes the rest pose and hop curves, and SetActive ties the guest to a segment. From
 * then on SystemStep, or UpdatePosition with UpdateAnimation, advances distanceTravelled and
 * animationTime. At a segment's end SwitchPathLogic asks the routing code for the next one. The
 * state, queue and structure methods steer this through flags such as isPauseMovement and
 * isQueuingMovement, which Move reads.
 */
#include "park/Visitor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "data/GameData.h"
#include "data/GameServices.h"
#include "data/VisitorsData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PathCreator.h"
#include "engine/Prefetch.h"
#include "engine/Random.h"
#include "engine/Record.h"
#include "engine/Time.h"
#include "park/Boat.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/HopCurves.h"
#include "park/IVisitorEmoji.h"
#include "park/ParkEvents.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/PlayTime.h"
#include "park/Structures.h"

const char* ToString(Visitor::VisitorState s) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(s);
    return name.empty() ? "none" : name.data();
}

namespace {

// The bubble as the park drives it; the field names the reward class, which the park
// does not include.
IVisitorEmoji* EmojiOf(const engine::Ref<GuestEmojiController>& ref) {
    return static_cast<IVisitorEmoji*>(engine::Object::Resolve(ref.id()));
}

}  // namespace

Visitor::Frame Visitor::Frame::Current() {
    Frame f;
    f.deltaTime = engine::Time::deltaTime();
    f.isSkinsSelecting = PlayTime::IsHeld();
    // Without tuning data the defaults stay: no hop, and speed 0 for a visitor that has no speed
    // of its own.
    if (::GameData* g = GameServices::Tuning()) {
        f.isUseVisitorAnimation = g->data.isUseVisitorAnimation;
        f.visitorSpeed = g->data.visitorSpeed;
    }
    return f;
}

void Visitor::Awake() {
    subscriptions_.push_back(
        PlayTime::onHold.Subscribe([this](bool isPause) { SetModelActive(!isPause, -1.0f, true); }));
    subscriptions_.push_back(ParkEvents::onBoostVisitor.Subscribe(
        [this](float multiplier, bool isOn, float timer) { OnBoosterBoostEvent(multiplier, isOn, timer); }));
    subscriptions_.push_back(ParkEvents::onVisitorDebugStateChange.Subscribe(
        [this](bool isHide) { OnDebugTextStateChanged(isHide); }));
    // The event only reports later changes, so the present setting is applied once here.
    if (::GameData* g = GameServices::Tuning()) OnDebugTextStateChanged(g->data.isHideVisitorsStateText);
    // Visitors have no per-object frame call: the visitor system advances the puff.
    if (engine::ParticleSystem* puff = spawnParticle.get()) puff->DriveBySystem();
}

void Visitor::OnDestroy() {
    subscriptions_.clear();
    pathUpdated_.Reset();
    SetPiersEvent(false);
}

// ---- moving ------------------------------------------------------------------------------

void Visitor::UpdateShadow() {
    engine::Transform* m = model.get();
    engine::Transform* s = m ? shadow.get() : nullptr;
    if (!s) return;
    // The lift above modelStartY narrows the shadow: with width 1.5, a lift of 0.5 and scale 2 it
    // becomes 1.25.
    float w = shadowOriWidth - (m->localPosition().y - modelStartY) / shadowDynamicSizeScale;
    s->SetLocalScale({w, w, 1.0f});
}

namespace {

// A part cached at a step is still what its handle names (only asked while no object has
// died since, so the part is alive to be asked).
template <class T>
bool Names(const T* part, const engine::Ref<T>& ref) {
    return part ? part->id() == ref.id() : !ref.id();
}

}  // namespace

[[gnu::always_inline]] inline bool Visitor::PartsCurrent() const {
    // The count must be compared first: Names reads through the cached pointers, which is allowed
    // only while no watched object has died. The id checks then catch a handle that was pointed at
    // another live object.
    return partsReleases_ == static_cast<uint32_t>(engine::Object::WatchedReleaseCount()) &&
           Names(body_, model) && Names(shadow_, shadow) && Names(segment_, pathLogic);
}

void Visitor::ResolveParts() {
    body_ = model.get();
    shadow_ = shadow.get();
    segment_ = pathLogic.get();
    // Their deaths are what makes these pointers stale; other objects may come and go.
    engine::Object::Watch(body_);
    engine::Object::Watch(shadow_);
    engine::Object::Watch(segment_);
    partsReleases_ = static_cast<uint32_t>(engine::Object::WatchedReleaseCount());
    // Only a missing evaluator is fetched here; comparing the curves again is left to ResolveHop.
    if (!hop_) ResolveHop();
}

void Visitor::ResolveHop() {
    if (!hop_ || !hop_->Matches(animPositionY, animScaleXZ, animScaleY))
        hop_ = HopCurves::For(animPositionY, animScaleXZ, animScaleY);
}

void Visitor::SystemStep(const Frame& frame) {
    // On a visitor's first step this resolves the parts, since hop_ may be null and partsReleases_
    // starts at a value that marks the cache as stale.
    if (!hop_ || !PartsCurrent()) ResolveParts();
    // The three changes' stamps at once (shadow, own transform, model), in the order the
    // changes come; only game code could cache a world pose between them, and when it runs
    // (a segment's end) the model takes a fresh stamp instead.
    const uint64_t stamp = engine::Transform::TakeStamps(3);
    // The shadow is sized before Hop runs, so it follows the height that the previous step gave
    // the model.
    if (engine::Transform* body = body_; body && shadow_) {
        float w = shadowOriWidth - (body->localPosition().y - modelStartY) / shadowDynamicSizeScale;
        shadow_->SetLocalScaleStamped({w, w, 1.0f}, stamp);
    }
    // The stamps are handed out in order: the shadow took the first, the own transform gets the
    // second and the model the third. If Move returns false, the third is dropped and Hop uses the
    // plain setter.
    const bool walked = Move(frame, segment_, stamp + 1);
    // Moving on to the next segment runs routing code; whatever died meanwhile is looked up again.
    if (partsReleases_ != static_cast<uint32_t>(engine::Object::WatchedReleaseCount())) ResolveParts();
    Hop(frame, body_, walked ? stamp + 2 : 0);
}

void Visitor::PrefetchFields() const {
    // The per-frame fields stay within their two lines (the emoji system's state included).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Visitor, visitorState) + sizeof(visitorState) - offsetof(Visitor, self_) <= 128);
#pragma GCC diagnostic pop
    // Every line from the first field a step reads to the last, wherever the object happens
    // to start within a line.
    constexpr uintptr_t kLine = 64;
    // Rounds the address down to its line start. If the fields span addresses 100 to 230, the loop
    // fetches the lines at 64, 128 and 192.
    const uintptr_t first = reinterpret_cast<uintptr_t>(&self_) & ~(kLine - 1);
    // One past the last field, less one byte, is that field's last byte, so a following line that
    // holds none of the fields is not fetched.
    const uintptr_t last = reinterpret_cast<uintptr_t>(&endOfPathInstruction + 1) - 1;
    for (uintptr_t p = first; p <= last; p += kLine) engine::Prefetch(reinterpret_cast<const void*>(p));
}

void Visitor::PrefetchParts() const {
    // The parts as the last step found them; a stale pointer only wastes a prefetch.
    if (self_) self_->PrefetchPose();
    if (body_) body_->PrefetchPose();
    if (shadow_) shadow_->PrefetchPose();
    if (sampleHint_) {
        // The two samples a query blends; a frame's step rarely leaves them.
        engine::Prefetch(sampleHint_);
        engine::Prefetch(static_cast<const char*>(sampleHint_) + sizeof(engine::VertexPath::Sample));
    }
}

namespace {

// Speed() without the call: the entity system's step asks it for every visitor.
inline float SpeedOf(const Visitor& v, const Visitor::Frame& frame) {
    // The visitor's own speed wins when it is above zero; otherwise the tuning speed applies. The
    // booster multiplies and the pier tap adds afterwards: speed 2 with multiplier 1.5 and tap 1
    // gives 4.
    float base = v.visitorsData && v.visitorsData->speed > 0 ? v.visitorsData->speed : frame.visitorSpeed;
    if (v.isBoosting) base *= v.boostMultiplier;
    if (frame.isSkinsSelecting || v.IsDelayQueuing) return 0.0f;
    float speed = v.piersTapBoostMultiplier > 0 ? base + v.piersTapBoostMultiplier : base;
    // The floor at zero keeps a negative speed or multiplier from walking the visitor backwards.
    return std::max(0.0f, speed);
}

}  // namespace

void Visitor::UpdatePosition(const Frame& frame) {
    // Stamp 0 makes Move use the plain setter, as no stamps were taken for this call.
    Move(frame, pathLogic.get(), 0);
}

[[gnu::always_inline]] inline bool Visitor::Move(const Frame& frame, PathLogic* segment, uint64_t stamp) {
    // Standing still runs nothing either: the model may take its stamp.
    if (isPauseMovement) return true;
    if (!segment) return true;
    // Inside a structure the visitor walks only while it moves up the queue; otherwise its place
    // is left to the structure.
    if (isUsingStructure && !isQueuingMovement) return true;
    engine::PathCreator* curve = segment->thisPath();
    if (!curve) return true;
    // The distance grows before the end test, so it can overshoot the segment; SwitchPathLogic
    // deals with the excess.
    distanceTravelled += SpeedOf(*this, frame) * frame.deltaTime;
    const engine::VertexPath& path = curve->path();
    // A visitor exactly at the end is still placed on this segment and switches on a later step,
    // once it has passed the end.
    if (distanceTravelled <= path.length()) {
        const engine::VertexPath::Sample* at = nullptr;
        engine::VertexPath::Pose pose = path.GetPoseAtDistance(distanceTravelled, endOfPathInstruction, &at);
        sampleHint_ = at;
        if (stamp) return Self().SetPositionAndRotationStamped(pose.point, pose.rotation, stamp);
        Self().SetPositionAndRotation(pose.point, pose.rotation);
        return false;
    }
    // A leaving visitor may board its home pier's boat here.
    if (Piers* home = piers.get(); home && home->IsVisitorLeavable(this)) return false;
    SwitchPathLogic();
    return false;
}

void Visitor::SwitchPathLogic() {
    PathLogic* old = pathLogic.get();
    // The old path's update event is dropped first, so a change to that path can no longer call
    // OnPathChanged on a visitor that is leaving it.
    pathUpdated_.Reset();
    // Must be set before IsQueuePathExact below, which compares it with the queue slot to tell
    // whether that slot has just been walked.
    previousPathLogic = old;
    // Routing receives the visitor itself and may change its flags, which is why the queue and
    // structure flags are read only after this call.
    PathLogic* next = old ? old->ReturnPath(this) : nullptr;
    pathLogic = next;
    if (isQueuingMovement) IsQueuePathExact();
    // A visitor taken into a structure gets no path subscription and no new position here.
    if (isUsingStructure && !isQueuingMovement) return;
    if (!pathLogic) {
        // A dead end: the visitor stays visible where it is and is no longer moved.
        SetActive(false, nullptr, piers.get());
        return;
    }
    SubscribePath(pathLogic.get());
    // The curve is set only if routing returned the same segment; a different one goes through
    // OnPathChanged.
    engine::PathCreator* curve = old == pathLogic.get() ? old->thisPath() : nullptr;
    if (curve && curve->path().isClosed()) {
        // Round a closed loop again: the closest point would be where it already stands.
        distanceTravelled -= curve->length();
        return;
    }
    OnPathChanged();
}

// Runs both after a switch of segment and when the current path reports an update. Either way the
// old distance may no longer match the curve, so it is derived again.
void Visitor::OnPathChanged() {
    PathLogic* segment = pathLogic.get();
    if (!segment) return;
    if (isQueuingMovement) {
        // In a queue for a busy structure, the pause flags are checked again before the visitor is
        // placed.
        Structures* s = structures.get();
        if (s && s->IsBusy()) IsQueuePathExact();
    }
    // A segment marked setZeroDistance starts at its beginning; any other is joined at the point
    // nearest to where the visitor stands.
    distanceTravelled = segment->setZeroDistance ? 0.0f : ClosestDistance();
    // Only the position is set, so the visitor keeps its facing until the next Move turns it along
    // the path.
    PlaceAt(distanceTravelled, false);
}

float Visitor::ClosestDistance() const {
    // Gives 0 when there is no segment or curve. The result depends on the current world position,
    // so the visitor must already stand where it is meant to join.
    PathLogic* segment = pathLogic.get();
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    return curve ? curve->GetClosestDistanceAlongPath(transform()->position()) : 0.0f;
}

void Visitor::PlaceAt(float distance, bool withRotation) {
    PathLogic* segment = pathLogic.get();
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    if (!curve) return;
    engine::VertexPath::Pose pose = curve->path().GetPoseAtDistance(distance, endOfPathInstruction);
    if (withRotation)
        transform()->SetPositionAndRotation(pose.point, pose.rotation);
    else
        transform()->SetPosition(pose.point);
}

// Holds at most one path subscription: assigning a new one replaces the old, and a null path or
// one without a curve leaves none.
void Visitor::SubscribePath(PathLogic* path) {
    engine::PathCreator* curve = path ? path->thisPath() : nullptr;
    if (!curve) {
        pathUpdated_.Reset();
        return;
    }
    pathUpdated_ = curve->pathUpdated().Subscribe([this] { OnPathChanged(); });
}

PathLogic* Visitor::m_PathLogic() const {
    return pathLogic.get();
}

// ---- hopping -------------------------------------------------------------------------------

void Visitor::UpdateAnimation(const Frame& frame) {
    // Unlike SystemStep, this compares the curves on each call, so edited curves take effect at
    // once.
    ResolveHop();
    Hop(frame, model.get(), 0);
}

[[gnu::always_inline]] inline void Visitor::Hop(const Frame& frame, engine::Transform* m, uint64_t stamp) {
    // These cases return before animationTime advances, so the hop later resumes from the same
    // phase.
    if (frame.isSkinsSelecting || !frame.isUseVisitorAnimation || isPauseAnimation) return;
    if (m) {
        // The curves are sampled at time multiplied by duration: with a duration of 0.5, time 0.4
        // samples them at 0.2.
        const float s = animationTime * animDuration;
        const glm::vec3& p = m->localPosition();
        const HopCurves::Pose hop = hop_->Evaluate(s);
        if (stamp)
            m->SetLocalPositionAndScaleStamped({p.x, hop.y, p.z}, {hop.scaleXZ, hop.scaleY, hop.scaleXZ},
                                               stamp);
        else
            m->SetLocalPositionAndScale({p.x, hop.y, p.z}, {hop.scaleXZ, hop.scaleY, hop.scaleXZ});
    }
    // An active boost doubles the hop rate whatever the multiplier's size; the multiplier itself
    // affects only the walking speed.
    animationTime += boostMultiplier > 0 ? 2.0f * frame.deltaTime : frame.deltaTime;
    // Subtracting keeps the remainder after a long frame: with duration 0.5, a time of 1.2 becomes
    // 0.2. The guard matters because a duration of 0 would make the loop endless.
    if (animDuration > 0) {
        while (animationTime > animDuration) animationTime -= animDuration;
    }
}

void Visitor::RandomAnimation() {
    // The start may lie beyond animDuration; the first Hop samples it as it is and then wraps it.
    animationTime = engine::Random::Range(0.0f, 1.0f);
}

void Visitor::ResetAnimation() {
    if (model) {
        glm::vec3 p = model->localPosition();
        model->SetLocalPosition({p.x, modelStartY, p.z});
        model->SetLocalScale({1, 1, 1});
    }
    // The resting shadow has a fixed width of 1.5, whatever shadowOriWidth holds.
    if (shadow) shadow->SetLocalScale({1.5f, 1.5f, 1});
}

void Visitor::PauseAndResetHop() {
    isPauseAnimation = true;
    ResetAnimation();
}

// ---- life and placement ----------------------------------------------------------------------

void Visitor::SetActive(bool isOn, PathLogic* path, Piers* pier) {
    // Recorded so that SetModelActive can restore the right visibility after a hold.
    isLastActive = isOn;
    // A null path or pier means keep the current one, so callers can pass only what changes.
    if (path) pathLogic = path;
    if (pier) {
        piers = pier;
        spawnTeam = pier->SpawnTeam();
    }
    // Switching off only stops the stepping: the game object stays active and the path
    // subscription stays in place.
    if (isOn) {
        isPauseAnimation = false;
        gameObject()->SetActive(true);
        if (PathLogic* segment = pathLogic.get()) {
            SubscribePath(segment);
            // Taken from where the visitor stands, so it has to be positioned before it is
            // switched on.
            distanceTravelled = ClosestDistance();
        }
    }
    isActive = isOn;
}

void Visitor::SetModelActive(bool isOn, float distance, bool isFromSkinsSelect) {
    if (!isFromSkinsSelect) {
        isLastActive = isOn;
        if (isOn) PlaySpawnParticle();
    }
    // The end of a hold restores the earlier choice instead of showing every model: a visitor
    // hidden before the hold has isLastActive false and stays hidden.
    bool show = isOn && isFromSkinsSelect ? isLastActive : isOn;
    if (model) model->gameObject()->SetActive(show);
    if (shadow) shadow->gameObject()->SetActive(show);
    // A negative distance asks for the nearest point on the current segment; without a segment the
    // distance is left alone.
    if (distance >= 0)
        distanceTravelled = distance;
    else if (pathLogic)
        distanceTravelled = ClosestDistance();
}

void Visitor::SetUsingStructure(bool isUsing, Structures* structure) {
    isUsingStructure = isUsing;
    structures = structure;
    // A visitor that leaves a structure without a segment would have nothing to walk on, so the
    // structure supplies its reserve path.
    if (!isUsing && !pathLogic && structure) pathLogic = structure->ReservePath();
    distanceTravelled = 0;
    // Puts the visitor at the segment's start, facing along it. Without a segment PlaceAt does
    // nothing and the visitor stays where it is.
    PlaceAt(0.0f, true);
}

void Visitor::Initialize() {
    // The reset comes first so that the shadow width below is read at rest, as 1.5, and not as a
    // width left over from a hop.
    ResetAnimation();
    ResolveHop();
    if (model) modelStartY = model->localPosition().y;
    if (shadow) shadowOriWidth = shadow->localScale().x;
    if (pathLogic) SubscribePath(pathLogic.get());
    if (IVisitorEmoji* emoji = EmojiOf(emojiController)) emoji->ResetVariable(false);
}

void Visitor::ClearPathLogic() {
    // Clearing the slot as well makes a later IsQueuePathExact return at once and leave the pause
    // flags as they are.
    queuePathLogic.reset();
    pathLogic.reset();
    previousPathLogic.reset();
    pathUpdated_.Reset();
}

void Visitor::RandomDistance() {
    PathLogic* segment = pathLogic.get();
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    // Without a curve the range shrinks to 0 and PlaceAt leaves the visitor where it stands.
    distanceTravelled = engine::Random::Range(0.0f, curve ? curve->length() : 0.0f);
    PlaceAt(distanceTravelled, true);
}

void Visitor::PlaySpawnParticle() {
    if (spawnParticle) spawnParticle->Play();
    if (popUpAnim) {
        popUpAnim->ResetTrigger("Play");
        popUpAnim->SetTrigger("Play");
    }
}

// ---- queues ----------------------------------------------------------------------------------

void Visitor::IsQueuePathExact() {
    if (!queuePathLogic) return;
    // The slot is not the segment just finished, so the visitor still has to walk there and both
    // pauses are lifted.
    if (queuePathLogic != previousPathLogic) {
        isPauseAnimation = false;
        isPauseMovement = false;
        return;
    }
    // The whole slot walked: stand at its end. At its own pier while the boat takes people on
    // it keeps hopping, ready to board.
    isPauseMovement = true;
    Piers* home = piers.get();
    Boat* boat = home ? home->m_Boat() : nullptr;
    bool boarding =
        home && structures.get() == home && boat && boat->m_BoatState() == Boat::BoatState::getVisitor;
    if (!boarding) PauseAndResetHop();
}

void Visitor::CompleteQueuePathLogic() {
    PathLogic* segment = pathLogic.get();
    Structures* queueFor = structures.get();
    // Hopping stops before a jump segment and in a queue for anything but the home pier. With
    // neither a structure nor a pier, both pointers are null and count as equal.
    if ((segment && segment->IsNextPathIsJumpPath()) || queueFor != piers.get()) PauseAndResetHop();
    // Cleared before the structure is called, so its code already sees a visitor that has finished
    // queuing.
    isQueuingMovement = false;
    // On an end path the structure is not asked to run its queue.
    if (segment && segment->IsEndPath()) return;
    if (queueFor) queueFor->ForceRunQueueFromQueuePath(this);
}

// ---- states and hooks ---------------------------------------------------------------------------

void Visitor::SetState(VisitorState s) {
    // The state and the flags below are set before the hooks run, so listeners see the new values.
    visitorState = s;
    switch (s) {
        case VisitorState::move:
            OnMoveEvent.Invoke();
            onMove.Invoke();
            break;
        case VisitorState::queue:
            OnQueueEvent.Invoke();
            onQueue.Invoke();
            break;
        case VisitorState::prepare:
            // Drops the walking route, since from here the structure places the visitor. Unlike
            // the action state, this one leaves hopping and the emoji as they are.
            ClearPathLogic();
            isQueuingMovement = false;
            isPauseMovement = true;
            PlaySpawnParticle();
            OnPrepareEvent.Invoke();
            onPrepare.Invoke();
            break;
        case VisitorState::action:
            ClearPathLogic();
            isQueuingMovement = false;
            isPauseMovement = true;
            SetEmojiActive(false);
            // Sets the model back to its rest height and scale, so it does not freeze in the
            // middle of a hop.
            PauseAndResetHop();
            OnActionEvent.Invoke();
            onAction.Invoke();
            break;
        case VisitorState::none:
            break;
    }
    if (debugText) {
        int color = s == VisitorState::move ? 0 : (s == VisitorState::none ? 1 : 2);
        debugText->DebugState(ToString(s), color);
    }
}

void Visitor::TriggerSpawnAtPierEvent() {
    OnSpawnAtPierEvent.Invoke();
    onSpawnAtPier.Invoke();
    onSpawned.Invoke(transform());
}

void Visitor::TriggerEnterStructureEvent() {
    // Movement is stopped and the route dropped before the hooks, so a listener may place the
    // visitor without a later step moving it back.
    isQueuingMovement = false;
    isPauseMovement = true;
    ClearPathLogic();
    OnEnterStructureEvent.Invoke();
    onEnterStructure.Invoke();
    onEnterFacility.Invoke(transform());
}

void Visitor::TriggerExitStructureEvent() {
    // Only the hop is released here; isPauseMovement stays set until other code clears it.
    isPauseAnimation = false;
    SetEmojiActive(true);
    PlaySpawnParticle();
    OnExitStructureEvent.Invoke();
    onExitStructure.Invoke();
    onExitFacility.Invoke(transform());
}

void Visitor::TriggerBoostEvent() {
    OnBoostEvent.Invoke();
    onBoost.Invoke();
}

void Visitor::TriggerFinishBoostEvent() {
    OnFinishBoostEvent.Invoke();
    onFinishBoost.Invoke();
}

// ---- speed and boosts ------------------------------------------------------------------------------

float Visitor::Speed(const Frame& frame) const {
    return SpeedOf(*this, frame);
}

// The timer is ignored: the boost lasts until an event arrives with isOn false.
void Visitor::OnBoosterBoostEvent(float multiplier, bool isOn, float) {
    if (isOn) {
        boostMultiplier = multiplier;
        TriggerBoostEvent();
    } else {
        boostMultiplier = 0;
        TriggerFinishBoostEvent();
    }
    // Set after the hooks, so a listener that asks IsBoosting during them still gets the previous
    // value.
    isBoosting = isOn;
}

void Visitor::SetPiersEvent(bool isAdd) {
    // Dropping both subscriptions first means that repeated calls never make one tap count twice.
    piersTap_.Reset();
    piersTapAll_.Reset();
    if (!isAdd) {
        // Without this the visitor would keep the last tap's extra speed after it stopped
        // listening.
        piersTapBoostMultiplier = 0;
        return;
    }
    piersTapAll_ = Piers::onPiersTapAllVisitor.Subscribe([this](float boost) { OnPiersTap(boost); });
    // Binds to the pier held now; after piers changes, this has to be called again to follow the
    // new one.
    if (Piers* home = piers.get())
        piersTap_ = home->onPiersTap.Subscribe([this](float boost) { OnPiersTap(boost); });
}

// ---- emoji ---------------------------------------------------------------------------------------------

void Visitor::SetEmojiActive(bool active) {
    if (IVisitorEmoji* emoji = EmojiOf(emojiController)) emoji->SetEmojiActive(active);
}

void Visitor::AddRewardedVideo() {
    // The two emoji flags exclude each other: showing one clears the other, and the callback
    // clears its own flag when the controller runs it.
    isRewardedVideoEmojiShow = true;
    isHeartEmojiShow = false;
    if (IVisitorEmoji* emoji = EmojiOf(emojiController))
        emoji->TriggerRewardedVideoEmoji([this] { isRewardedVideoEmojiShow = false; });
}

void Visitor::AddHeart() {
    isHeartEmojiShow = true;
    isRewardedVideoEmojiShow = false;
    if (IVisitorEmoji* emoji = EmojiOf(emojiController))
        emoji->TriggerHeartEmoji([this] { isHeartEmojiShow = false; });
}

void Visitor::ResetEmojiVariable() {
    // The flags are copied and cleared before the events, so listeners find no bubble marked as
    // shown, and an event is raised only for one that was.
    bool video = isRewardedVideoEmojiShow;
    bool heart = isHeartEmojiShow;
    isRewardedVideoEmojiShow = false;
    isHeartEmojiShow = false;
    if (video) onRewardedVideoEmojiDisappear.Invoke();
    if (heart) onHeartEmojiDisappear.Invoke();
    if (IVisitorEmoji* emoji = EmojiOf(emojiController)) emoji->ResetVariable(true);
}

void Visitor::OnDebugTextStateChanged(bool isHide) {
    if (!debugText) return;
    ::GameData* g = GameServices::Tuning();
    // Either setting is enough to hide the text; without tuning data only isHide decides.
    bool hideAll = g && g->data.isHideAllStateText;
    debugText->TurnOnOff(!isHide && !hideAll);
}

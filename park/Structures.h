/*
 * Declares the state and operations of a ride: a phase value, lists of visitors and seats, boost
 * flags with their multipliers, and references to the scene objects it works with. Listeners can
 * attach either to events held by one ride or to static events shared by the whole class. Derived
 * rides change behaviour by overriding the virtual operations and can use the protected routines
 * and helpers. The data fields are public as well, so code outside the class can change a ride's
 * state without going through its methods.
 */
#pragma once
// One ride of the park and the base of every structure visitors use (bridges,
// facilities, piers, roller coasters). It takes visitors into its queues, seats
// them, runs its cycle and releases them one by one, paid, through four routines.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
// Forward declarations are enough here because these types appear only behind pointers and Refs. A
// source file that uses their members must include the real headers itself.
class Animator;
class Collider;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class CenterPointFocus;
class DebugTextWorldCanvas;
class Experience;
class PathLogic;
class PurchaseMe;
class Skins;
class UI_Process;
class Visitor;
struct StructuresData;

// The unique_ptr member makes this class non-copyable, so a ride is handed around by pointer or
// reference, as the static events do with Structures*.
class Structures : public engine::Component {
public:
    // The numbers double as positions in EnumNames below: releaseVisitor is 3 and its name is the
    // fourth entry. Inserting or reordering a state means changing that list in the same way.
    enum class StructuresState { idle = 0, prepare = 1, action = 2, releaseVisitor = 3, none = 4 };
    using NoArg = engine::Event<>;
    using OnTicketPriceReceived = engine::StaticEvent<const SuperBigFloat&, Structures*, Visitor*>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;
    using OnTap = engine::StaticEvent<engine::GameObject*>;

    // Static events.
    static inline OnTicketPriceReceived onReceiveTicketPrice{"Structures.onReceiveTicketPrice"};
    // Static events belong to the class, so one subscription covers every ride.
    // onReceiveTicketPrice passes the Structures* to tell rides apart, but onPurchaseSuccess and
    // onLevelBoost carry no arguments, so their listeners can't learn the source from the call.
    // Being inline, each is a single object however many files include this header.
    static inline engine::StaticEvent<float, Experience*> onEXPChanged{"Structures.onEXPChanged"};
    static inline engine::StaticEvent<const std::string&> onFullCapacity{"Structures.onFullCapacity"};
    static inline engine::StaticEvent<> onPurchaseSuccess{"Structures.onPurchaseSuccess"};
    static inline engine::StaticEvent<> onLevelBoost{"Structures.onLevelBoost"};
    static inline OnRewardSendPosition onRewardSendPosition{"Structures.onRewardSendPosition"};
    static inline OnTap onTap{"Structures.onTap"};

    // Fields in declaration order (scene references are laid out with the world).
    bool isReadyToBuy = false;
    bool isFreeStructure = false;
    // A plain pointer that is null until something assigns it, and destroying the ride doesn't
    // delete what it points to. GetStructureData() returns a reference instead, so its callers
    // have no null to test for.
    StructuresData* structuresData = nullptr;
    engine::Ref<engine::GameObject> mainModel;
    engine::Ref<engine::GameObject> objInactive;
    engine::Ref<engine::GameObject> objPathActive;
    engine::Ref<engine::Transform> transactionPosition;
    std::vector<engine::Ref<engine::GameObject>> seatsForCapacity;
    std::vector<engine::Ref<engine::Transform>> playingSeats;
    // Visitors are held in three separate lists, and nothing in the types stops one visitor from
    // being in two of them. Code that moves a visitor has to take it out of the old list as well
    // as add it to the new one.
    std::vector<engine::Ref<Visitor>> virtualQueue;
    std::vector<engine::Ref<Visitor>> physicalQueue;
    std::vector<engine::Ref<Visitor>> playingQueue;
    std::vector<engine::Ref<PathLogic>> queuePaths;
    std::vector<engine::Ref<PathLogic>> queuePathsOut;
    engine::Ref<PathLogic> reservePath;
    engine::Ref<engine::Text> queueCountText;
    engine::Ref<engine::Text> queueCountFloorText;
    int thisRoundVisitorCount = 0;
    engine::Ref<UI_Process> uiProcess;
    bool isAnimationOn = false;
    engine::Ref<engine::Animator> animator;
    std::string animationClip;  // the clip of one full cycle of the ride's motion
    float lastKeyframe = 0;
    // These are separate objects from the lower-case events on the next line: a listener added to
    // OnIdleEvent is not on onIdle. The Trigger methods below are the entry points that cover
    // both.
    NoArg OnIdleEvent, OnPrepareEvent, OnActionEvent, OnReleaseVisitorEvent, OnBoostEvent, OnFinishBoostEvent;
    NoArg onIdle, onPrepare, onAction, onReleaseVisitor, onBoost, onFinishBoost;
    bool isTapBoosting = false;
    bool isBoosting = false;
    float tapBoostMultiplier = 0;
    // Each boost has its own flag and multiplier, so the two can be on at the same time. Both
    // multipliers start at 0, not 1, so multiplying by one that was never set gives 0 rather than
    // the normal speed.
    float boostMultiplier = 0;
    engine::Ref<engine::Collider> tapBoostCollider;  // tagged "Boost", with a TapDetect
    engine::Ref<PurchaseMe> purchaseMe;
    // Starts at none (4) although idle has the value 0, so a ride whose state was never set can be
    // told from an idle one.
    StructuresState structuresState = StructuresState::none;
    engine::Ref<DebugTextWorldCanvas> debugText;
    engine::Ref<Skins> skins;
    engine::Ref<CenterPointFocus> centerPointFocus;

    void Awake() override;
    void OnDestroy() override;

    // Replaceable operations (piers and roller coasters replace some).
    virtual void SubscribeBoosterEvent(bool isSubscribe);
    // An override replaces the base version entirely: the base steps run only if the override
    // calls Structures::Initialize() or its counterpart explicitly.
    virtual void Initialize();
    virtual void SetStructuresData();
    virtual void LevelCheckingVisualize(bool isWatchAds);
    virtual void RefreshSeatsByCapacity();
    virtual bool IsNotEnterable(int team, Visitor* visitor);
    virtual void AssignPlayingQueueToSeat();
    virtual void ReachEndPositionPathLogic(Visitor* visitor);
    virtual void ResetValue();
    virtual void SetAnimationState(bool isOn);
    virtual void ForcePauseAnimation(bool isPause);
    virtual void TapBoost(bool isNotStructures);
    virtual void OnBoosterBoostEvent(float power, bool isOn, float timer);
    virtual void SetAnimationAfterChangedSkins(float animationKeyFrame);
    virtual void OnFocusWhileSkinsSelected(bool isOn);

    // World and park.
    bool IsLock() const;
    StructuresData& GetStructureData();
    // Forwards to the non-const overload, so a call on a const ride runs the same code, including
    // any change that code makes to the ride. Only the returned reference is const.
    const StructuresData& GetStructureData() const {
        return const_cast<Structures*>(this)->GetStructureData();
    }
    engine::GameObject* MainModel() const;

    // Paths and visitors.
    void ForceRunQueueFromQueuePath(Visitor* visitor);
    bool IsReadyToConsume() const;
    PathLogic* ReservePath() const;
    bool IsBusy() const;

    // Piers.
    void ForceAddPhysicalQueue(Visitor* visitor);
    void ForceRemoveVirtualQueue(Visitor* visitor);
    void ReceiveTicketPrice(const SuperBigFloat& amount, Visitor* visitor);
    void GetEXP(float exp);

    // Idle earnings.
    SuperBigFloat GetStructuresDurationPerMin();
    SuperBigFloat GetStructuresEarningPerMin(const SuperBigFloat& SUMp);

    // Purchase, boosts, skins.
    void OnPurchase();
    // rewardPos: the screen point a gem reward's flight starts from (ScreenPoint::OfWorld).
    void Upgrading(glm::vec3 rewardPos);
    void Tap();
    // The three lists are non-const references, so the call can alter the caller's own vectors.
    // Pass copies if the originals must stay as they are.
    void ChangeSkin(std::vector<engine::Ref<engine::GameObject>>& seats,
                    std::vector<engine::Ref<engine::Transform>>& seatsToPlay,
                    std::vector<engine::Ref<Visitor>>& visitors, float animationKeyFrame,
                    engine::Animator* newAnimator);
    void SetVisitorToSeatsFromChangedSkins(std::vector<engine::Ref<Visitor>>& visitors);
    void OnDebugTextStateChanged(bool isHide);
    void RefreshQueueText();
    float SpeedFactor() const;

    // Accessors.
    bool IsReadyToBuy() const { return isReadyToBuy; }
    bool IsFreeStructure() const { return isFreeStructure; }
    StructuresState GetStructuresState() const { return structuresState; }
    bool IsTapBoosting() const { return isTapBoosting; }
    bool IsBoosting() const { return isBoosting; }
    float TapBoostMultiplier() const { return tapBoostMultiplier; }
    float BoostMultiplier() const { return boostMultiplier; }
    int QueueLeft() const;

    // Hooks: scene-wired list, then the code event.
    void TriggerIdleEvent();
    void TriggerPrepareEvent();
    void TriggerActionEvent();
    void TriggerReleaseVisitorEvent();
    void TriggerBoostEvent();
    void TriggerFinishBoostEvent();

protected:
    // Only the first value is written out and the rest count up from it: kPrepare is 101 and
    // kTapBoost is 104. The tap boost has a number of its own, distinct from those of the ride's
    // cycle.
    enum Slot { kQueueWait = 100, kPrepare, kAction, kRelease, kTapBoost };

    void SetState(StructuresState s);
    void VisitorCheck(Visitor* visitor);
    void CurrentSeatChanges();
    void RunQueue();
    void CalculateThisRoundVisitorCount();
    void PlaceOnSeat(Visitor* visitor, size_t seatIndex);
    float ClipLength() const;

    engine::Routine QueueWaitRoutine();
    engine::Routine PrepareRoutine();
    engine::Routine ActionRoutine();
    engine::Routine ReleaseRoutine();
    engine::Routine TapBoostRoutine();

    std::vector<engine::Subscription> subscriptions_;
    // Kept outside the list above, so this one subscription can be replaced or dropped without
    // disturbing the others.
    engine::Subscription boosterSubscription_;

private:
    // Owned by the ride and freed with it, unlike structuresData. StructuresData is incomplete in
    // this header, so a source file that makes the compiler generate the destructor needs its full
    // definition.
    std::unique_ptr<StructuresData> missingData_;
};

// The state's name (debug texts, the sim's state).
constexpr std::array<std::string_view, 5> EnumNames(Structures::StructuresState) {
    // The unnamed parameter only selects the overload by enum type; its value is ignored and the
    // whole table is returned. With the size fixed at 5, a sixth name fails to compile, while a
    // missing one leaves an empty name at the end.
    return {"idle", "prepare", "action", "releaseVisitor", "none"};
}
const char* ToString(Structures::StructuresState s);

#pragma once
// A boat of a pier: drives its route (BoatMove), docks, unloads and takes visitors on
// (BoatTransfer), and leaves. The boat entity system drives it while isActive.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/EntityComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/VertexPath.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class DebugTextWorldCanvas;
class IBoatMoveResponse;
class IBoatTransferResponse;
class PathLogic;
class Piers;
class TapDetect;
class World;

class Boat : public engine::EntityComponent<Boat> {
public:
    enum class BoatState { driveOut = 0, sendVisitor = 1, getVisitor = 2, none = 3, driveToPiers = 4 };
    using NoArg = engine::Event<>;
    using Action = std::function<void()>;

    IBoatMoveResponse* boatMoveResponse = nullptr;  // components of the same object, found on Awake
    IBoatTransferResponse* boatTransferResponse = nullptr;
    bool isActive = false;
    int boatType = 0;  // 0 normal, 1 premium
    bool isUsingStructure = false;
    engine::Ref<Piers> piers;
    float boatSpeed = 0;
    engine::Ref<engine::GameObject> model;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Ref<PathLogic> pathLogic;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    float distanceTravelled = 0;
    Action boatArriveCallback;
    BoatState boatState = BoatState::none;
    NoArg OnDriveOutEvent, onDriveOut;
    NoArg OnSendVisitorEvent, onSendVisitor;
    NoArg OnGetVisitorEvent, onGetVisitor;
    NoArg OnDriveToPiersEvent, onDriveToPiers;
    NoArg OnBoostEvent, onBoost;
    NoArg OnFinishBoostEvent, onFinishBoost;
    bool isTapBoosting = false;
    float tapBoostMultiplier = 0;
    bool isBoosting = false;
    float boostMultiplier = 0;
    engine::Ref<TapDetect> tapDetect;
    engine::Ref<DebugTextWorldCanvas> debugText;

    void Awake() override;

    void SetActive(bool isOn, PathLogic* path, Piers* pier, Action arriveCallback);
    void Initialize();
    void SetWorld(World* world);
    void EntityUpdate();
    void SetDistance(float distance);
    void BoatReachPiers();
    void Dock(Piers* pier);
    void ExitPiers();
    void ReachEndPath();
    // Ends the trip at once (a forced spawn replaces the boat): no more loading, hidden.
    void StopTrip();
    void TakeVisitor();
    void SetState(BoatState s);
    void Boost(float power, bool isOn);
    void TapBoost();
    void SetRippleParticle(bool isOn);
    void OnDebugTextStateChanged(bool isHide);

    float BoatSpeed() const;
    float BoatSpeedNoMultiplier() const;
    float BoostMultiplier() const;  // the speed factor: 1 + tap + booster while boosted
    int Capacity() const;
    float UnloadTime() const;
    float ConsumeCooldown() const;
    int BoatType() const { return boatType; }
    BoatState m_BoatState() const { return boatState; }
    Piers* m_Piers() const;
    bool m_IsUsingStructure() const { return isUsingStructure; }
    PathLogic* m_PathLogic() const;
    float m_DistanceTravelled() const { return distanceTravelled; }

private:
    enum Slot { kTapBoost = 300 };
    engine::Routine TapBoostRoutine();

    engine::Subscription debugStateChange_;
};

// The state's name (debug texts, the sim's state).
constexpr std::array<std::string_view, 5> EnumNames(Boat::BoatState) {
    return {"driveOut", "sendVisitor", "getVisitor", "none", "driveToPiers"};
}
const char* ToString(Boat::BoatState s);

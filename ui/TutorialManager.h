#pragma once
// The guided first play: eight steps from the welcome page to the fifth upgrade. Each step
// shows a page, switches parts of the menu and the park on or off, and waits for one game
// event or button. While it runs `inTutorial` is set and quests, chests and emoji hold
// back. A returning player passes through a start and an immediate end at every launch
// (SkipTutorial), so the end-of-tutorial event fires for them too.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/IParkTutorial.h"
#include "park/ParkEvents.h"

namespace engine {
class Animator;
class Button;
class Camera;
class CutoutOverlay;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class Camera_PitchZoom_DragRotate;
class Fireworks;
class Structures;
class UI_ChildCycling;
class UpgradePanel;
class World;

class TutorialManager : public IParkTutorial {
public:
    using NoArg = engine::StaticEvent<>;
    using OnTutorialProcess = engine::StaticEvent<const std::string&, const std::string&, const std::string&>;

    // A camera placement under a parent, with the object the camera rig turns about.
    struct CameraInfos {
        glm::vec3 localPos{0.0f};
        glm::vec3 localRot{0.0f};  // Euler angles, degrees
        float fov = 40.0f;
        engine::Ref<engine::Transform> parent;
        engine::Ref<engine::GameObject> rotateTarget;

        // Places `camera` (the main camera when none) and points `controller` at the target.
        void Load(engine::Camera* camera, Camera_PitchZoom_DragRotate* controller) const;
        void Save(engine::Camera* camera);
    };

    bool TriggerOnStart = true;
    int forceUpgradeHowManyTimes = 5;
    float boatDistance = 22.0f;
    CameraInfos cacheCameraInfo;
    CameraInfos initCameraInfo;
    engine::Ref<Camera_PitchZoom_DragRotate> cameraController;
    engine::Ref<UI_ChildCycling> tutorialPages;
    engine::Ref<engine::Transform> cameraHolder;
    engine::Ref<engine::GameObject> mainMenu_top;
    engine::Ref<engine::GameObject> mainMenu_bot;
    std::vector<engine::Ref<engine::GameObject>> turnOffDuringTutorial;
    engine::Ref<engine::Button> welcome_ok_button;
    engine::Ref<engine::Button> themeParkReady_ok_button;
    engine::Ref<engine::Button> UpgradePanel_button;
    engine::Ref<engine::ScrollRect> UpgradePanel_ScrollRect;
    engine::Ref<Fireworks> fireworkSystem;
    engine::Ref<UpgradePanel> upgradePanel;
    engine::Ref<engine::CutoutOverlay> unmaskUpgradeButton;
    engine::Ref<engine::Text> upgradeProgressText;  // "0/5" on the last page
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<World> currentWorld;
    bool init = false;
    bool callBackReady = false;
    bool stepReady = false;
    engine::Ref<engine::Animator> camAnimator;
    int currentUpgradeCount = 0;

    static inline engine::ProcessStatic<bool>& inTutorial = ParkEvents::inTutorial;
    static inline OnTutorialProcess onTutorialProcess{"TutorialManager.onTutorialProcess"};
    static inline NoArg& onTuturialDone = ParkEvents::onTutorialDone;

    // The steps: number ("01"), name ("Welcome").
    struct Step {
        const char* number;
        const char* name;
    };
    static constexpr int kStepCount = 8;
    static const Step kSteps[kStepCount];
    static constexpr const char* kCameraTrigger = "PlayNext";
    static constexpr const char* kCameraToPierClip = "TutorialCamera_rotate_to_pier";

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void TriggerStartTutorial() override;
    void SkipTutorial() override;

    // The step that runs (0..7), or -1.
    int CurrentStep() const { return currentStep_; }

private:
    enum Slot { kFlow, kStep };
    engine::Routine Flow();
    engine::Routine Welcome();
    engine::Routine BuildStructure();
    engine::Routine BuildPier();
    engine::Routine ThemeParkReady();
    engine::Routine VisitorEnterStructure();
    engine::Routine VisitorExitStructure();
    engine::Routine OpenUpgradePanel();
    engine::Routine Upgrade();
    engine::Routine RunStep(int index);

    Structures* FirstRide() const;
    Structures* FirstPier() const;
    void ShowBuildButton(Structures* s, bool on);
    void Listen(engine::Subscription subscription);
    void StopListening();
    void ShowUpgradeProgress();

    int currentStep_ = -1;
    engine::Subscription worldSpawned_;
    engine::Subscription listening_;
};

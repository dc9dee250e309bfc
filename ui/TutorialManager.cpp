/*
 * Leads a new player through eight steps, each a routine of its own. Flow starts a step and waits
 * for stepReady; the step prepares the scene, listens for one event that sets callBackReady, and
 * sets stepReady when it is through. One member holds the current subscription, so steps must not
 * overlap. SkipTutorial ends both a completed and an interrupted run, and undoes what the steps
 * changed in the camera, menus, boats and upgrade list.
 */
#include "ui/TutorialManager.h"

#include <string>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CutoutOverlay.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Piers.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/World.h"
#include "rewards/Fireworks.h"
#include "save/PlayerSave.h"
#include "ui/AnimExtensions.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/UI_ChildCycling.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

// The order must match the cases in RunStep: index 2 is BuildPier in both. The number and name are
// also handed to the listeners of onTutorialProcess, so a changed entry changes what they receive.
const TutorialManager::Step TutorialManager::kSteps[TutorialManager::kStepCount] = {
    {"01", "Welcome"},
    {"02", "BuildStructure"},
    {"03", "BuildPier"},
    {"04", "ThemeParkReady"},
    {"05", "VisitorEnterStructure"},
    {"06", "VisitorExitStructure"},
    {"07", "OpenUpgradePanel"},
    {"08", "Upgrade"},
};

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- camera placements ----------------------------------------------------------------------

void TutorialManager::CameraInfos::Load(engine::Camera* camera,
                                        Camera_PitchZoom_DragRotate* controller) const {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform* t = camera->transform();
    // The parent comes first, since the local position and angles set next are relative to it.
    t->SetParent(parent.get(), false);
    t->SetLocalPosition(localPos);
    t->SetLocalEulerAngles(localRot);
    camera->fieldOfView = fov;
    // Without a rotateTarget the controller keeps the target it has.
    if (controller && rotateTarget) controller->target = &rotateTarget->transform();
}

void TutorialManager::CameraInfos::Save(engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform* t = camera->transform();
    // The reverse of Load, except that rotateTarget is not recorded and stays as it was set.
    localPos = t->localPosition();
    localRot = t->localEulerAngles();
    fov = camera->fieldOfView;
    parent = t->parent();
}

// ---- start and end --------------------------------------------------------------------------

void TutorialManager::Awake() {
    // Subscribed before Init, so a world spawned during the tutorial is also noticed. The handler
    // captures this object, which is why OnDestroy has to release it.
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { currentWorld = w; });
    if (TriggerOnStart) Init();
}

void TutorialManager::OnDestroy() {
    worldSpawned_.Reset();
    StopListening();
}

void TutorialManager::TriggerStartTutorial() {
    // init is true from Init until SkipTutorial, so a trigger during a running tutorial does not
    // start it again.
    if (!init) Init();
}

void TutorialManager::Init() {
    // SkipTutorial leaves this object inactive, so a repeated start must switch it on before the
    // flow begins.
    gameObject()->SetActive(true);
    mainCam = engine::Camera::main();
    // A controller or animator that was assigned beforehand is kept; the lookups just fill the
    // gaps.
    if (mainCam && !cameraController)
        cameraController = mainCam->gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
    if (cameraHolder && !camAnimator)
        camAnimator = cameraHolder->gameObject()->GetComponent<engine::Animator>();
    init = true;
    inTutorial = true;
    for (auto& obj : turnOffDuringTutorial) Show(obj, false);
    StartRoutine(kFlow, Flow());
}

void TutorialManager::SkipTutorial() {
    // A skip before any start still needs the camera and its controller, which Init finds. The
    // flow that Init starts is stopped again right below.
    if (!init) Init();
    inTutorial = false;
    StopAllRoutines();
    StopListening();
    currentStep_ = -1;
    // The camera is placed before its controller is enabled, so the controller resumes from the
    // restored view.
    cacheCameraInfo.Load(mainCam.get(), cameraController.get());
    if (cameraController) cameraController->SetEnabled(true);
    Show(mainMenu_top, true);
    Show(mainMenu_bot, true);
    if (tutorialPages) tutorialPages->CloseAll();
    gameObject()->SetActive(false);
    if (fireworkSystem) fireworkSystem->gameObject()->SetActive(false);
    if (GameDataController* gdc = GameServices::Owner()) {
        // Welcome stopped the boats and BuildStructure set the pause flag. A skip may come before
        // the steps that lift them, so both are put back here whatever step was reached.
        gdc->SetSpawnBoat(true);
        if (gdc->gameData) gdc->GameData().data.isPauseAutomaticFacility = false;
    }
    if (UpgradePanel_ScrollRect) UpgradePanel_ScrollRect->vertical = true;
    for (auto& obj : turnOffDuringTutorial) Show(obj, true);
    // Cleared before the event, so a listener may start the tutorial again from its handler.
    init = false;
    onTuturialDone.Invoke();
}

// ---- the flow -------------------------------------------------------------------------------

engine::Routine TutorialManager::Flow() {
    for (int i = 0; i < kStepCount; ++i) {
        currentStep_ = i;
        engine::Debug::Log(std::string("TutorialManager: ") + kSteps[i].name);
        StartRoutine(kStep, RunStep(i));
        engine::Until finished{[this] { return stepReady; }};
        co_await finished;
        ::PlayerSave* save = GameServices::Owner() ? GameServices::Owner()->playerSave : nullptr;
        // Raised when the step is complete, not when it starts. Without a save the play time is
        // given as "0".
        onTutorialProcess.Invoke(kSteps[i].number, kSteps[i].name, save ? save->GetTotalPlayTime() : "0");
        // Cleared before the next round, or the following step would count as finished as soon as
        // it started.
        stepReady = false;
    }
    SkipTutorial();
    // SkipTutorial has stopped all routines, this one included, while still being called from it.
    // No work may be placed after this wait.
    co_await engine::NextFrame{};
}

engine::Routine TutorialManager::RunStep(int index) {
    // Each step shares this flag, so a value left by the previous event would end the new step
    // without the player doing anything.
    callBackReady = false;
    switch (index) {
        case 0:
            return Welcome();
        case 1:
            return BuildStructure();
        case 2:
            return BuildPier();
        case 3:
            return ThemeParkReady();
        case 4:
            return VisitorEnterStructure();
        case 5:
            return VisitorExitStructure();
        case 6:
            return OpenUpgradePanel();
        // Index 7, the last step; as the default it also gives every index a routine to return.
        default:
            return Upgrade();
    }
}

Structures* TutorialManager::FirstRide() const {
    World* w = currentWorld.get();
    if (!w) return nullptr;
    // The list is null-free of surprises for callers: no world or no rides gives a null ride,
    // which they test.
    std::vector<Structures*> rides = w->GetWorldEarnAbleStructures();
    return rides.empty() ? nullptr : rides[0];
}

Structures* TutorialManager::FirstPier() const {
    World* w = currentWorld.get();
    if (!w || w->m_Piers().empty()) return nullptr;
    return w->m_Piers()[0].get();
}

void TutorialManager::ShowBuildButton(Structures* s, bool on) {
    // Accepts null, so the steps can pass FirstRide() or FirstPier() without a test of their own.
    if (s && s->purchaseMe) s->purchaseMe->gameObject()->SetActive(on);
}

void TutorialManager::Listen(engine::Subscription subscription) {
    // Replaces the subscription held before; a step that needed two events at once would lose the
    // first.
    listening_ = std::move(subscription);
}

void TutorialManager::StopListening() {
    listening_.Reset();
}

// Each step waits for its event through `callBackReady`, tested once a frame.
engine::Routine TutorialManager::Welcome() {
    ::PlayerSave* save = GameServices::Owner() ? GameServices::Owner()->playerSave : nullptr;
    // Too early, or a finished tutorial: the step never finishes and SkipTutorial ends the flow.
    if (!currentWorld || !save || save->data.isTutorialSuccess) co_return;
    // Boats stay off until VisitorEnterStructure sends a single one.
    if (GameDataController* gdc = GameServices::Owner()) gdc->SetSpawnBoat(false);
    initCameraInfo.Load(mainCam.get(), cameraController.get());
    if (cameraController) cameraController->SetEnabled(false);
    Show(mainMenu_top, false);
    Show(mainMenu_bot, false);
    // Both build buttons are hidden so that the ride and the pier are bought in the tutorial's
    // order; BuildStructure and BuildPier bring back one each.
    ShowBuildButton(FirstPier(), false);
    ShowBuildButton(FirstRide(), false);
    if (tutorialPages) tutorialPages->Show(0);
    if (welcome_ok_button) Listen(welcome_ok_button->onClick.Subscribe([this] { callBackReady = true; }));
    engine::Until tapped{[this] { return callBackReady; }};
    co_await tapped;
    StopListening();
    if (tutorialPages) tutorialPages->CloseCurrent();
    // Set last: once Flow sees it, the next step starts and takes over callBackReady and the
    // subscription, so this step must be done with both.
    stepReady = true;
}

engine::Routine TutorialManager::BuildStructure() {
    // The flag stays set across the following steps, until VisitorExitStructure has seen the ride
    // release its visitor.
    if (GameDataController* gdc = GameServices::Owner(); gdc && gdc->gameData)
        gdc->GameData().data.isPauseAutomaticFacility = true;
    ShowBuildButton(FirstRide(), true);
    if (tutorialPages) tutorialPages->ShowNext();
    // The event belongs to the class and the handler is not told what was bought. Keeping the
    // pier's button hidden until the next step is what separates the two purchases.
    Listen(Structures::onPurchaseSuccess.Subscribe([this] { callBackReady = true; }));
    engine::Until bought{[this] { return callBackReady; }};
    co_await bought;
    StopListening();
    if (tutorialPages) tutorialPages->CloseCurrent();
    // The camera turns to the pier; the step ends when the move has played.
    if (camAnimator) camAnimator->SetTrigger(kCameraTrigger);
    co_await engine::EndOfFrame{};
    // Counts the clip's length down in game time rather than real time, so the wait follows the
    // time scale. A 2 s clip at 0.5 s a frame takes four rounds; a length of 0 skips the wait.
    float timer = AnimExtensions::ClipLength(camAnimator.get(), kCameraToPierClip);
    while (timer > 0) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    stepReady = true;
}

engine::Routine TutorialManager::BuildPier() {
    if (tutorialPages) tutorialPages->ShowNext();
    // The pier can be bought from here on, and the same class-wide purchase event now ends this
    // step.
    ShowBuildButton(FirstPier(), true);
    Listen(Structures::onPurchaseSuccess.Subscribe([this] { callBackReady = true; }));
    engine::Until bought{[this] { return callBackReady; }};
    co_await bought;
    StopListening();
    if (tutorialPages) tutorialPages->CloseCurrent();
    stepReady = true;
}

engine::Routine TutorialManager::ThemeParkReady() {
    if (tutorialPages) tutorialPages->ShowNext();
    if (themeParkReady_ok_button)
        Listen(themeParkReady_ok_button->onClick.Subscribe([this] { callBackReady = true; }));
    engine::Until tapped{[this] { return callBackReady; }};
    co_await tapped;
    StopListening();
    if (tutorialPages) tutorialPages->CloseCurrent();
    stepReady = true;
}

engine::Routine TutorialManager::VisitorEnterStructure() {
    // This step opens no page: the last one was closed by ThemeParkReady, which leaves the view
    // clear for the fireworks and the camera move.
    if (fireworkSystem) fireworkSystem->PlayFireWorks(5.0f);
    if (GameDataController* gdc = GameServices::Owner()) gdc->SpawnOnlyOneBoat(boatDistance);
    if (camAnimator) camAnimator->SetTrigger(kCameraTrigger);
    // Subscribed on this one ride, so an action of another structure does not end the step.
    if (Structures* ride = FirstRide()) Listen(ride->onAction.Subscribe([this] { callBackReady = true; }));
    engine::Until riding{[this] { return callBackReady; }};
    co_await riding;
    StopListening();
    stepReady = true;
}

engine::Routine TutorialManager::VisitorExitStructure() {
    if (tutorialPages) tutorialPages->ShowNext();
    if (Structures* ride = FirstRide())
        Listen(ride->onReleaseVisitor.Subscribe([this] { callBackReady = true; }));
    engine::Until released{[this] { return callBackReady; }};
    co_await released;
    StopListening();
    // Lifts the flag set in BuildStructure, now that the guided visit is over.
    if (GameDataController* gdc = GameServices::Owner(); gdc && gdc->gameData)
        gdc->GameData().data.isPauseAutomaticFacility = false;
    stepReady = true;  // the page stays up until the next one replaces it
}

engine::Routine TutorialManager::OpenUpgradePanel() {
    if (tutorialPages) tutorialPages->ShowNext();
    // The menus hidden in Welcome return in two parts: the bottom one here, the top one in
    // Upgrade.
    Show(mainMenu_bot, true);
    if (unmaskUpgradeButton && upgradePanel) {
        UpgradeButton* card = upgradePanel->GetPlaneUpgradeCard();
        // The card is looked up when the step runs. Without one the target is cleared and logged,
        // and the step still waits for the panel's button.
        unmaskUpgradeButton->target = card ? card->gameObject() : nullptr;
        if (!card) engine::Debug::Log("TutorialManager: the upgrade list has no card for ST00");
    }
    if (UpgradePanel_button) Listen(UpgradePanel_button->onClick.Subscribe([this] { callBackReady = true; }));
    engine::Until opened{[this] { return callBackReady; }};
    co_await opened;
    StopListening();
    if (tutorialPages) tutorialPages->CloseCurrent();
    stepReady = true;
}

void TutorialManager::ShowUpgradeProgress() {
    if (!upgradeProgressText) return;
    int shown =
        currentUpgradeCount < forceUpgradeHowManyTimes ? currentUpgradeCount : forceUpgradeHowManyTimes;
    upgradeProgressText->SetText(std::to_string(shown) + "/" + std::to_string(forceUpgradeHowManyTimes));
}

engine::Routine TutorialManager::Upgrade() {
    if (tutorialPages) tutorialPages->ShowNext();
    Show(mainMenu_top, true);
    // The list is held still while the player upgrades; SkipTutorial lets it scroll again.
    if (UpgradePanel_ScrollRect) UpgradePanel_ScrollRect->vertical = false;
    co_await engine::NextFrame{};
    if (UpgradePanel_ScrollRect) UpgradePanel_ScrollRect->verticalNormalizedPosition = 1.0f;
    // Reset before the text is shown and before listening, so a repeated tutorial also starts from
    // 0.
    currentUpgradeCount = 0;
    ShowUpgradeProgress();
    // A level change of any structure counts, since the argument is ignored. Each event adds one,
    // however large the change was.
    Listen(StructuresData::onStructureLevelChanged.Subscribe([this](StructuresData*) {
        ++currentUpgradeCount;
        ShowUpgradeProgress();
        if (currentUpgradeCount >= forceUpgradeHowManyTimes) callBackReady = true;
    }));
    engine::Until upgraded{[this] { return callBackReady; }};
    co_await upgraded;
    StopListening();
    // There is no wait between here and the save, so Flow cannot go on to SkipTutorial before the
    // finished tutorial is written.
    stepReady = true;
    if (GameDataController* gdc = GameServices::Owner(); gdc && gdc->playerSave) {
        PlayerSave::PlayerData& data = gdc->PlayerSave().data;
        // Welcome tests this flag, and with it set the steps do not run again for this save.
        data.isTutorialSuccess = true;
        // Marked as seen before Save, so the cleared notifications are stored together with the
        // finished tutorial.
        data.unseenInventory.notificationsCoinBooster.SeenAll();
        data.unseenInventory.notificationsIAP.SeenAll();
        // Written now: a game closed without a pause would otherwise keep a park with an
        // unfinished tutorial, which the next start deletes.
        gdc->PlayerSave().Save();
    }
    co_await engine::NextFrame{};
}

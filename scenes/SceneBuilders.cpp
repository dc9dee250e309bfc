/*
 * Registers the loading scene and the game scene with the scene manager and holds the code that
 * builds them. Each build function creates its objects in code and connects the components through
 * their fields. The game scene goes from services and data through camera, entity systems, ads and
 * game controller to the UI, where a list of panel builders runs over one shared GameSceneContext.
 * The order matters in that list, and the context carries results from one builder to the next and
 * back to the scene.
 */
#include "scenes/SceneBuilders.h"

#include <memory>
#include <vector>

#include "core/SceneNameController.h"
#include "data/DesignData.h"
#include "data/GameDataController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/BoatEntitySystem.h"
#include "park/EntitySystem.h"
#include "park/FaceCameraSystem.h"
#include "park/GameController.h"
#include "park/LoadingController.h"
#include "park/ParkEntitySystems.h"
#include "park/PrewarmSpawn.h"
#include "park/SceneInitializeGameScene.h"
#include "park/SceneInitializeLoadingScene.h"
#include "park/Tap.h"
#include "rewards/GuestEmojiSystem.h"
#include "scenes/AnalyticsBuilder.h"
#include "scenes/BoosterBuilder.h"
#include "scenes/CoinBoosterPanelBuilder.h"
#include "scenes/DailyRewardPanelBuilder.h"
#include "scenes/DebugPanelBuilder.h"
#include "scenes/EmojiPanelBuilder.h"
#include "scenes/FloatingChestBoxPanelBuilder.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/IAPInfoPanelBuilder.h"
#include "scenes/IAPPanelBuilder.h"
#include "scenes/LevelUpPanelBuilder.h"
#include "scenes/MainMenuBuilder.h"
#include "scenes/OfflinePanelBuilder.h"
#include "scenes/PrestigeConfirmPanelBuilder.h"
#include "scenes/PrestigeSuccessfulPanelBuilder.h"
#include "scenes/QuestPanelBuilder.h"
#include "scenes/RewardPopupBuilder.h"
#include "scenes/SkinsPanelBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/TaskPanelBuilder.h"
#include "scenes/TimeServicesBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/UIBuild.h"
#include "scenes/UpgradePanelBuilder.h"
#include "store/AdManager.h"
#include "store/AdMediationController.h"
#include "store/IAPController.h"
#include "ui/CameraFocus.h"
#include "ui/CameraIdle.h"
#include "ui/CameraKeyboardRotate.h"
#include "ui/CameraMouseZoom.h"
#include "ui/CameraTouch.h"
#include "ui/CameraTouchArea.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/GameVersion.h"
#include "ui/TutorialManager.h"
#include "ui/UI_Prewarm.h"
#include "ui/UI_Prewarm_Helper_Loading.h"

namespace {

using engine::GameObject;

// The panels of the game scene, in the order they are laid out (one line per panel).
using PanelBuilder = void (*)(GameSceneContext&);
// Holds the builders in a fixed order, created on the first call and reused after that. A new
// panel is added here; place it before the sound, menu and tutorial entries if those have to deal
// with it.
const std::vector<PanelBuilder>& PanelBuilders() {
    static const std::vector<PanelBuilder> builders = {
        // The level-up panel first: at world spawn it hands out the current level's rides,
        // which the upgrade panel's list then shows.
        &LevelUpPanelBuilder::Build,
        &UpgradePanelBuilder::Build,
        &OfflinePanelBuilder::Build,
        &PrestigeConfirmPanelBuilder::Build,
        &PrestigeSuccessfulPanelBuilder::Build,
        &BoosterBuilder::Build,
        &TaskPanelBuilder::Build,
        &QuestPanelBuilder::Build,
        &FloatingChestBoxPanelBuilder::Build,
        &EmojiPanelBuilder::Build,
        &DailyRewardPanelBuilder::Build,
        &CoinBoosterPanelBuilder::Build,
        &RewardPopupBuilder::Build,
        &IAPPanelBuilder::Build,
        &IAPInfoPanelBuilder::Build,
        &SkinsPanelBuilder::Build,
        // After the panels it gives their opening sound to.
        &SoundBuilder::Build,
        &AnalyticsBuilder::Build,
        &DebugPanelBuilder::Build,
        // After the panels: the menu opens them, and the tutorial points at the menu.
        &MainMenuBuilder::Build,
        &TutorialBuilder::Build,
    };
    return builders;
}

// UI objects need a RectTransform before they can be placed or stretched, so it is added here and
// callers can fetch it at once.
GameObject* UIObject(const char* name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Builds the progress screen and a second canvas that acts as a cover. The controller is created
// early because the bar and the text are handed to it as they are made.
void BuildLoadingScene(engine::Scene&) {
    GameObject* canvas = uibuild::Canvas("LoadingCanvas", 100);
    auto* background = canvas->AddComponent<engine::Image>();
    background->color = {0.12f, 0.45f, 0.7f, 1};
    auto* controller = canvas->AddComponent<LoadingController>();

    GameObject* title = UIObject("Title", &canvas->transform());
    title->GetComponent<engine::RectTransform>()->Place({0.5f, 0.6f}, {0, 0}, {800, 120});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = "Isleopolis";
    titleText->fontSize = 72;

    GameObject* bar = UIObject("ProgressBar", &canvas->transform());
    bar->GetComponent<engine::RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {600, 32});
    bar->AddComponent<engine::Image>()->color = {0.05f, 0.2f, 0.35f, 1};
    GameObject* fill = UIObject("Fill", &bar->transform());
    fill->GetComponent<engine::RectTransform>()->Stretch(3);
    auto* fillImage = fill->AddComponent<engine::Image>();
    // A filled image shows a share of itself, so progress can be shown without resizing the
    // object.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->color = {1.0f, 0.8f, 0.2f, 1};
    controller->loadingProgressFill = fillImage;

    GameObject* text = UIObject("ProgressText", &canvas->transform());
    // Anchored like the bar but 50 units lower: the bar reaches 16 below its centre and the text
    // starts at 50 - 20 = 30, which leaves 14 units between them.
    text->GetComponent<engine::RectTransform>()->Place({0.5f, 0.3f}, {0, -50}, {600, 40});
    controller->loadingProgressText = text->AddComponent<engine::Text>();

    GameObject* version = UIObject("GameVersion", &canvas->transform());
    // Anchor and pivot are both the bottom right corner, so that corner of the box sits 24 units
    // in from both screen edges. With right alignment a longer version grows to the left and stays
    // on screen.
    version->GetComponent<engine::RectTransform>()->Place({1, 0}, {-24, 24}, {400, 36}, {1, 0});
    auto* versionText = version->AddComponent<engine::Text>();
    versionText->fontSize = 24;
    versionText->alignment = engine::Text::Alignment::Right;
    versionText->color = {1, 1, 1, 0.8f};
    auto* label = version->AddComponent<GameVersion>();
    label->gameVersionData = &GameLauncher::gameVersion();
    label->text = versionText;

    GameObject* init = GameObject::Create("SceneInitialize");
    init->AddComponent<SceneInitializeLoadingScene>()->loadingController = controller;

    GameObject* cover = uibuild::Canvas("LoadingCover", 90);
    // Same colour as the loading canvas, so the background does not change when one gives way to
    // the other.
    cover->AddComponent<engine::Image>()->color = {0.12f, 0.45f, 0.7f, 1};
    cover->AddComponent<UI_Prewarm_Helper_Loading>();
}

// Builds the whole game scene in dependency order: an object is made before the field that points
// to it is set. Keep that order when adding something, since most links are raw pointers to
// objects made further up.
void BuildGameScene(engine::Scene&) {
    TimeServicesBuilder::Build();

    GameObject* dataObject = GameObject::Create("GameDataController");
    auto* gdc = dataObject->AddComponent<GameDataController>();
    // The design data and the save are owned elsewhere; the controller gets pointers to the same
    // objects that the initializer and the ads use below.
    gdc->SetData(&DesignData::gameData(), &DesignData::database(), &GameLauncher::playerSave());

    GameObject* worldSpawn = GameObject::Create("WorldSpawn");

    // The camera rig orbits a target; the world's default focus point moves the target to
    // the island in view at start (the camera keeps its offset to the target).
    GameObject* cameraTarget = GameObject::Create("CameraTarget");
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 1000.0f;
    // Start position relative to a target at the origin: the camera is sqrt(46² + 52²), about 69
    // units, away and looks down at about 41 degrees. As the rig keeps the offset to its target,
    // changing this changes the view of each island.
    cameraObject->transform().SetPosition({0.0f, 46.0f, -52.0f});
    cameraObject->transform().LookAt({0.0f, 0.0f, 0.0f});
    auto* rig = cameraObject->AddComponent<Camera_PitchZoom_DragRotate>();
    rig->m_Camera = camera;
    // The rig follows this transform, so moving the target object is what moves the view. The same
    // object goes into the context for the UI builders.
    rig->target = &cameraTarget->transform();
    cameraObject->AddComponent<CameraTouch>();
    cameraObject->AddComponent<CameraKeyboardRotate>();
    cameraObject->AddComponent<CameraMouseZoom>();
    cameraObject->AddComponent<CameraIdle>();
    cameraObject->AddComponent<CameraFocus>();
    cameraObject->AddComponent<CameraTouchArea>()->rig = rig;

    GameObject* tapObject = GameObject::Create("Tap");
    tapObject->AddComponent<Tap>()->_camera = camera;

    // Visitors, boats, emoji controllers and camera-facing labels move in entity systems, not
    // per object.
    GameObject* systemsObject = GameObject::Create("EntitySystems");
    // Takes over the systems through unique_ptr, so they live and end with this component and need
    // no objects of their own.
    auto* systems = systemsObject->AddComponent<ParkEntitySystems>();
    systems->Add(std::make_unique<EntitySystem>());
    systems->Add(std::make_unique<BoatEntitySystem>());
    systems->Add(std::make_unique<FaceCameraSystem>());
    systems->Add(std::make_unique<GuestEmojiSystem>());

    GameObject* adsObject = GameObject::Create("Ads");
    auto* adapter = adsObject->AddComponent<AdMediationController>();
    auto* ads = adsObject->AddComponent<AdManager>();
    // The ad manager reaches the ad network through this component, so the two are placed on one
    // object and linked here.
    ads->adMediationController = adapter;
    ads->gameData = &DesignData::gameData();

    GameObject* controllerObject = GameObject::Create("GameController");
    auto* iap = controllerObject->AddComponent<IAPController>();
    auto* gameController = controllerObject->AddComponent<GameController>();
    gameController->iapController = iap;
    // Spawned world objects go under this separate root, which keeps them apart from the managers
    // and the UI.
    gameController->worldSpawnParentTo = &worldSpawn->transform();
    controllerObject->AddComponent<PrewarmSpawn>();
    // The initializer gets the data, the save and the controller here, so it needs no lookup by
    // name.
    auto* init = controllerObject->AddComponent<SceneInitializeGameScene>();
    init->gameData = &DesignData::gameData();
    init->playerSave = &GameLauncher::playerSave();
    init->gameController = gameController;

    GameObject* ui = uibuild::Canvas("UI", 10);
    auto* prewarm = ui->AddComponent<UI_Prewarm>();
    // The menu's root is created now, ahead of the panels, although its builder runs near the end
    // of the list. That gives it an earlier place among the canvas's children than the panels
    // have.
    GameObject* mainMenu = UIObject("MainMenu", &ui->transform());
    mainMenu->GetComponent<engine::RectTransform>()->Stretch();

    // Every panel of the game: each builder lays out its widget tree and joins the prewarm.
    GameSceneContext context;
    context.canvas = &ui->transform();
    // Points at the prewarm component's own list, so a panel that a builder appends is registered
    // there directly.
    context.prewarmPanels = &prewarm->uI_Panels;
    context.mainMenuRoot = &mainMenu->transform();
    context.camera = camera;
    context.cameraRig = rig;
    context.cameraTarget = cameraTarget;
    // The context is a local variable and ends with this function, so builders may copy its
    // pointers but must not keep its address.
    for (PanelBuilder build : PanelBuilders()) build(context);
    // Read after the loop, because the tutorial builder is the last in the list and the field is
    // not set before the loop.
    gameController->tutorialManager = context.tutorial;

    GameObject* block = UIObject("ScreenBlock", &ui->transform());
    block->GetComponent<engine::RectTransform>()->Stretch();
    // Alpha 0 makes the image invisible, yet while active it still covers the screen and can catch
    // taps. It is created after the panels so that it lies in front of them.
    block->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    block->SetActive(false);
    prewarm->objScreenBlock = block;
}

}  // namespace

// Stores the two functions under their scene names; nothing is built until a scene is loaded. Call
// it before the first load of either scene.
void SceneBuilders::Register() {
    engine::SceneManager::RegisterBuilder(SceneNameController::LoadingScene, BuildLoadingScene);
    engine::SceneManager::RegisterBuilder(SceneNameController::GameScene, BuildGameScene);
}

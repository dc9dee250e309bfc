/*
 * Builds the tutorial: a camera holder with its clips, a fireworks show and a canvas of pages, all
 * tied together in one TutorialManager. Build makes the holder and the fireworks first, copies
 * what the manager needs from the context, then creates the pages, all hidden, and lists them in
 * order. The camera, main menu and upgrade list are read from the context, so they have to be
 * there earlier; a missing camera or menu leaves the matching fields as they were.
 */
#include "scenes/TutorialBuilder.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CutoutOverlay.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/TransformAnimation.h"
#include "engine/UIWidgets.h"
#include "rewards/Fireworks.h"
#include "scenes/BoosterBuilder.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/TutorialManager.h"
#include "ui/UI_ChildCycling.h"
#include "ui/UI_MainMenu.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kCard{0.98f, 0.97f, 0.93f, 0.98f};
constexpr glm::vec4 kInk{0.13f, 0.18f, 0.32f, 1};
constexpr glm::vec4 kGo{0.25f, 0.7f, 0.35f, 1};

// Where the camera looks from during the tutorial: above and behind the holder's origin,
// which the holder's clips move over the first island.
constexpr glm::vec3 kCameraOffset{0, 30, -34};

// The holder's poses: over the first ride (welcome), turned to the pier (build the pier),
// and back over the ride to watch the first visitor board.
const engine::TransformKey kOverRide{0, {-8, 0, -6}, {0, 0, 0}};
const engine::TransformKey kToPier{1, {-16, 0, 0}, {0, -60, 0}};
const engine::TransformKey kToRide{1, {-10, 0, -8}, {0, -25, 0}};

// Gives the pitch at which the view passes through the holder's origin. For {0, 30, -34} that is
// atan2(30, 34), about 41.4 degrees. The x part is ignored, so the aim is right only for an offset
// with x at 0.
glm::vec3 LookDownEuler(glm::vec3 offset) {
    // Pitch down towards the origin from `offset`, facing +z.
    float pitch = glm::degrees(std::atan2(offset.y, -offset.z));
    return {pitch, 0, 0};
}

// The two components are matched by clip name: the Animator picks the clip and the
// TransformAnimation holds its poses. A clip renamed in one list has to be renamed in the other
// and in the transitions.
GameObject* CameraHolder() {
    GameObject* holder = GameObject::Create("TutorialCameraHolder");
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->clips = {{"TutorialCamera_start", 1.0f, false},
                       {TutorialManager::kCameraToPierClip, 2.5f, false},
                       {"TutorialCamera_rotate_to_ride", 2.0f, false}};
    // One trigger serves both steps: fired first it leads from the start clip to the pier, fired
    // again from the pier to the ride. No transition leaves the last clip.
    animator->transitions = {
        {"TutorialCamera_start", TutorialManager::kCameraTrigger, TutorialManager::kCameraToPierClip},
        {TutorialManager::kCameraToPierClip, TutorialManager::kCameraTrigger,
         "TutorialCamera_rotate_to_ride"},
    };
    auto* pose = holder->AddComponent<engine::TransformAnimation>();
    // The pier pose ends the second clip at time 1. This copy puts it at time 0, so the third clip
    // begins where the second stopped and the camera does not jump.
    engine::TransformKey fromPier = kToPier;
    fromPier.time = 0;
    // Two equal poses at times 0 and 1 keep the holder still during the opening clip.
    engine::TransformKey start = kOverRide;
    engine::TransformKey startEnd = kOverRide;
    startEnd.time = 1;
    pose->clips = {{"TutorialCamera_start", {start, startEnd}},
                   {TutorialManager::kCameraToPierClip, {kOverRide, kToPier}},
                   {"TutorialCamera_rotate_to_ride", {fromPier, kToRide}}};
    // Puts the holder in place before a clip has run. The position is enough, as the first pose
    // has no rotation.
    holder->transform().SetLocalPosition(kOverRide.localPosition);
    return holder;
}

// Over the first island, between its first ride and its pier, where the tutorial's camera
// looks when the park opens.
Fireworks* TutorialFireworks() {
    // The sea is looked up by name, so it has to exist before this builder runs; otherwise the
    // show is given a null material.
    GameObject* sea = GameObject::Find("Sea");
    return BoosterBuilder::FireworksShow("TutorialFireworks", {-12, 16, 0},
                                         sea ? sea->GetComponent<engine::Material>() : nullptr);
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = uibuild::Object(name, parent);
    go->GetComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Text* Words(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 at,
                    glm::vec2 size, const std::string& text, float fontSize, bool bold = false) {
    engine::Text* t = uibuild::Text(name, parent, anchor, at, size, text, fontSize);
    t->color = kInk;
    t->bold = bold;
    return t;
}

// A page that holds the whole screen: everything else is dimmed and takes no taps until
// its button is pressed.
engine::Button* ModalPage(Transform* pages, const std::string& name, const std::string& title,
                          const std::string& text, const std::string& ok) {
    GameObject* page = Stretched(name, pages);
    Stretched("Dim", &page->transform())->AddComponent<engine::CutoutOverlay>();
    GameObject* card = uibuild::Box("Card", &page->transform(), {0.5f, 0.5f}, {0, 0}, {860, 480});
    uibuild::Image(card, kCard);
    Transform* c = &card->transform();
    Words("Title", c, {0.5f, 1}, {0, -70}, {780, 70}, title, 46, true);
    Words("Text", c, {0.5f, 0.5f}, {0, 10}, {760, 180}, text, 30);
    engine::Button* button = uibuild::Button("OK", c, {0.5f, 0}, {0, 80}, {320, 96}, ok, kGo);
    // This unchecked lookup relies on uibuild::Button naming its text "Label".
    auto* label = button->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    label->fontSize = 34;
    label->bold = true;
    page->SetActive(false);
    return button;
}

// A hint beside what the player should tap; the rest of the game stays usable.
GameObject* HintPage(Transform* pages, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                     glm::vec2 size, const std::string& text) {
    GameObject* page = Stretched(name, pages);
    GameObject* card = uibuild::Box("Hint", &page->transform(), anchor, at, size);
    uibuild::Image(card, kCard);
    Words("Text", &card->transform(), {0.5f, 0.5f}, {0, 0}, size - glm::vec2(48, 24), text, 30);
    page->SetActive(false);
    return page;
}

// A page that dims everything but one thing to tap, with a hint beside it (leaving room
// at the hint's foot for a progress line when asked).
engine::CutoutOverlay* CutoutPage(Transform* pages, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                                  glm::vec2 size, const std::string& text, bool progressLine = false) {
    GameObject* page = Stretched(name, pages);
    auto* overlay = Stretched("Dim", &page->transform())->AddComponent<engine::CutoutOverlay>();
    // The hint hangs under the overlay, not beside it as the modal page's card does. Build depends
    // on this when it looks for "Hint" below the overlay it gets back.
    GameObject* hint = uibuild::Box("Hint", &overlay->gameObject()->transform(), anchor, at, size);
    uibuild::Image(hint, kCard);
    // A progress line takes 120 off the text's height and moves the text up by 40. Page6's 460 by
    // 300 hint keeps a text box of 420 by 156 that ends 112 above the foot, clear of the progress
    // label, which reaches up to 80.
    const float foot = progressLine ? 120.0f : 0.0f;
    Words("Text", &hint->transform(), {0.5f, 0.5f}, {0, foot / 3}, size - glm::vec2(40, 24 + foot), text, 30);
    page->SetActive(false);
    return overlay;
}

}  // namespace

void TutorialBuilder::Build(GameSceneContext& context) {
    GameObject* holder = CameraHolder();
    Fireworks* fireworks = TutorialFireworks();

    GameObject* canvas = uibuild::Canvas("Tutorial", 30);
    auto* tutorial = canvas->AddComponent<TutorialManager>();
    tutorial->TriggerOnStart = false;
    tutorial->cameraHolder = &holder->transform();
    tutorial->fireworkSystem = fireworks;

    // The placement the park's camera has out of the tutorial, and the tutorial's own.
    if (engine::Camera* camera = context.camera) {
        // Read once, at build time, so the camera must already stand in its normal place.
        tutorial->cacheCameraInfo.localPos = camera->transform()->localPosition();
        tutorial->cacheCameraInfo.localRot = camera->transform()->localEulerAngles();
        tutorial->cacheCameraInfo.fov = camera->fieldOfView;
    }
    tutorial->cacheCameraInfo.rotateTarget = context.cameraTarget;
    tutorial->initCameraInfo.parent = &holder->transform();
    // Measured from the holder, which is set as the parent, so a camera placed here is carried
    // along by the holder's clips.
    tutorial->initCameraInfo.localPos = kCameraOffset;
    tutorial->initCameraInfo.localRot = LookDownEuler(kCameraOffset);
    tutorial->initCameraInfo.fov = 42.0f;
    tutorial->initCameraInfo.rotateTarget = context.cameraTarget;

    // The parts of the menu are optional: a missing widget is stored as null, and a missing button
    // is left out of the list to turn off.
    if (UI_MainMenu* menu = context.mainMenu.get()) {
        tutorial->mainMenu_top = menu->topWidget ? menu->topWidget->gameObject() : nullptr;
        tutorial->mainMenu_bot = menu->bottomWidget ? menu->bottomWidget->gameObject() : nullptr;
        tutorial->UpgradePanel_button = menu->upgradePanelButton;
        if (Transform* more = menu->transform()->Find("bottomWidget/MoreButtons"))
            tutorial->turnOffDuringTutorial.emplace_back(more->gameObject());
        if (menu->taskButton) tutorial->turnOffDuringTutorial.emplace_back(menu->taskButton->gameObject());
    }
    tutorial->upgradePanel = context.upgradeList;
    tutorial->UpgradePanel_ScrollRect = context.upgradeScroll;

    // Create nothing but pages under this object, since all its children are listed as pages at
    // the end of Build.
    GameObject* pagesObject = Stretched("Pages", &canvas->transform());
    auto* pages = pagesObject->AddComponent<UI_ChildCycling>();
    tutorial->tutorialPages = pages;
    Transform* p = &pagesObject->transform();

    tutorial->welcome_ok_button =
        ModalPage(p, "Page0", "Welcome to Isleopolis!",
                  "These islands are yours. Let's build a theme park that boats full of visitors will love!",
                  "Let's go!");
    HintPage(p, "Page1", {0.5f, 1}, {0, -110}, {900, 150},
             "Build your first ride: tap the price sign on its building site.");
    HintPage(p, "Page2", {0.5f, 1}, {0, -110}, {900, 150},
             "Visitors come by boat. Tap the pier's price sign to build your first pier.");
    tutorial->themeParkReady_ok_button = ModalPage(
        p, "Page3", "Your park is open!",
        "Boats bring visitors to your pier. They ride your rides and pay for every ticket in coins.",
        "Great!");
    HintPage(p, "Page4", {0.5f, 1}, {0, -110}, {900, 150},
             "Your first visitor is on the ride! Tap the ride to make it go faster.");

    // Step 7 points at the upgrade button, step 8 at the first ride's card in the list.
    engine::CutoutOverlay* toButton =
        CutoutPage(p, "Page5", {1, 0}, {-324, 250}, {600, 150},
                   "Your rides earn coins. Spend them on upgrades: tap Upgrades.");
    if (tutorial->UpgradePanel_button) toButton->target = tutorial->UpgradePanel_button->gameObject();
    // The field keeps the overlay of Page6, not a button. Unlike the overlay of Page5, it is given
    // no target here.
    tutorial->unmaskUpgradeButton =
        CutoutPage(p, "Page6", {0, 0.5f}, {260, 0}, {460, 300},
                   "Upgrade your first ride five times. Hold the button to upgrade quickly!", true);
    Transform* upgradeHint = tutorial->unmaskUpgradeButton->transform()->Find("Hint");
    // The 5 also stands in the hint's sentence as "five times", so the two have to change
    // together.
    tutorial->upgradeProgressText =
        Words("Progress", upgradeHint, {0.5f, 0}, {0, 50}, {300, 60}, "0/5", 40, true);

    // The list follows the order of creation, so Page0 becomes entry 0 and Page6 entry 6. Moving
    // one of the calls above would renumber the steps, whatever the page is called.
    for (Transform* page : p->children()) pages->pages.emplace_back(page->gameObject());
    context.tutorial = tutorial;
}

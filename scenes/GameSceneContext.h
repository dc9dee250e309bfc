#pragma once
// What the game scene's builder hands to each panel's builder: the screen canvas, the
// prewarm list every panel joins, and what later builders wire to earlier ones (the main
// menu opens the panels, the tutorial points at the menu and the upgrade list).

#include <vector>

#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
class Camera_PitchZoom_DragRotate;
class TutorialManager;
class UI_MainMenu;
class UI_Panel;
class UpgradePanel;

struct GameSceneContext {
    engine::Transform* canvas = nullptr;  // the game scene's screen canvas ("UI")
    std::vector<engine::Ref<UI_Panel>>* prewarmPanels = nullptr;
    // "UI/MainMenu", made before the panels so that they draw over it.
    engine::Transform* mainMenuRoot = nullptr;
    engine::Camera* camera = nullptr;
    Camera_PitchZoom_DragRotate* cameraRig = nullptr;
    engine::GameObject* cameraTarget = nullptr;

    // Filled in by the builders, in the order they run.
    engine::Ref<UI_Panel> upgradePanel;
    engine::Ref<UpgradePanel> upgradeList;
    engine::Ref<engine::ScrollRect> upgradeScroll;
    engine::Ref<UI_Panel> levelUpPanel;
    engine::Ref<UI_Panel> taskPanel;
    engine::Ref<UI_Panel> questPanel;
    engine::Ref<UI_Panel> iapPanel;
    engine::Ref<UI_Panel> dailyRewardPanel;
    engine::Ref<UI_Panel> coinBoosterPanel;
    engine::Ref<UI_Panel> skinsPanel;
    engine::Ref<UI_MainMenu> mainMenu;
    engine::Ref<TutorialManager> tutorial;
};

#pragma once
// What the game scene's builder hands to each panel's builder: the screen canvas, the
// stand-in main menu (a bar of buttons that open panels, until the real main menu
// exists) and the prewarm list every panel joins.

#include <vector>

#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UI_Panel;

struct GameSceneContext {
    engine::Transform* canvas = nullptr;    // the game scene's screen canvas ("UI")
    engine::Transform* menuBar = nullptr;   // "UI/MenuBar": buttons that open panels
    std::vector<engine::Ref<UI_Panel>>* prewarmPanels = nullptr;
};

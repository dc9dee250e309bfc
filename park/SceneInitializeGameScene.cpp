/*
 * Brings the game scene up in a fixed order: the save record is cleared, and its callback then
 * notes the screen size, applies the device settings, initializes the game controller and raises
 * onInitialize. Without a save none of this runs. A missing game controller is only logged, and
 * onInitialize still goes out.
 */
#include "park/SceneInitializeGameScene.h"

#include <cmath>

#include "data/GameData.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "park/GameController.h"
#include "save/PlayerSave.h"

void SceneInitializeGameScene::Start() {
    if (!playerSave) {
        engine::Debug::Log("playerSave is null.");
        return;
    }
    playerSave->ClearRecord([this] { AfterClear(); });
}

void SceneInitializeGameScene::AfterClear() {
    if (oriWidth.get() == 0 || oriHeight.get() == 0) {
        oriWidth = engine::Device::screenWidth();
        oriHeight = engine::Device::screenHeight();
    }
    DeviceDefaultSettings();
    if (gameController) {
        gameController->Initialize();
    } else {
        engine::Debug::Log("gameController is null.");
    }
    onInitialize.Invoke();
}

void SceneInitializeGameScene::DeviceDefaultSettings() {
    engine::Device::SetTargetFrameRate(60);
    // Scaled from the first size seen, so 1920 by 1080 gives 1728 by 972 on each load; scaling the
    // current size would give 1555 by 875 the second time.
    engine::Device::SetResolution(static_cast<int>(std::lround(oriWidth.get() * 0.9)),
                                  static_cast<int>(std::lround(oriHeight.get() * 0.9)), true);
    if (gameData) {
        auto& d = gameData->data;
        d.isHideBoatsStateText = true;
        d.isHideVisitorsStateText = true;
        d.isHideStructuresStateText = true;
        d.isHideSeatMatchCapacity = false;
        d.isCameraAutoRotation = false;
    }
    if (!engine::Device::isDevelopmentBuild()) engine::Debug::SetLogEnabled(false);
    engine::Device::SetScriptableBatching(false);
    engine::Device::SetRenderScale(1.0f);
}

/*
 * Sends the loading controller to the scene named in LoadingHandler::SceneToLoad, or to the game
 * scene if none is named.
 */
#include "park/SceneInitializeLoadingScene.h"

#include "core/LoadingHandler.h"
#include "core/SceneNameController.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "park/LoadingController.h"

void SceneInitializeLoadingScene::Start() {
    if (!engine::Device::isDevelopmentBuild()) engine::Debug::SetLogEnabled(false);
    if (!loadingController) {
        engine::Debug::Log("loadingController is null.");
        return;
    }
    const std::string& next = LoadingHandler::SceneToLoad.get();
    if (next.empty()) {
        // With no name set, the load starts only if the loading scene is the active one; from
        // another scene nothing happens.
        if (engine::SceneManager::GetActiveScene().name() == SceneNameController::LoadingScene)
            loadingController->GoToScene(SceneNameController::GameScene);
    } else {
        loadingController->GoToScene(next);
    }
}

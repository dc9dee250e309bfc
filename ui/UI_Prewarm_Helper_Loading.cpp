/*
 * Keeps its object alive across scene changes and destroys it once the loading controller reports
 * that loading has completed.
 */
#include "ui/UI_Prewarm_Helper_Loading.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "park/LoadingController.h"

void UI_Prewarm_Helper_Loading::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    loadingCompleted_ =
        LoadingController::onLoadingCompleted.Subscribe([this] { engine::Destroy(gameObject()); });
}

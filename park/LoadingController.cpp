/*
 * Drives a progress screen across a scene change. GoToScene starts the load and the Loading
 * routine, which follows progress, lets the scene activate and then subscribes to the prewarm
 * event; that event starts DoneLoading, which fills the bar, waits, notifies listeners and
 * destroys the screen.
 */
#include "park/LoadingController.h"

#include <algorithm>

#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/ParkEvents.h"

void LoadingController::GoToScene(const std::string& sceneName) {
    engine::Device::SetRunInBackground(false);
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    isRegisterUIPrewarmEvent = false;
    SetFill(0.0f);
    RefreshLoadingText();
    ao = engine::SceneManager::LoadSceneAsync(sceneName);
    // Set before Loading starts, so the new scene waits until the routine releases it.
    if (ao) ao->allowSceneActivation = false;
    StartRoutine(kLoading, Loading());
}

float LoadingController::fill() const {
    return loadingProgressFill ? loadingProgressFill->fillAmount : 0.0f;
}

void LoadingController::SetFill(float f) {
    if (loadingProgressFill) loadingProgressFill->SetFillAmount(f);
}

void LoadingController::RefreshLoadingText() {
    if (!loadingProgressText) return;
    // Reads the number back from the bar, so SetFill must come first; with no bar image it stays
    // at 0%.
    loadingProgressText->SetText("Loading... " + engine::NumberText::Format(fill() * 100.0f, "f0") + "%");
}

engine::Routine LoadingController::Loading() {
    if (!ao) {
        engine::Debug::Log("No scene to load");
        co_return;
    }
    // A progress of 0.45 shows 45%; from 0.9 on the bar stays put until DoneLoading sets it to
    // 100%.
    while (ao->progress() < 0.9f) {
        SetFill(std::clamp(ao->progress(), 0.0f, 1.0f));
        RefreshLoadingText();
        co_await engine::NextFrame{};
    }
    ao->allowSceneActivation = true;
    co_await engine::NextFrame{};
    prewarmCompleted_ = ParkEvents::onPrewarmCompleted.Subscribe([this] { OnPrewarmCompleted(); });
    isRegisterUIPrewarmEvent = true;
    co_await engine::NextFrame{};
}

void LoadingController::OnPrewarmCompleted() {
    // Dropped first so that a second prewarm event cannot start DoneLoading again.
    prewarmCompleted_.Reset();
    isRegisterUIPrewarmEvent = false;
    StartRoutine(kDone, DoneLoading());
}

engine::Routine LoadingController::DoneLoading() {
    SetFill(1.0f);
    RefreshLoadingText();
    float timer = 1.0f;
    while (timer > 0) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    onLoadingCompleted.Invoke();
    engine::Destroy(gameObject());
}

void LoadingController::OnDestroy() {
    if (isRegisterUIPrewarmEvent) prewarmCompleted_.Reset();
}

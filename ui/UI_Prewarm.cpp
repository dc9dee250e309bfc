/*
 * Waits for the world to spawn, then runs a routine that raises the screen block, shows the listed
 * panels, holds them for about a second and hides them again. It goes through ShowHide, so the
 * panels' own on and off events fire too, and isPrewarming stays true until the last one is
 * hidden.
 */
#include "ui/UI_Prewarm.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/GameController.h"
#include "ui/UI_Panel.h"

void UI_Prewarm::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); });
}

void UI_Prewarm::OnWorldSpawned(World*) {
    StartRoutine(kPrewarm, Prewarm());
}

engine::Routine UI_Prewarm::Prewarm() {
    if (objScreenBlock) {
        objScreenBlock->SetActive(true);
    } else {
        engine::Debug::Log("objScreenBlock is null.");
    }
    isPrewarming = true;
    for (size_t i = 0; i < uI_Panels.size(); ++i) {
        if (uI_Panels[i]) {
            uI_Panels[i]->ShowHide(true);
        } else {
            engine::Debug::Log("panel index: " + std::to_string(i) + " is null.");
        }
    }
    float timer = 1.0f;
    while (timer > 0) {
        timer -= engine::Time::deltaTime();
        // The wait comes after the subtraction, so even a frame longer than a second is followed
        // by one more.
        co_await engine::NextFrame{};
    }
    for (auto& p : uI_Panels) {
        if (p) p->ShowHide(false);
    }
    isPrewarming = false;
    if (objScreenBlock) objScreenBlock->SetActive(false);
    onPrewarmCompleted.Invoke();
}

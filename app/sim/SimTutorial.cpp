/*
 * Reads the tutorial's state from the active scene to tell the sim what a player may do now, and
 * presses its OK button. The static inTutorial flag gates the answers, while the TutorialManager,
 * looked up on each call, supplies the step. Blocks judges a tap by the overlays in the scene, and
 * Where gives other commands' errors their tutorial context.
 */
#include "app/sim/SimTutorial.h"

#include "app/sim/SimPlayer.h"
#include "engine/CutoutOverlay.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "ui/TutorialManager.h"

namespace {

TutorialManager* Find() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        if (auto* t = root->GetComponentInChildren<TutorialManager>(true)) return t;
    }
    return nullptr;
}

// Accepts null or a manager with no current step, and then says just "the tutorial"; the check
// also keeps -1 from indexing kSteps.
std::string StepText(const TutorialManager* t) {
    int step = t ? t->CurrentStep() : -1;
    if (step < 0) return "the tutorial";
    const TutorialManager::Step& s = TutorialManager::kSteps[step];
    return std::string("step ") + s.number + " \"" + s.name + "\"";
}

// The page that holds the overlay (the overlay's parent), for messages.
std::string PageOf(const engine::CutoutOverlay& overlay) {
    engine::Transform* parent = overlay.transform()->parent();
    return parent ? parent->gameObject()->name() : overlay.gameObject()->name();
}

}  // namespace

nlohmann::ordered_json SimTutorial::State() {
    const TutorialManager* t = Find();
    // The null pointer converts to a JSON null.
    if (!TutorialManager::inTutorial.get() || !t || t->CurrentStep() < 0) return nullptr;
    const TutorialManager::Step& s = TutorialManager::kSteps[t->CurrentStep()];
    nlohmann::ordered_json j;
    j["step"] = s.number;
    j["name"] = s.name;
    return j;
}

std::string SimTutorial::Where() {
    if (!TutorialManager::inTutorial.get()) return {};
    return " (the tutorial is at " + StepText(Find()) + ")";
}

std::string SimTutorial::Blocks(const engine::GameObject* button) {
    if (!TutorialManager::inTutorial.get()) return {};
    const TutorialManager* tutorial = Find();
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        for (engine::CutoutOverlay* overlay : root->GetComponentsInChildren<engine::CutoutOverlay>()) {
            if (!overlay->isActiveAndEnabled()) continue;
            // Without a button this test is skipped, so for a tap on the park any enabled overlay
            // blocks.
            if (button && overlay->LetsThrough(*button)) continue;
            const engine::GameObject* clear = overlay->target.get();
            // With no visible target to tap, pressing OK is the way on; otherwise the message
            // names the one object that lets taps through.
            if (!clear || !clear->activeInHierarchy())
                return "the tutorial's page " + PageOf(*overlay) +
                       " covers the screen until its OK is pressed (ok; " + StepText(tutorial) + ")";
            return "during " + StepText(tutorial) + " the tutorial lets taps through only on " +
                   clear->Path();
        }
    }
    return {};
}

std::string SimTutorial::Ok() {
    TutorialManager* t = Find();
    if (!TutorialManager::inTutorial.get() || !t) return "the tutorial is not running";
    for (engine::Button* button : t->gameObject()->GetComponentsInChildren<engine::Button>()) {
        // Buttons are matched by the exact name "OK", and those on hidden pages are passed over.
        if (button->gameObject()->name() != "OK" || !button->gameObject()->activeInHierarchy()) continue;
        return SimPlayer::Press(*button);
    }
    return "no tutorial page with an OK button is shown (" + StepText(t) + ")";
}

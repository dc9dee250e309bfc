#include "ui/UIController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"

UIController::UIController() {
    hideAction = [this] { gameObject()->SetActive(false); };
}

engine::CanvasGroup* UIController::Group() {
    if (!canvasGroup) {
        engine::CanvasGroup* own = gameObject()->GetComponent<engine::CanvasGroup>();
        canvasGroup = own ? own : gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup.get();
}

void UIController::Show() {
    engine::GameObject* go = gameObject();
    const bool wasOff = !go->activeSelf();
    go->SetActive(true);
    if (wasOff) Group()->alpha = 0.0f;
    StartFade(1.0f);
}

void UIController::Hide() {
    StartFade(0.0f);
}

void UIController::StartFade(float target) {
    target_ = target;
    // Nothing animates under a hidden parent: the fade is done at once.
    if (!gameObject()->activeInHierarchy() || fadeDuration <= 0.0f) {
        StopRoutine(kFade);
        Group()->alpha = target;
        Finish(target);
        return;
    }
    StartRoutine(kFade, Fade());
}

engine::Routine UIController::Fade() {
    const float target = target_;
    while (true) {
        engine::CanvasGroup* group = Group();
        if (group->alpha == target) break;
        co_await engine::NextFrame{};
        group = Group();
        const float step = fadeDuration > 0.0f ? engine::Time::unscaledDeltaTime() / fadeDuration : 1.0f;
        group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                             : std::max(target, group->alpha - step);
    }
    Finish(target);
}

void UIController::Finish(float target) {
    target_ = -1;
    if (target > 0.0f) {
        onShowComplete.Invoke();
        return;
    }
    // A copy: the action may replace itself.
    if (std::function<void()> action = hideAction) action();
    onHideComplete.Invoke();
}

void UIController::OnDisable() {
    // Switched off mid-fade (a parent hid): the fade stopped with the object. A hide is
    // then as good as done (it is out of sight) and says so, without its action: the
    // object is off already. A show comes back whole next time, but was never seen.
    const float target = target_;
    target_ = -1;
    if (target < 0) return;
    if (canvasGroup) canvasGroup->alpha = target;
    if (target == 0.0f) onHideComplete.Invoke();
}

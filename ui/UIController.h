#pragma once
// An animated show and hide: the object's CanvasGroup fades in or out over a short
// span of real time (so panels still animate while the game's time scale is 0), and an
// event says when the fade is done. A finished hide then runs the hide action, which
// switches the object off until it is cleared or replaced.

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
}

class UIController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;  // empty: the one on this object (added when missing)
    float fadeDuration = 0.2f;                     // real seconds
    engine::Event<> onShowComplete;
    engine::Event<> onHideComplete;
    std::function<void()> hideAction;  // run when a hide has faded out, before onHideComplete

    UIController();

    void OnDisable() override;

    // Switches the object on and fades it in (from nothing when it was off).
    void Show();
    // Fades out, then the hide action and onHideComplete.
    void Hide();
    // A cleared hide leaves the object on at alpha 0, ready to be shown again.
    void ClearHideAction() { hideAction = nullptr; }

    bool isFading() const { return target_ >= 0; }

private:
    enum Slot { kFade };
    engine::CanvasGroup* Group();
    void StartFade(float target);
    engine::Routine Fade();
    void Finish(float target);

    float target_ = -1;  // the alpha a running fade heads for; -1 when none runs
};

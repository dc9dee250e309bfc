#pragma once
// The boost badge of the main menu: the seconds left of the running speed boost.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}
class BoostWidgetTimer;

class BoostWidget : public engine::Component {
public:
    engine::Ref<BoostWidgetTimer> boostWidgetTimer;
    engine::Ref<engine::Text> timerTxt;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Called once by the main menu: the timer becomes a root object and the badge hides.
    void Initialize();
    void StartCountDown(float duration);
    void OnTimerExpired();

    // The "{0}s" text: the whole seconds left, so 75.5 s reads "75s".
    static std::string SecondsText(float remaining);

private:
    enum Slot { kCountDown };
    engine::Routine CountDown();

    engine::Subscription expired_;
};

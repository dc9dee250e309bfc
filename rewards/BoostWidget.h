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

    // The "{0}s" text: the seconds part (0 to 59) of the remaining time, so 75 s reads "15s".
    static std::string SecondsText(float remaining);

private:
    enum Slot { kCountDown };
    engine::Routine CountDown();

    engine::Subscription expired_;
};

#pragma once
// Hold-to-repeat on an upgrade card: while the card's button is held, the card upgrades
// at once and then every 0.1 s for as long as the coins last.
//
// The button's press and release (the window's mouse, the sim's hold) go to OnPointerDown
// and OnPointerUp; the click that ends a press adds nothing, as the press has upgraded.
// A click of the button on its own (a tap with no press seen) counts as a press and a
// release together: one upgrade.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

class UpgradeButton;

class RapidUpgrade : public engine::Component {
public:
    static constexpr float kRepeatSeconds = 0.1f;

    engine::Ref<UpgradeButton> btn;

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    void OnPointerDown();
    void OnPointerUp();
    bool IsRepeating() const;

private:
    enum Slot { kRepeat };
    engine::Routine Repeat();
    void OnButtonClick();

    engine::Subscription click_, down_, up_;
    bool pressed_ = false;
};

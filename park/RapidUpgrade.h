#pragma once
// Hold-to-repeat on an upgrade card: while the card's button is held, the card upgrades
// at once and then every 0.1 s for as long as the coins last. A plain tap on the button
// (a press and a release together) upgrades once.
//
// Whoever delivers the pointer (the window's input, the sim's hold, tests) calls
// OnPointerDown and OnPointerUp on the button's object; a click of the button that
// ends such a press in the same frame is not counted again.

#include <cstdint>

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

    int64_t releaseFrame_ = -1;
    engine::Subscription click_;
};

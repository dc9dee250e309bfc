#pragma once
// The main menu's park-level part: level, experience text and bar, the level-full button
// that opens the level-up panel, and the boost badge started by the speed booster. It
// stands on the stand-in menu bar until the main menu takes these parts over.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BoostWidget;
class Experience;
class ExperiencePanel;

class ParkLevelBar : public engine::Component {
public:
    engine::Ref<engine::Image> expFill;
    engine::Ref<engine::Text> parkLevelText;
    engine::Ref<engine::Text> parkExpText;
    engine::Ref<engine::Button> parkLevelFullButton;  // shown when a level-up is ready
    engine::Ref<BoostWidget> parkLevelUpBoostWidget;
    engine::Ref<ExperiencePanel> expPanel;

    void Awake() override;
    void OnDestroy() override;

    void RefreshEXPVisual(float exp, Experience* experience);
    void OnLevelUpButtonTap(bool isWatchAds);
    void OnBoosterEvent(float boostMultiplier, bool isOn, float boostTimer);

private:
    std::vector<engine::Subscription> subscriptions_;
};

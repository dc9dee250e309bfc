#pragma once
// The offline-earnings panel: the amount earned while away, the time it counts and the
// cap; collect it as it is, or twice after a rewarded video.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GameDataController;
class PlayerSave;
class UI_Panel;

class OfflinePanel : public engine::Component {
public:
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    // Starts the flying-coin effect of a collected offer.
    static inline OnRewardSendPosition onRewardSendPosition{"OfflinePanel.onRewardSendPosition"};

    float softCurrencyMultiplier = 0;  // the coin booster's multiplier; 0 until told
    SuperBigFloat idleEarning;         // the amount on offer, coin booster included
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> earningText;
    engine::Ref<engine::Text> timePassedText;
    engine::Ref<engine::Text> maxMinText;
    engine::Ref<engine::Image> maxMinFill;
    engine::Ref<engine::Button> freeButton;
    engine::Ref<engine::Button> watchAdsButton;

    ::PlayerSave* m_PlayerSave();

    void Awake() override;

    void OnIdleEarning(const SuperBigFloat& amount, const std::string& timePass, const std::string& maxTime,
                       float fillAmount);
    // The coin booster's multiplier changed.
    void OnCoinBoosterMultiplierValueChange(float multiplier) { softCurrencyMultiplier = multiplier; }
    void OnFreeTap();
    void OnWatchAdsTap();
    void GetReward(bool isDouble);
    // An offer has been shown and not collected yet.
    bool HasOffer() const { return hasOffer_; }

private:
    void OnRewardedVideoWatched(bool isSuccess);

    bool hasOffer_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

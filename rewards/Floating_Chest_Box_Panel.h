#pragma once
// The panel a tapped chest box opens: it shows the next reward of the chest order (coins
// worth a multiple of the park's earning per second, gems, or a coin or speed booster of a
// length proportional to the amount) and pays it for a free tap or after a rewarded video,
// as the design entry says. The save's box entry goes when the reward is paid.

#include <string>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "park/ParkEvents.h"
#include "rewards/RewardOrderPanel.h"

class Floating_Chest_Box;
class PlayerSave;
struct Database;

class Floating_Chest_Box_Panel : public RewardOrderPanel {
public:
    using NoArg = engine::StaticEvent<>;
    using OnSeconds = engine::StaticEvent<float>;
    using OnKind = engine::StaticEvent<const std::string&>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    static inline NoArg& onSuccess = ParkEvents::onChestBoxSuccess;
    static inline OnRewardSendPosition onRewardSendPosition{"Floating_Chest_Box_Panel.onRewardSendPosition"};
    static inline OnSeconds onCoinBoosterGet{"Floating_Chest_Box_Panel.onCoinBoosterGet"};
    static inline OnSeconds onBoosterGet{"Floating_Chest_Box_Panel.onBoosterGet"};
    // Analytics, with the reward kind's name.
    static inline OnKind onImpression{"Floating_Chest_Box_Panel.onImpression"};
    static inline OnKind onWatch{"Floating_Chest_Box_Panel.onWatch"};
    static inline OnKind onRewarded{"Floating_Chest_Box_Panel.onRewarded"};

    engine::Ref<Floating_Chest_Box> box;  // the box being opened

    void Awake() override;

    void OnShowConfirm(Floating_Chest_Box* tapped);
    void OnFreeTap() override;
    void OnWatchAdsTap() override;
    void Collected();
    void GiveReward(bool isFreeTap, glm::vec3 pos);
    void GiveRewardCallbackContinueButton() override;
    void GiveRewardCallbackXButton() override;

    // The reward kind's name of the entry shown ("softCurrency", ...).
    std::string RewardName() const;

private:
    ::PlayerSave* Save() const;
    const ::Database* Data() const;
    SuperBigFloat IdleEarning() const;
    // The collect view's buttons pay once: from the video's success to the first press.
    bool isRewardPending_ = false;
};

#pragma once
// The panel a tapped video bubble opens: the next reward of the emoji order, taken free or
// after a rewarded video as the design entry says, or declined (the bubble is used up and
// the order moves on). It also pays the heart of a tapped heart bubble.

#include <string>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "rewards/RewardOrderPanel.h"

class Emoji;
class PlayerSave;
struct Database;

class EmojiPanel : public RewardOrderPanel {
public:
    using OnSeconds = engine::StaticEvent<float>;
    using OnKind = engine::StaticEvent<const std::string&>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;

    static inline OnRewardSendPosition onRewardSendPosition{"EmojiPanel.onRewardSendPosition"};
    static inline OnSeconds onCoinBoosterGet{"EmojiPanel.onCoinBoosterGet"};
    static inline OnSeconds onBoosterGet{"EmojiPanel.onBoosterGet"};
    // Analytics, with the reward kind's name.
    static inline OnKind onImpression{"EmojiPanel.onImpression"};
    static inline OnKind onWatch{"EmojiPanel.onWatch"};
    static inline OnKind onRewarded{"EmojiPanel.onRewarded"};

    engine::Ref<Emoji> emoji;  // the bubble being redeemed
    engine::Ref<engine::GameObject> noThanksObj;
    engine::Ref<engine::Button> noThanksButton;

    void Awake() override;

    void OnShowConfirm(Emoji* tapped);
    void OnHeartTap(Emoji* tapped);
    void OnFreeTap() override;
    void OnWatchAdsTap() override;
    void OnNoThanksTap();
    void Collected();
    void OnNoThanksTapCallback();
    void GiveReward(bool isFreeTap, glm::vec3 pos);
    void GiveRewardCallbackContinueButton() override;
    void GiveRewardCallbackXButton() override;

    std::string RewardName() const;

private:
    ::PlayerSave* Save() const;
    const ::Database* Data() const;
    SuperBigFloat IdleEarning() const;
    // The bubble is still a video bubble on the visitor it was tapped on.
    bool IsBubbleStillOffered() const;
    // Its visitor left the park with it: the offer goes with the bubble.
    void OnBubbleDisappeared();

    bool isRewardPending_ = false;
};

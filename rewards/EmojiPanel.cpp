/*
 * Turns a tapped video bubble into the next offer of the emoji reward order and pays it, free or
 * after a video. OnShowConfirm records the entry's index and kind; the button handlers then fix
 * the idle earning and redeem the bubble, whose callback leads to Collected. A free reward is paid
 * there at once, while a video reward waits behind isRewardPending_ for a collect button.
 * GiveReward works from the recorded values, and both paying and declining move the saved order on
 * by one. Heart bubbles skip all this and are paid directly in OnHeartTap.
 */
#include "rewards/EmojiPanel.h"

#include <algorithm>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/EmojiOrder.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "rewards/Emoji.h"
#include "rewards/GuestEmojiController.h"
#include "save/PlayerSave.h"

namespace {

// The same ids serve the offer shown in OnShowConfirm and the payment in GiveReward, so the two
// must stay in step.
const char* const kCoinBooster = "BC01";
const char* const kSpeedBooster = "BS01";

}  // namespace

void EmojiPanel::Awake() {
    RewardOrderPanel::Awake();
    auto& s = subscriptions_;
    s.push_back(Emoji::onShowConfirm.Subscribe([this](Emoji* e) { OnShowConfirm(e); }));
    s.push_back(Emoji::onHeartTap.Subscribe([this](Emoji* e) { OnHeartTap(e); }));
    s.push_back(Visitor::onRewardedVideoEmojiDisappear.Subscribe([this] { OnBubbleDisappeared(); }));
    if (noThanksButton) s.push_back(noThanksButton->onClick.Subscribe([this] { OnNoThanksTap(); }));
}

::PlayerSave* EmojiPanel::Save() const {
    return GameServices::Save();
}

const ::Database* EmojiPanel::Data() const {
    return GameServices::Design();
}

// Without a world this logs and returns a default value, so the panel can still open.
SuperBigFloat EmojiPanel::IdleEarning() const {
    World* w = world.get();
    if (!w) {
        engine::Debug::Log("EmojiPanel: no world for the idle earning");
        return SuperBigFloat();
    }
    return w->GetIdleEarning(true);
}

std::string EmojiPanel::RewardName() const {
    const auto names = EnumNames(EmojiOrder::Reward{});
    // The clamp keeps the index valid for an unknown kind: -1 gives the first name, and a value
    // past the end gives the last.
    return std::string(names[static_cast<size_t>(std::clamp(rewardType, 0, kRewardKinds - 1))]);
}

// Bubbles are pooled, so the reference can still resolve after the offer has ended. The kind flag
// and the visitor's own flag are therefore checked as well.
bool EmojiPanel::IsBubbleStillOffered() const {
    const Emoji* e = emoji.get();
    if (!e || !e->isRewardedVideo) return false;
    const GuestEmojiController* controller = e->guestEmojiController.get();
    const Visitor* visitor = controller ? controller->visitor.get() : nullptr;
    return visitor && visitor->isRewardedVideoEmojiShow;
}

void EmojiPanel::OnBubbleDisappeared() {
    // The event names no visitor, so the panel has to test whether its own bubble was the one that
    // went. A reward already earned by video is kept.
    if (!emoji || isRewardPending_ || IsBubbleStillOffered()) return;
    emoji.reset();
    if (IsPromptShown()) HidePanel();
}

void EmojiPanel::OnShowConfirm(Emoji* tapped) {
    ::PlayerSave* save = Save();
    const ::Database* db = Data();
    if (!tapped || !save || !db) {
        engine::Debug::Log("EmojiPanel: no bubble, save or design data");
        return;
    }
    const auto& order = db->data.emojiOrder.rewardOrder;
    if (order.empty()) {
        engine::Debug::Log("EmojiPanel: the emoji reward order is empty");
        return;
    }
    // The earned reward is still to be collected. Taking a new offer here would overwrite the
    // index and kind that GiveReward pays from.
    if (isRewardPending_) {
        ShowPanel();
        return;
    }
    emoji = tapped;
    int& position = save->data.emojiRewardOrder;
    // The position is a reference into the save, so the wrap is stored there: with 5 entries,
    // position 5 becomes 0. The increments elsewhere do not wrap and rely on this.
    if (position < 0 || static_cast<size_t>(position) >= order.size()) position = 0;
    // Payment uses this copy, so it matches the entry that was shown.
    saveRewardOrder = position;
    const EmojiOrder::Data& entry = order[static_cast<size_t>(saveRewardOrder)];
    rewardType = static_cast<int>(entry.reward);
    const BoosterData& boosters = db->data.boosterData;
    const bool isAds = ShowEntry(rewardType, entry.amount, entry.amountAds, IdleEarning(), "G4",
                                 boosters.GetData(kCoinBooster), boosters.GetData(kSpeedBooster));
    ShowPrompt();
    // Declining is offered with the video only.
    if (noThanksObj) noThanksObj->SetActive(isAds);
    onImpression.Invoke(RewardName());
}

void EmojiPanel::OnHeartTap(Emoji* tapped) {
    ::PlayerSave* save = Save();
    if (!tapped || !tapped->isHeart || !save) return;
    const SuperBigFloat one(1.0f, 0);
    save->GiveMeHeartCurrency(one, true);
    onRewardSendPosition.Invoke(tapped->GetVisitorPosition(), one, CurrencyType::heart, false, 1);
    // Comes last because it releases the bubble, whose visitor position the flight above still
    // needed.
    tapped->OnHeartTap();
}

void EmojiPanel::OnFreeTap() {
    Emoji* e = emoji.get();
    if (!e) return;
    // The visitor may have left while the prompt was open; the offer is then dropped instead of
    // paid.
    if (!IsBubbleStillOffered()) {
        OnBubbleDisappeared();
        return;
    }
    // Both values must be set before the bubble is redeemed, since the free path reaches
    // GiveReward inside the call below.
    currentIdleEarning = IdleEarning();
    isFreeTap = true;
    // This callback runs before the call returns, so capturing this directly is enough.
    e->OnConfirmedWatchRewardedVideo(true, [this] { Collected(); });
}

void EmojiPanel::OnWatchAdsTap() {
    Emoji* e = emoji.get();
    if (!e) return;
    if (!IsBubbleStillOffered()) {
        OnBubbleDisappeared();
        return;
    }
    onWatch.Invoke(RewardName());
    // Fixed when the video is requested, so income changes during the video or before collecting
    // do not alter the payout.
    currentIdleEarning = IdleEarning();
    isFreeTap = false;
    // The answer may arrive after the panel is gone; the reference then resolves to null and the
    // callback does nothing.
    engine::Ref<EmojiPanel> self(this);
    e->OnConfirmedWatchRewardedVideo(false, [self] {
        if (EmojiPanel* panel = self.get()) panel->Collected();
    });
}

void EmojiPanel::OnNoThanksTap() {
    Emoji* e = emoji.get();
    if (!e) return;
    if (!IsBubbleStillOffered()) {
        OnBubbleDisappeared();
        return;
    }
    isFreeTap = false;
    engine::Ref<EmojiPanel> self(this);
    // Declining uses up the bubble through the free path, so no video plays, but with a callback
    // that pays nothing. The bubble's video success event is still raised.
    e->OnConfirmedWatchRewardedVideo(true, [self] {
        if (EmojiPanel* panel = self.get()) panel->OnNoThanksTapCallback();
    });
}

void EmojiPanel::OnNoThanksTapCallback() {
    emoji.reset();
    HidePrompt();
    if (::PlayerSave* save = Save()) save->data.emojiRewardOrder += 1;
    HidePanel();
}

void EmojiPanel::Collected() {
    // Dropped first, so the visitor's departure can no longer close the panel on an earned reward.
    emoji.reset();
    HidePrompt();
    if (isFreeTap) {
        // The zero position is a filler: for a free reward GiveReward uses the free button's
        // position instead.
        GiveReward(true, glm::vec3(0.0f));
    } else {
        isRewardPending_ = true;
        ShowCollect();
    }
    onRewarded.Invoke(RewardName());
}

void EmojiPanel::GiveRewardCallbackContinueButton() {
    // GiveReward clears the flag, so a second tap on either collect button pays nothing.
    if (isRewardPending_) GiveReward(false, ButtonPosition(continueCollectButton));
}

void EmojiPanel::GiveRewardCallbackXButton() {
    if (isRewardPending_) GiveReward(false, ButtonPosition(xCollectButton));
}

void EmojiPanel::GiveReward(bool isFree, glm::vec3 pos) {
    isRewardPending_ = false;
    ::PlayerSave* save = Save();
    const ::Database* db = Data();
    if (!save || !db) {
        engine::Debug::Log("EmojiPanel: no save or design data to pay from");
        return;
    }
    const float r = db->data.emojiOrder.GetReward(saveRewardOrder);
    const glm::vec3 from = isFree ? FreeButtonPosition() : pos;
    const BoosterData& boosters = db->data.boosterData;
    switch (rewardType) {
        case softCurrency: {
            // A multiplier below 1 counts as 1: an earning of 200 pays 200 at 0.5 and 600 at 3.
            currentIdleEarning = currentIdleEarning.Multiply(std::max(r, 1.0f));
            save->GiveMeSoftCurrency(currentIdleEarning, true);
            onRewardSendPosition.Invoke(from, currentIdleEarning, CurrencyType::soft, false, 0);
            break;
        }
        case hardCurrency: {
            const SuperBigFloat gems(r, 0);
            save->GiveMeHardCurrency(gems, true);
            onRewardSendPosition.Invoke(from, gems, CurrencyType::hard, false, 0);
            break;
        }
        case coinBooster: {
            const BoosterContentData* record = boosters.GetData(kCoinBooster);
            if (!record) engine::Debug::Log("EmojiPanel: no booster BC01 in the design data");
            // The amount scales the booster's duration: 2 with a duration of 60 sends 120. Without
            // a record the event still goes out, with 0.
            onCoinBoosterGet.Invoke(r * (record ? record->data.Booster_Duration : 0.0f));
            break;
        }
        case speedBooster: {
            const BoosterContentData* record = boosters.GetData(kSpeedBooster);
            if (!record) engine::Debug::Log("EmojiPanel: no booster BS01 in the design data");
            onBoosterGet.Invoke(r * (record ? record->data.Booster_Duration : 0.0f));
            break;
        }
        default:
            engine::Debug::Log("EmojiPanel: unknown reward kind " + std::to_string(rewardType));
            break;
    }
    // Reached for an unknown kind too, so a bad entry pays nothing but does not block the order.
    save->data.emojiRewardOrder += 1;
    HidePanel();
}

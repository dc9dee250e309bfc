/*
 * Walks a chest through offer, payment and close. OnShowConfirm picks the entry at the saved
 * position and keeps it in saveRewardOrder and rewardType; a free tap or a watched video leads
 * through the box back to Collected. A free reward is paid there, while a video reward waits
 * behind isRewardPending_ for one of the two collect buttons. GiveReward then pays, moves the
 * saved position on and hides the panel.
 */
#include "rewards/Floating_Chest_Box_Panel.h"

#include <algorithm>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/FloatingChestBoxOrder.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "park/World.h"
#include "rewards/Floating_Chest_Box.h"
#include "save/PlayerSave.h"

namespace {

const char* const kCoinBooster = "BC02";
const char* const kSpeedBooster = "BS02";

}  // namespace

void Floating_Chest_Box_Panel::Awake() {
    RewardOrderPanel::Awake();
    subscriptions_.push_back(
        Floating_Chest_Box::onShowConfirm.Subscribe([this](Floating_Chest_Box* b) { OnShowConfirm(b); }));
}

::PlayerSave* Floating_Chest_Box_Panel::Save() const {
    return GameServices::Save();
}

const ::Database* Floating_Chest_Box_Panel::Data() const {
    return GameServices::Design();
}

SuperBigFloat Floating_Chest_Box_Panel::IdleEarning() const {
    World* w = world.get();
    if (!w) {
        engine::Debug::Log("Floating_Chest_Box_Panel: no world for the idle earning");
        return SuperBigFloat();
    }
    return w->GetIdleEarning(true);
}

std::string Floating_Chest_Box_Panel::RewardName() const {
    const auto names = EnumNames(FloatingChestBoxOrder::Reward{});
    // Clamped so that a kind outside the range still yields a name: -1 reads as the first,
    // kRewardKinds as the last.
    return std::string(names[static_cast<size_t>(std::clamp(rewardType, 0, kRewardKinds - 1))]);
}

void Floating_Chest_Box_Panel::OnShowConfirm(Floating_Chest_Box* tapped) {
    ::PlayerSave* save = Save();
    const ::Database* db = Data();
    if (!tapped || !save || !db) {
        engine::Debug::Log("Floating_Chest_Box_Panel: no box, save or design data");
        return;
    }
    const auto& order = db->data.floatingChestBoxOrder.rewardOrder;
    if (order.empty()) {
        engine::Debug::Log("Floating_Chest_Box_Panel: the chest reward order is empty");
        return;
    }
    // A watched video still waits for its continue: the box shown again by a start-up check
    // leads back to it instead of asking for another video.
    if (isRewardPending_) {
        // box, rewardType and saveRewardOrder are left alone here, so the continue still pays the
        // entry the video was watched for.
        ShowPanel();
        return;
    }
    box = tapped;
    int& position = save->data.floatingBoxRewardOrder;
    // GiveReward adds 1 without a bound, so the wrap happens here: with 3 entries a saved 3 goes
    // back to 0. position refers into the save, so the correction is stored there too.
    if (position < 0 || static_cast<size_t>(position) >= order.size()) position = 0;
    saveRewardOrder = position;
    const FloatingChestBoxOrder::Data& entry = order[static_cast<size_t>(saveRewardOrder)];
    rewardType = static_cast<int>(entry.reward);
    const BoosterData& boosters = db->data.boosterData;
    ShowEntry(rewardType, entry.amount, entry.amountAds, IdleEarning(), "", boosters.GetData(kCoinBooster),
              boosters.GetData(kSpeedBooster));
    ShowPrompt();
    onImpression.Invoke(RewardName());
}

void Floating_Chest_Box_Panel::OnFreeTap() {
    Floating_Chest_Box* b = box.get();
    if (!b) return;
    // Read before the box calls back, since GiveReward multiplies this figure. The free path runs
    // Collected inside the call below, so a plain this is enough for the callback.
    currentIdleEarning = IdleEarning();
    isFreeTap = true;
    b->OnConfirmedWatchRewardedVideo(true, [this] { Collected(); });
}

void Floating_Chest_Box_Panel::OnWatchAdsTap() {
    Floating_Chest_Box* b = box.get();
    if (!b) return;
    onWatch.Invoke(RewardName());
    currentIdleEarning = IdleEarning();
    isFreeTap = false;
    // The video may outlast the panel, so the callback holds a Ref and does nothing once the panel
    // is gone.
    engine::Ref<Floating_Chest_Box_Panel> self(this);
    b->OnConfirmedWatchRewardedVideo(false, [self] {
        if (Floating_Chest_Box_Panel* panel = self.get()) panel->Collected();
    });
}

void Floating_Chest_Box_Panel::Collected() {
    HidePrompt();
    if (isFreeTap) {
        GiveReward(true, glm::vec3(0.0f));
        onSuccess.Invoke();
    } else {
        isRewardPending_ = true;
        ShowCollect();
    }
    // For a video this goes out when the video succeeds, ahead of the collect press. The name
    // comes from rewardType, which GiveReward leaves unchanged.
    onRewarded.Invoke(RewardName());
}

void Floating_Chest_Box_Panel::GiveRewardCallbackContinueButton() {
    if (!isRewardPending_) return;
    GiveReward(false, ButtonPosition(continueCollectButton));
    onSuccess.Invoke();
}

void Floating_Chest_Box_Panel::GiveRewardCallbackXButton() {
    if (!isRewardPending_) return;
    GiveReward(false, ButtonPosition(xCollectButton));
    onSuccess.Invoke();
}

void Floating_Chest_Box_Panel::GiveReward(bool isFree, glm::vec3 pos) {
    // Cleared before paying, so a second press of either collect button returns at its check.
    isRewardPending_ = false;
    box.reset();
    ::PlayerSave* save = Save();
    const ::Database* db = Data();
    if (!save || !db) {
        engine::Debug::Log("Floating_Chest_Box_Panel: no save or design data to pay from");
        return;
    }
    const float r = db->data.floatingChestBoxOrder.GetReward(saveRewardOrder);
    const glm::vec3 from = isFree ? FreeButtonPosition() : pos;
    const BoosterData& boosters = db->data.boosterData;
    switch (rewardType) {
        case softCurrency: {
            // A factor under 1 counts as 1: an amount of 0.5 pays the plain earning, 30 pays
            // thirty times it.
            currentIdleEarning = currentIdleEarning.Multiply(std::max(r, 1.0f));
            save->GiveMeSoftCurrency(currentIdleEarning, true);
            if (!onRewardSendPosition.Empty())
                onRewardSendPosition.Invoke(from, currentIdleEarning, CurrencyType::soft, false, 0);
            break;
        }
        case hardCurrency: {
            const SuperBigFloat gems(r, 0);
            save->GiveMeHardCurrency(gems, true);
            if (!onRewardSendPosition.Empty())
                onRewardSendPosition.Invoke(from, gems, CurrencyType::hard, false, 0);
            break;
        }
        case coinBooster: {
            const BoosterContentData* record = boosters.GetData(kCoinBooster);
            if (!record) engine::Debug::Log("Floating_Chest_Box_Panel: no booster BC02 in the design data");
            // The amount scales the booster's length: 2 with a 60 s record gives 120 s. Without a
            // record the event still goes out, with 0.
            onCoinBoosterGet.Invoke(r * (record ? record->data.Booster_Duration : 0.0f));
            break;
        }
        case speedBooster: {
            const BoosterContentData* record = boosters.GetData(kSpeedBooster);
            if (!record) engine::Debug::Log("Floating_Chest_Box_Panel: no booster BS02 in the design data");
            onBoosterGet.Invoke(r * (record ? record->data.Booster_Duration : 0.0f));
            break;
        }
        default:
            // An unknown kind pays nothing, yet the position still moves on below, so one such
            // entry does not hold up the order.
            engine::Debug::Log("Floating_Chest_Box_Panel: unknown reward kind " + std::to_string(rewardType));
            break;
    }
    save->data.floatingChestBoxInventory.RemoveAll(0);
    save->data.floatingBoxRewardOrder += 1;
    HidePanel();
}

/*
 * Draws one coin booster's view from its design record, its inventory entry and the park's
 * experience, and turns taps on its button into events. RefreshData hides everything, picks a
 * state by the entry's timer first and the booster's source second, then lets CanTap decide
 * whether the button shows. CanTap and IsUnlocked read back the objects and the isIAPShop flag
 * that RefreshData set, so those answers are as fresh as its last run. The view changes no
 * inventory itself: a watched video or a shop tap goes out as an event for its owner to act on.
 */
#include "rewards/CoinBoosterContent.h"

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "rewards/CoinBoosterPanel.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"

namespace {

// uid() returns a reference, so the fallback needs a string that outlives the call.
const std::string kNoUid;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

::PlayerSave* CoinBoosterContent::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

::Database* CoinBoosterContent::m_Database() {
    return database ? database : GameServices::Design();
}

bool CoinBoosterContent::HasReached(const ::PlayerSave* save, const ::Database* db,
                                    EXPUnlocksData::Type unlock) {
    // Without a save, design data or a requirement for this unlock the answer is false, and the
    // booster counts as locked.
    if (!save || !db) return false;
    std::optional<SuperBigFloat> req = db->data.expUnlocksData.GetEXPReq(unlock);
    return req && save->data.experience.currentExp.IsGreaterOrEqual(*req);
}

void CoinBoosterContent::Awake() {
    if (shopButton) buttonSubscription_ = shopButton->onClick.Subscribe([this] { OnShopButtonTap(); });
}

void CoinBoosterContent::OnDestroy() {
    buttonSubscription_.Reset();
}

const std::string& CoinBoosterContent::uid() const {
    return data ? data->uniqueID : kNoUid;
}

CoinBoosterInventory::Data* CoinBoosterContent::m_Data() {
    ::PlayerSave* save = m_PlayerSave();
    if (!save || !data) return nullptr;
    return save->data.coinBoosterInventory.GetData(data->uniqueID);
}

void CoinBoosterContent::RefreshData() {
    if (!data) {
        engine::Debug::Log("CoinBoosterContent: " + gameObject()->name() + " has no booster data");
        return;
    }
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    const CoinBoosterInventory::Data* entry = m_Data();
    const float timer = entry ? entry->currentTimer : 0;
    const bool isCooldown = entry && entry->isCooldown;
    const std::string& id = data->uniqueID;

    // Everything is cleared first because each branch below turns on just what it needs; without
    // this a view going from running to cooling would show both timers.
    isIAPShop = false;
    for (const auto* badge : {&freeObj, &bubbleObj, &chestObj, &shopObj}) Show(*badge, false);
    for (const auto& go : unavailableObjs) Show(go, false);
    for (const auto* go :
         {&timerCooldownObj, &timerActiveObj, &stateActiveObj, &stateUnavailableObj, &stateAvailableObj})
        Show(*go, false);
    if (multiplierText)
        multiplierText->SetText(engine::NumberText::Default(data->data.Booster_Multiplier) +
                                "<size=70%>x</size>");

    auto showUnavailable = [this] {
        for (const auto& go : unavailableObjs) Show(go, true);
    };
    // A booster won from guests or chests looks dim until the player holds one.
    auto rewardBooster = [&](EXPUnlocksData::Type unlock, const engine::Ref<engine::GameObject>& badge) {
        // Reaching the unlock turns on stateAvailableObj even with no entry held; unavailableObjs
        // then adds the dim look but leaves IsUnlocked true, since that method looks at
        // stateUnavailableObj.
        if (HasReached(save, db, unlock)) {
            Show(stateAvailableObj, true);
            Show(badge, true);
            if (!entry) showUnavailable();
        } else {
            showUnavailable();
            Show(stateUnavailableObj, true);
            Show(badge, true);
        }
    };

    // Running and cooling entries come before the source checks, so a bought shop booster with 60
    // seconds left shows its timer and leaves isIAPShop false. kPermanent is a marker, not a
    // length of time, hence its own test.
    if (!isCooldown && (timer == CoinBoosterInventory::kPermanent || timer > 0)) {
        Show(timerActiveObj, true);
        Show(stateActiveObj, true);
    } else if (isCooldown && timer > 0) {
        Show(timerCooldownObj, true);
        showUnavailable();
        Show(stateUnavailableObj, true);
    } else if (id == kFreeBooster) {
        if (HasReached(save, db, EXPUnlocksData::Type::VideoCoinBooster)) {
            Show(stateAvailableObj, true);
        } else {
            showUnavailable();
            Show(stateUnavailableObj, true);
        }
        Show(freeObj, true);
    } else if (id == kEmojiBooster) {
        rewardBooster(EXPUnlocksData::Type::VideoEmoji, bubbleObj);
    } else if (id == kChestBooster) {
        rewardBooster(EXPUnlocksData::Type::FloatingBox, chestObj);
    } else if (db && db->IsBoosterAreInIAPShop(id)) {
        Show(shopObj, true);
        isIAPShop = true;
    }
    if (shopButton) {
        // Has to follow the branches: CanTap looks at isIAPShop and at the timer objects they have
        // just set.
        const bool tappable = CanTap();
        if (shopButton->gameObject()->activeSelf() != tappable) shopButton->gameObject()->SetActive(tappable);
    }
    RefreshTimer();
}

void CoinBoosterContent::RefreshTimer() {
    const CoinBoosterInventory::Data* entry = m_Data();
    const float timer = entry ? entry->currentTimer : 0;
    // TimerText has no case for kPermanent, so that is sorted out here; 3725 seconds become
    // 01:02:05.
    const std::string text =
        timer == CoinBoosterInventory::kPermanent ? "Permanent" : CoinBoosterPanel::TimerText(timer);
    for (const auto& t : timerTexts) {
        if (t) t->SetText(text);
    }
}

bool CoinBoosterContent::IsUnlocked() const {
    if (isIAPShop) return false;
    return !(stateUnavailableObj && stateUnavailableObj->activeSelf());
}

bool CoinBoosterContent::CanTap() {
    if (!data) return false;
    const CoinBoosterInventory::Data* entry = m_Data();
    if (entry && entry->currentTimer == CoinBoosterInventory::kPermanent) return false;
    if (isIAPShop) return true;
    // For the free booster a shown timer blocks the tap both while it runs and while it cools
    // down, so no second video can be asked for until RefreshData has hidden both timers.
    const bool timerShown = (timerActiveObj && timerActiveObj->activeSelf()) ||
                            (timerCooldownObj && timerCooldownObj->activeSelf());
    return data->uniqueID == kFreeBooster && !timerShown &&
           HasReached(m_PlayerSave(), m_Database(), EXPUnlocksData::Type::VideoCoinBooster);
}

void CoinBoosterContent::OnShopButtonTap() {
    if (!data) return;
    const CoinBoosterInventory::Data* entry = m_Data();
    if (entry && entry->currentTimer == CoinBoosterInventory::kPermanent) return;
    if (isIAPShop) {
        onIAPShopBoosterTap.Invoke();
        return;
    }
    if (!CanTap()) return;
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("CoinBoosterContent: no ad manager");
        return;
    }
    // The answer may come after the view is gone (a scene reload during the video).
    engine::Ref<CoinBoosterContent> self(this);
    ads->ShowRewardedVideo([self](bool isSuccess) {
        if (CoinBoosterContent* view = self.get()) view->OnRewardedVideo(isSuccess);
    });
}

void CoinBoosterContent::OnRewardedVideo(bool isSuccess) {
    // A failed video wins nothing; the record is checked again because the answer arrives later
    // than the tap.
    if (!isSuccess || !data) return;
    onGotCoinBooster.Invoke(*data, data->data.Booster_Duration);
}

/*
 * Shows a single offer in a panel, around a copy of its shop view, and sells it. Each way of
 * opening runs Open to copy the offer's row, sets two flags, and calls RefreshData, which asks the
 * shop for the view's template and is answered through OnFoundIAPContentToSpawn during that same
 * call. The flags isForceShow and isNoFireImpression stay set for the whole visit and choose which
 * impression, try and success events are raised. A tap leads to OnShopTap, which starts the
 * payment, and from there to Paid, which raises onBought and hides the panel.
 */
#include "store/IAPInfoPanel.h"

#include <utility>

#include <fmt/format.h>

#include "core/CurrentCulture.h"
#include "core/SuperBigFloat.h"
#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameServices.h"
#include "data/RewardData.h"
#include "data/StructuresData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/Island.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"
#include "store/IAPAdditionalDescription.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"
#include "ui/UpgradeButton.h"

using BundleType = IAPContentRewardData::BundleType;
using PurchaseType = IAPContentRewardData::PurchaseType;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* x = t.get()) x->SetText(text);
}

// Turns the catalogue's null for "not found" into an empty text. RefreshRewards uses it for reward
// names as well as for icons.
std::string Icon(const std::string* icon) {
    return icon ? *icon : std::string();
}

}  // namespace

// Most of these events are static and outlive the panel, so their subscriptions are kept in
// subscriptions_ and must be dropped in OnDestroy; the handlers capture this.
void IAPInfoPanel::Awake() {
    if (btnShop) subscriptions_.push_back(btnShop->onClick.Subscribe([this] { OnShopTap(); }));
    // Until the shop has announced its controller here, RefreshData stops at its controller check
    // and the panel does not open.
    subscriptions_.push_back(
        IAPPanel::onInitialized.Subscribe([this](IAPController* controller) { iapController = controller; }));
    subscriptions_.push_back(
        UpgradeButton::onRepairTap.Subscribe([this](const std::string& uid) { ManualShow(uid); }));
    subscriptions_.push_back(
        Island::onForceShowIAPInfoPanel.Subscribe([this](const std::string& uid) { ForceShow(uid); }));
    subscriptions_.push_back(IAPPanel::onFoundIAPContentToSpawn.Subscribe(
        [this](const engine::Prefab& prefab) { OnFoundIAPContentToSpawn(prefab); }));
    subscriptions_.push_back(
        IAPContent::onIAPInfoTap.Subscribe([this](const std::string& uid) { ManualShowNoImpression(uid); }));
    subscriptions_.push_back(UI_Prewarm::onPrewarmCompleted.Subscribe([this] {
        if (pendingForceShow_.empty()) return;
        // The waiting UID is taken out before ForceShow runs, because ForceShow stores it again if
        // the warm-up flag is still set.
        ForceShow(std::exchange(pendingForceShow_, {}));
    }));
}

void IAPInfoPanel::OnDestroy() {
    subscriptions_.clear();
    contentSubscriptions_.clear();
}

::PlayerSave* IAPInfoPanel::Save() {
    return m_PlayerSave ? m_PlayerSave : GameServices::Save();
}

const ::Database* IAPInfoPanel::Data() {
    return database ? database : GameServices::Design();
}

const ::GameData* IAPInfoPanel::m_GameData() {
    return GameServices::Tuning();
}

bool IAPInfoPanel::IsOpen() const {
    const UI_Panel* panel = uiPanel.get();
    return panel && panel->IsShown();
}

// The row is copied, so the panel works on its own data from here on. An unknown UID leaves an
// empty row and hasIAPContentData false, which RefreshData and OnShopTap test before using it.
bool IAPInfoPanel::Open(const std::string& iap_uid) {
    const ::Database* db = Data();
    const IAPContentData* row = db ? db->data.iapData.GetIAPContentData(iap_uid) : nullptr;
    hasIAPContentData = row != nullptr;
    iapContentData = row ? *row : IAPContentData{};
    // A row can only come from a database, so db is not null where it is used here.
    structuresData =
        row && !row->StructureReward.empty() ? db->GetStructuresData(row->StructureReward) : nullptr;
    return row != nullptr;
}

void IAPInfoPanel::ForceShow(const std::string& iap_uid) {
    // The panels are shown and hidden once behind the loading screen: a forced opening then
    // would be hidden unseen, so it waits for the warm-up to end.
    if (UI_Prewarm::isPrewarming.get()) {
        // There is one place to wait in: a second forced offer during the warm-up replaces the
        // first.
        pendingForceShow_ = iap_uid;
        return;
    }
    Open(iap_uid);
    ::PlayerSave* save = Save();
    if (!save) return;
    auto& forced = save->data.unseenInventory.forceShowIAPInfoData;
    // An offer forces itself on the player once; the save remembers which have done so. Without a
    // save this cannot be known, so nothing is forced.
    if (forced.IsSeen(iap_uid)) return;
    forced.Add(iap_uid);
    // Both flags must be set before RefreshData, because the impression event is raised inside
    // that call.
    isNoFireImpression = false;
    isForceShow = true;
    RefreshData();
}

void IAPInfoPanel::ManualShow(const std::string& iap_uid) {
    Open(iap_uid);
    isNoFireImpression = false;
    isForceShow = false;
    RefreshData();
}

// For an opening from the info button. The flag silences more than the impression: OnShopTap and
// Paid also leave out their try and success events.
void IAPInfoPanel::ManualShowNoImpression(const std::string& iap_uid) {
    Open(iap_uid);
    isNoFireImpression = true;
    isForceShow = false;
    RefreshData();
}

void IAPInfoPanel::RefreshData() {
    // Cleared before the checks, so that a count-down still running for the previous offer ends at
    // its next pass even if this opening fails.
    isNeedCountdown = false;
    if (!hasIAPContentData) {
        engine::Debug::Log("m_IAPContentData is null cannot repair this structures.");
        return;
    }
    if (!iapController) {
        engine::Debug::Log("iapController is null cannot repair this structures.");
        return;
    }
    SetText(txtHeader, iapContentData.Name);
    // The shop answers at once with the template of the offer's kind, which places the copy
    // and shows the panel.
    awaitingView_ = true;
    // The flag lets OnFoundIAPContentToSpawn accept only an answer given during this call;
    // templates announced at other times are ignored.
    onCallToSpawnIAPContent.Invoke(iapContentData.UID);
    awaitingView_ = false;
    RefreshPrice();
    RefreshRewards();

    ::PlayerSave* save = Save();
    // Set after the view is placed and before StartCountdown, whose routine ends at once while
    // this is false. By then the panel has been shown, which StartCountdown needs as well.
    isNeedCountdown =
        save && save->data.iapCountdownInventory.IsCountingDown(iapContentData.UID, iapContentData.ShowTimer);
    StartCountdown();
}

void IAPInfoPanel::OnFoundIAPContentToSpawn(const engine::Prefab& prefab) {
    if (!awaitingView_) return;
    // The old view's handlers go first, so that nothing it raises while being removed can hide the
    // panel or start a purchase.
    contentSubscriptions_.clear();
    if (engine::GameObject* old = objIAPContent.get()) {
        // Hidden and taken out of its parent before being destroyed, so that it no longer takes up
        // space beside the new copy, whenever the object is really deleted.
        old->SetActive(false);
        old->transform().SetParent(nullptr, false);
        engine::Destroy(old);
    }
    objIAPContent = nullptr;
    iapContent = nullptr;
    engine::GameObject* go = prefab.Instantiate(toParentIAPContent.get());
    if (!go) return;
    go->SetName("IAPContent");
    go->transform().SetLocalScale(glm::vec3(0.98f));
    objIAPContent = go;
    auto* view = go->GetComponent<IAPContent>();
    iapContent = view;
    if (view) {
        view->IsFromInfoPanel = true;
        view->Initialize(iapContentData, iapController.get(), Data());
        // Inside the panel the info button would only open the panel again.
        if (view->btnInfo) view->btnInfo->gameObject()->SetActive(false);
        // The view runs its own count-down, and the panel closes with it when it expires.
        contentSubscriptions_.push_back(view->onExpired.Subscribe([this] {
            if (UI_Panel* panel = uiPanel.get()) panel->Hide();
        }));
        // A tap on the copy's buy button takes the same path as the panel's own button.
        contentSubscriptions_.push_back(
            view->onTap.Subscribe([this](const IAPContentData&, glm::vec3) { OnShopTap(); }));
    }
    if (UI_Panel* panel = uiPanel.get()) panel->Show();
    // The copy was made while the panel was hidden: its count-down shows now.
    if (view) view->StartCountdown();
    // Raised after the panel is shown, and only when the shop has supplied a view.
    if (!isNoFireImpression) {
        if (isForceShow) {
            onForceImpression.Invoke(iapContentData.UID);
        } else {
            onUserImpression.Invoke(iapContentData.UID);
        }
    }
}

void IAPInfoPanel::RefreshPrice() {
    const IAPContentData& row = iapContentData;
    const float d = row.DiscountPerc;
    const bool iap = row.PurchaseType == PurchaseType::IAP;
    const std::string former = IAPContent::OriginalPriceText(row, iapController.get());
    if (d > 0) {
        SetText(txtOriginalPrice, former);
        // What the player pays: a gem price less its discount.
        SetText(txtRealPrice, engine::NumberText::Format(IAPContent::GemPrice(row), "f0"));
    } else {
        SetText(txtOriginalPrice, row.PurchaseCost);
        SetText(txtRealPrice, row.PurchaseCost);
    }
    for (const auto& go : objsDiscount) Show(go, d > 0);
    if (iap) {
        IAPController* controller = iapController.get();
        SetText(txtRealPrice, controller ? controller->GetOfferPriceText(row) : row.PurchaseCost);
    }
    Show(objCurrencyIcon, !iap);
    // The rich-text size tag draws the percent sign at 40 percent of the number's size.
    SetText(txtDiscountPercent, engine::NumberText::Default(d) + "<size=40%>%</size>");
}

void IAPInfoPanel::RefreshRewards() {
    const IAPContentData& row = iapContentData;
    const ::Database* db = Data();
    // All lines are switched off first, since next() takes a line as free when it is not shown;
    // lines left over from the last offer would count as used.
    for (const auto& line : iapAdditionalDescriptions) {
        if (IAPAdditionalDescription* l = line.get()) l->TurnOff();
    }
    // Each reward takes the first line still free, from the top.
    auto next = [this]() -> IAPAdditionalDescription* {
        for (const auto& line : iapAdditionalDescriptions) {
            IAPAdditionalDescription* l = line.get();
            if (l && !l->IsShow()) return l;
        }
        return nullptr;
    };
    // The ride comes first and so gets the top line. Without a name in the catalogue its
    // identifier is shown, and without a description one is made from the name.
    if (!row.StructureReward.empty()) {
        if (IAPAdditionalDescription* line = next()) {
            const std::string* name = db ? db->GetStructuresName(row.StructureReward) : nullptr;
            const std::string rideName = name ? *name : row.StructureReward;
            line->Initialize(
                rideName,
                row.StructureDescription.empty() ? "Permanent EXTRA " + rideName : row.StructureDescription,
                false, "", Icon(db ? db->GetStructuresIcon(row.StructureReward) : nullptr));
        }
    }
    // The coins of a daily deal are shown as the total of 30 days: a CoinReward of 100 appears as
    // 3000. Gems and hearts are not multiplied.
    const float days = row.BundleType == BundleType::DailyDeals ? 30.0f : 1.0f;
    struct Reward {
        float amount;
        const std::string* description;
        RewardData::RewardType type;
    };
    const Reward rewards[] = {{row.CoinReward * days, &row.CoinDescription, RewardData::RewardType::Coin},
                              {row.GemReward, &row.GemDescription, RewardData::RewardType::Gem},
                              {row.HeartReward, &row.HeartDescription, RewardData::RewardType::Heart}};
    for (const Reward& r : rewards) {
        if (r.amount <= 0) continue;
        IAPAdditionalDescription* line = next();
        // With no free line left the remaining rewards are left out of the list; this affects the
        // display and not what is granted.
        if (!line) break;
        const std::string total = SuperBigFloat(r.amount).ToString();
        const std::string name = Icon(db ? db->GetRewardName(r.type) : nullptr);
        line->Initialize(name, r.description->empty() ? " + " + total + " " + name : *r.description, true,
                         total, Icon(db ? db->GetRewardIcon(r.type) : nullptr));
    }
    if (!row.BoosterReward.empty()) {
        const BoosterContentData* booster = db ? db->data.boosterData.GetData(row.BoosterReward) : nullptr;
        // A line is taken only for a booster the catalogue knows, so an unknown one leaves no
        // empty line behind.
        IAPAdditionalDescription* line = booster ? next() : nullptr;
        if (line) {
            const float multiplier = booster->data.Booster_Multiplier;
            // Booster records carry no display name: the multiplier names it.
            line->Initialize(engine::NumberText::Format(multiplier, "f0") + "x Coin Booster",
                             row.BoosterDescription, false, "", "");
            // The first argument is a step from 0 to 2 chosen by the multiplier: 2 gives 0, 4 and
            // 6 give 1, and 8 or more gives 2.
            line->ShowCoinBooster(multiplier >= 8 ? 2 : multiplier >= 4 ? 1 : 0, multiplier);
        }
    }
}

void IAPInfoPanel::StartCountdown() {
    // Hidden first, so that every early return below leaves no count-down of an earlier offer on
    // screen.
    Show(objCountdown, false);
    ::PlayerSave* save = Save();
    if (!gameObject()->activeInHierarchy() || !txtCountdownTimer || !save) return;
    const IAPCountdownInventory::Data* entry =
        save->data.iapCountdownInventory.GetCountdown(iapContentData.UID);
    if (!entry) return;
    Show(objCountdown, entry->timer > 0);
    // The panel may be opened again while the old routine waits; stopping it keeps two from
    // writing the same text.
    StopRoutine(kCountdown);
    StartRoutine(kCountdown, CountdownRoutine());
}

engine::Routine IAPInfoPanel::CountdownRoutine() {
    if (!isNeedCountdown || !txtCountdownTimer) co_return;
    // The routine only displays: it reads the timer from the save afresh on each pass and does not
    // count down itself. A timer of 3723 seconds gives "1h 2m 3s".
    while (isNeedCountdown) {
        ::PlayerSave* save = Save();
        const IAPCountdownInventory::Data* entry =
            save ? save->data.iapCountdownInventory.GetCountdown(iapContentData.UID) : nullptr;
        // An entry that has disappeared counts as 0 seconds, which gives an empty text and is
        // treated as expired.
        const std::string text = IAPContent::CountdownText(entry ? entry->timer : 0);
        if (text.empty()) {
            isNeedCountdown = false;
            if (UI_Panel* panel = uiPanel.get()) panel->Hide();
            onExpired.Invoke();
            co_return;
        }
        SetText(txtCountdownTimer, text);
        // Waiting slightly less than a second makes it less likely that a late pass skips a second
        // on screen.
        co_await engine::Seconds{0.99f};
    }
}

glm::vec3 IAPInfoPanel::ShopPosition() const {
    if (const engine::Button* button = btnShop.get()) return UI_Coin_Fly_Effect::ScreenPoint(*button);
    return UI_Coin_Fly_Effect::ScreenPoint(*this);
}

void IAPInfoPanel::OnShopTap() {
    if (!hasIAPContentData) return;
    // A copy, because the handlers called below could open the panel for another offer and
    // overwrite iapContentData.
    const IAPContentData row = iapContentData;
    // The try is reported before the network check, so a purchase that is then blocked counts as a
    // try too.
    if (!isNoFireImpression) {
        if (isForceShow) {
            onForceTry.Invoke(row.UID);
        } else {
            onUserTry.Invoke(row.UID);
        }
    }
    const ::GameData* gameData = m_GameData();
    // With this setting every kind of offer, gems and videos included, counts as paid without any
    // payment.
    if (gameData && gameData->data.isAlwaysSkipIAP) {
        engine::Debug::Log("Always success IAP.");
        Paid("skip");
        return;
    }
    IAPController* controller = iapController.get();
    if (IAPController::IsPurchaseBlocked(row.PurchaseType, controller)) {
        engine::Device::ShowAlert({"Error", "No Internet Connection", "Okay"});
        return;
    }
    // Store and video answer later, when the panel may be gone. The callbacks hold this reference
    // instead of a bare pointer and do nothing if it has become null.
    engine::Ref<IAPInfoPanel> self(this);
    switch (row.PurchaseType) {
        case PurchaseType::IAP:
            // IsPurchaseBlocked lets a null controller through while the device is online, so it
            // has to be caught here.
            if (!controller) {
                engine::Debug::Log("iapController is null.");
                return;
            }
            // Passing the UID makes the controller record the offer, so the purchase can be
            // granted even if this panel no longer exists when it is delivered.
            controller->BuyProductID(
                row.Sku,
                [self] {
                    if (IAPInfoPanel* panel = self.get()) panel->Paid("iap");
                },
                row.UID);
            return;
        case PurchaseType::WatchVideo: {
            AdManager* ads = AdManager::Instance.get();
            if (!ads) {
                engine::Debug::Log("AdManager is null.");
                return;
            }
            ads->ShowRewardedVideo([self](bool success) {
                IAPInfoPanel* panel = self.get();
                if (success && panel) panel->Paid("video");
            });
            return;
        }
        case PurchaseType::Gem: {
            ::PlayerSave* save = Save();
            // Short of gems: the panel stays as it is.
            if (save && save->data.hardCurrency.Spend(SuperBigFloat(IAPContent::GemPrice(row)))) Paid("gem");
            return;
        }
    }
}

void IAPInfoPanel::Paid(const char* how) {
    const IAPContentData row = iapContentData;
    // Made a string so that the comparisons below compare text; with the bare pointers they would
    // compare addresses.
    const std::string kind = how;
    // Success events follow only real-money and skipped payments. Gem and video purchases raise
    // onBought alone.
    if (!isNoFireImpression && (kind == "iap" || kind == "skip")) {
        if (isForceShow) {
            onForceSuccess.Invoke(row.UID);
        } else {
            onUserSuccess.Invoke(row.UID);
        }
    }
    // Raised before the panel hides, so that ShopPosition is measured while the button is still in
    // place.
    onBought.Invoke(row, ShopPosition());
    if (UI_Panel* panel = uiPanel.get()) panel->Hide();
    if (kind == "iap") engine::Debug::Log("OnBuyTap >> IAP Paid Success: " + row.Name);
    if (kind == "gem") engine::Debug::Log("OnBuyTap >> Hard Currency Paid Success: " + row.Name);
    if (kind == "video") engine::Debug::Log("OnBuyTap >> Rewarded Video Watched Success: " + row.Name);
}

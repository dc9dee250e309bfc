#include "store/IAPPanel.h"

#include <algorithm>
#include <utility>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/IAPContentData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/GameDataController.h"
#include "park/World.h"
#include "progression/ExperiencePanel.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "ui/UI_Panel.h"

using BundleType = IAPContentRewardData::BundleType;
using PurchaseType = IAPContentRewardData::PurchaseType;
using StoreType = IAPContentRewardData::StoreType;

void IAPPanel::Awake() {
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) {
        world = w;
        Initialize();
    }));
    // Offers that wait for a park level join the list when it is reached.
    subscriptions_.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe([this](bool) {
        if (world) Initialize();
    }));
    subscriptions_.push_back(
        CoinBoosterPanel::onIAPShopBoosterTap.Subscribe([this] { OnIAPShopBoosterTap(); }));
    if (UI_Panel* panel = uiPanel.get())
        subscriptions_.push_back(panel->OnTurnOn.Subscribe([this] { RefreshLayout(); }));
    if (IAPController* controller = iapController.get()) controller->iapPanel = this;
}

void IAPPanel::OnDestroy() {
    subscriptions_.clear();
    contentSubscriptions_.clear();
}

::PlayerSave* IAPPanel::Save() {
    if (!m_PlayerSave) {
        if (GameDataController* gdc = GameDataController::Instance.get()) m_PlayerSave = gdc->playerSave;
    }
    return m_PlayerSave;
}

const ::Database* IAPPanel::Data() {
    if (!database) {
        if (GameDataController* gdc = GameDataController::Instance.get()) database = gdc->database;
    }
    return database;
}

bool IAPPanel::IsShown(const IAPContentData& row) {
    ::PlayerSave* save = Save();
    if (!save || !row.Use) return false;
    if (save->data.iapBundleBoughtInventory.IsBoughtBundle(row.UID)) return false;
    if (row.ParkLvReq > 0 && save->data.experience.lv < row.ParkLvReq) return false;
    const IAPCountdownInventory::Data* countdown = save->data.iapCountdownInventory.GetCountdown(row.UID);
    return !countdown || !countdown->isExpired;
}

void IAPPanel::DestroyContents() {
    contentSubscriptions_.clear();
    for (const auto& ref : iapContents) {
        if (IAPContent* view = ref.get()) {
            // Gone from the list at once: a new row of the same name is the one found.
            engine::GameObject* go = view->gameObject();
            go->SetActive(false);
            go->transform().SetParent(nullptr, false);
            engine::Destroy(go);
        }
    }
    iapContents.clear();
}

void IAPPanel::Initialize() {
    DestroyContents();
    const ::Database* db = Data();
    if (!db || !Save()) {
        engine::Debug::Log("IAPPanel: no design data or save");
        return;
    }
    if (!content || !contentParent) {
        engine::Debug::Log("IAPPanel: no row template");
        return;
    }
    for (const IAPContentData& row : db->data.iapData.iapContents) {
        if (!IsShown(row)) continue;
        engine::GameObject* go = content.Instantiate(contentParent.get());
        if (!go) continue;
        go->SetName(row.UID);
        auto* view = go->GetComponent<IAPContent>();
        if (!view) {
            engine::Debug::Log("IAPPanel: the row template has no IAPContent");
            engine::Destroy(go);
            continue;
        }
        view->Initialize(row, iapController.get(), db);
        contentSubscriptions_.push_back(
            view->onTap.Subscribe([this](const IAPContentData& r, glm::vec3) { OnContentTap(r); }));
        contentSubscriptions_.push_back(view->onBought.Subscribe(
            [this](const IAPContentData& r, glm::vec3 position) { OnContentBought(r, position); }));
        iapContents.emplace_back(view);
    }
    RefreshLayout();
    onInitialized.Invoke(iapController.get());
}

void IAPPanel::RefreshLayout() {
    for (const auto& ref : iapContents) {
        if (IAPContent* view = ref.get()) view->RefreshPrice();
    }
    SnapToTarget();
    isStillOnPanel = false;
}

void IAPPanel::OnIAPShopBoosterTap() {
    targetToSnap = nullptr;
    for (const auto& ref : iapContents) {
        IAPContent* view = ref.get();
        if (view && view->m_IAPContentData.StoreType == StoreType::Booster) {
            targetToSnap = view;
            break;
        }
    }
    if (UI_Panel* panel = uiPanel.get()) {
        if (panel->IsShown()) {
            SnapToTarget();
        } else {
            panel->Show();  // its layout snaps
        }
    }
}

void IAPPanel::SnapToTarget() {
    IAPContent* target = targetToSnap.get();
    targetToSnap = nullptr;
    engine::ScrollRect* scroll = scrollRect.get();
    if (!target || !scroll) return;
    // The rows stand in a column: the target's middle goes to the middle of the view.
    float spacing = 0, total = 0, middle = 0;
    if (auto* layout =
            contentParent ? contentParent->gameObject()->GetComponent<engine::LayoutGroup>() : nullptr)
        spacing = layout->spacing;
    for (const auto& ref : iapContents) {
        IAPContent* view = ref.get();
        if (!view) continue;
        auto* rect = view->gameObject()->GetComponent<engine::RectTransform>();
        const float height = rect ? rect->sizeDelta.y : 0;
        if (total > 0) total += spacing;
        if (view == target) middle = total + height * 0.5f;
        total += height;
    }
    auto* viewport = scroll->gameObject()->GetComponent<engine::RectTransform>();
    const float overflow = total - (viewport ? viewport->sizeDelta.y : 0);
    if (overflow <= 0) return;
    const float top = std::clamp(middle - (viewport ? viewport->sizeDelta.y : 0) * 0.5f, 0.0f, overflow);
    scroll->verticalNormalizedPosition = 1.0f - top / overflow;
}

IAPContent* IAPPanel::FindContent(const std::string& uid) const {
    for (const auto& ref : iapContents) {
        IAPContent* view = ref.get();
        if (view && view->m_IAPContentData.UID == uid) return view;
    }
    return nullptr;
}

void IAPPanel::OnContentTap(const IAPContentData& row) {
    if (row.BundleType == BundleType::SpecialOffers) {
        onStarterPackUserTry.Invoke(row.UID);
    } else if (row.PurchaseType == PurchaseType::IAP) {
        onUserTry.Invoke(row.UID);
    }
}

void IAPPanel::OnContentBought(const IAPContentData& row, glm::vec3 position) {
    isSendEvent = true;
    // A store delivery holds this save and writes it once, with the record of its transaction.
    if (OnIAPBoughtCallback(row, position)) {
        if (::PlayerSave* save = Save()) save->Save();
    }
}

bool IAPPanel::GrantPurchase(const IAPContentData& row) {
    isSendEvent = true;
    // No row waits for it: the rewards fly from the middle of the panel.
    return OnIAPBoughtCallback(row, UI_Coin_Fly_Effect::ScreenPoint(*this));
}

bool IAPPanel::OnIAPBoughtCallback(const IAPContentData& row, glm::vec3 position) {
    ::PlayerSave* save = Save();
    const ::Database* db = Data();
    if (!save || !db) {
        engine::Debug::Log("IAPPanel: no save or design data; " + row.UID + " not granted");
        return false;
    }
    // A copy: a rebuild below destroys the row the reference may point into.
    const IAPContentData offer = row;

    bool isGemTrade = false;
    if (isSendEvent && offer.PurchaseType == PurchaseType::Gem) {
        if (offer.StoreType == StoreType::Booster) {
            onCoinBoosterBought.Invoke(offer.UID);
            isGemTrade = true;
        } else if (offer.StoreType == StoreType::Coin) {
            onCoinBought.Invoke(offer.UID);
            isGemTrade = true;
        }
    }

    if (const BoosterContentData* booster = db->data.boosterData.GetData(offer.BoosterReward)) {
        if (isSendEvent) onBoosterMultiplerBought.Invoke(offer.BoosterReward);
        onRewardSendPosition.Invoke(position, SuperBigFloat(booster->data.Booster_Multiplier),
                                    CurrencyType::iapCoinBooster, false, 0);
    }
    if (offer.GemReward > 0) {
        const SuperBigFloat gems(offer.GemReward);
        save->GiveMeHardCurrency(gems, true);
        onRewardSendPosition.Invoke(position, gems, CurrencyType::hard, false, 0);
    }
    if (offer.CoinReward > 0) {
        const SuperBigFloat coins(offer.CoinReward, 0);
        save->GiveMeSoftCurrency(coins, true);
        onRewardSendPosition.Invoke(position, coins, CurrencyType::soft, false, 0);
    }
    if (offer.HeartReward > 0) {
        const SuperBigFloat hearts(offer.HeartReward);
        save->GiveMeHeartCurrency(hearts, true);
        onRewardSendPosition.Invoke(position, hearts, CurrencyType::heart, false, 0);
    }
    if (!offer.StructureReward.empty()) save->AddAttaction(offer.StructureReward, 1);
    if (offer.BundleType == BundleType::DailyDeals) save->AddIAPDailyRewards(offer.UID, 30);

    bool isBoughtSelf = false;
    if (offer.StoreType == StoreType::BundlePack || offer.UID == "SP0300") {
        save->data.iapBundleBoughtInventory.AddBoughtBundle(offer.UID);
        isBoughtSelf = true;
    }
    if (!offer.StructureReward.empty()) {
        // Whatever else gives the same ride is bought with it.
        for (const auto& ref : iapContents) {
            const IAPContent* view = ref.get();
            if (view && view->m_IAPContentData.StructureReward == offer.StructureReward)
                save->data.iapBundleBoughtInventory.AddBoughtBundle(view->m_IAPContentData.UID);
        }
    }

    if (isSendEvent && !isGemTrade) {
        if (offer.BundleType == BundleType::SpecialOffers) {
            onStarterPackUserSuccess.Invoke(offer.UID);
        } else {
            onUserSuccess.Invoke(offer.UID);
        }
        onIAPBoughtSuccessForAnalytic.Invoke(offer);
    }
    onIAPBoughtSuccess.Invoke(offer);

    if (isBoughtSelf) {
        isStillOnPanel = true;
        Initialize();
    }
    return true;
}

#include "store/IAPContent.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "core/SuperBigFloat.h"
#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/GameDataController.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"
#include "store/IAPController.h"

using PurchaseType = IAPContentRewardData::PurchaseType;

namespace {

float Cost(const IAPContentData& row) {
    float cost = 0;
    engine::NumberText::TryParseFloat(row.PurchaseCost, cost, engine::Culture::Invariant());
    return cost;
}

// Whole numbers up to 1000, the short form above.
std::string Amount(float amount) {
    if (amount <= 1000.0f) return engine::NumberText::Format(amount, "f0");
    return SuperBigFloat(amount).ToString();
}

// "7d", "12h", "30m", "45s": the largest whole unit.
std::string DurationText(float seconds) {
    const double s = seconds;
    if (s >= 86400) return fmt::format("{}d", static_cast<long>(s / 86400));
    if (s >= 3600) return fmt::format("{}h", static_cast<long>(s / 3600));
    if (s >= 60) return fmt::format("{}m", static_cast<long>(s / 60));
    return fmt::format("{}s", static_cast<long>(s));
}

void NoInternet() {
    engine::Device::ShowAlert({"Error", "No Internet Connection", "Okay"});
}

}  // namespace

void IAPContent::Awake() {
    if (buy) buyClick_ = buy->onClick.Subscribe([this] { OnBuyTap(); });
}

void IAPContent::OnDestroy() {
    buyClick_.Reset();
}

float IAPContent::GemPrice(const IAPContentData& row) {
    const float cost = Cost(row);
    return cost + cost * (row.DiscountPerc / -100.0f);
}

std::string IAPContent::GivesText(const IAPContentData& row, const ::Database* database) {
    std::vector<std::string> parts;
    // A daily delivery pays its contents now and on each of the next days.
    const bool daily = row.BundleType == IAPContentRewardData::BundleType::DailyDeals;
    if (!row.BoosterReward.empty()) {
        const BoosterContentData* booster =
            database ? database->data.boosterData.GetData(row.BoosterReward) : nullptr;
        if (booster) {
            const float duration = booster->GetDuration();
            const std::string multiplier = engine::NumberText::Format(booster->data.Booster_Multiplier, "f0");
            parts.push_back(duration > 0 ? fmt::format("x{} coins for {}", multiplier, DurationText(duration))
                                         : fmt::format("x{} coins forever", multiplier));
        }
    }
    if (!row.StructureReward.empty()) {
        const std::string* name = database ? database->GetStructuresName(row.StructureReward) : nullptr;
        parts.push_back("Unlocks " + (name && !name->empty() ? *name : row.StructureReward));
    }
    if (row.GemReward > 0) parts.push_back(Amount(row.GemReward) + " gems");
    if (row.CoinReward > 0) parts.push_back(Amount(row.CoinReward) + " coins");
    if (row.HeartReward > 0)
        parts.push_back(Amount(row.HeartReward) + (row.HeartReward == 1 ? " heart" : " hearts"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    if (daily && !text.empty()) text += ", every day for 30 days";
    return text;
}

void IAPContent::Initialize(const IAPContentData& row, IAPController* controller,
                            const ::Database* database) {
    m_IAPContentData = row;
    iapController = controller;
    if (txtName) txtName->SetText(row.Name);
    if (txtDesc) txtDesc->SetText(GivesText(row, database));
    if (imgIcon && database) {
        if (const std::string* icon = database->GetIAPRewardIcon(row.UID)) imgIcon->sprite = *icon;
    }
    RefreshPrice();
}

void IAPContent::RefreshPrice() {
    const IAPContentData& row = m_IAPContentData;
    std::string price;
    const bool gems = row.PurchaseType == PurchaseType::Gem;
    if (row.PurchaseType == PurchaseType::IAP) {
        IAPController* controller = iapController.get();
        price = controller ? controller->GetOfferPriceText(row) : row.PurchaseCost;
    } else if (gems) {
        // What the player is charged.
        price = engine::NumberText::Format(GemPrice(row), "f0");
    }
    if (Cost(row) <= 0) price = "FREE";
    if (row.PurchaseType == PurchaseType::WatchVideo) price = "Watch Ads";
    if (txtNewPrice) txtNewPrice->SetText(price);
    if (objCurrencyIcon) objCurrencyIcon->SetActive(gems && Cost(row) > 0);
}

// A screen point: the reward flights start there.
glm::vec3 IAPContent::BuyPosition() const {
    if (const engine::Button* button = buy.get()) return UI_Coin_Fly_Effect::ScreenPoint(*button);
    return UI_Coin_Fly_Effect::ScreenPoint(*this);
}

void IAPContent::OnBuyTap() {
    const IAPContentData row = m_IAPContentData;
    onTap.Invoke(row, BuyPosition());
    if (IsFromInfoPanel) return;

    GameDataController* gdc = GameDataController::Instance.get();
    const ::GameData* gameData = gdc ? gdc->gameData : nullptr;
    if (gameData && gameData->data.isAlwaysSkipIAP) {
        engine::Debug::Log("Always success IAP.");
        Paid();
        return;
    }

    const bool offline = engine::Device::internetReachability() == engine::NetworkReachability::NotReachable;
    IAPController* controller = iapController.get();
    const bool storeDown = controller && !controller->IsInitialized();
    if ((offline &&
         (row.PurchaseType == PurchaseType::IAP || row.PurchaseType == PurchaseType::WatchVideo)) ||
        (storeDown && row.PurchaseType == PurchaseType::IAP)) {
        NoInternet();
        return;
    }

    engine::Ref<IAPContent> self(this);
    switch (row.PurchaseType) {
        case PurchaseType::IAP:
            if (!controller) {
                engine::Debug::Log("iapController is null.");
                return;
            }
            controller->BuyProductID(
                row.Sku,
                [self] {
                    if (IAPContent* view = self.get()) view->Paid();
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
                IAPContent* view = self.get();
                if (success && view) view->Paid();
            });
            return;
        }
        case PurchaseType::Gem: {
            ::PlayerSave* save = gdc ? gdc->playerSave : nullptr;
            if (save && save->data.hardCurrency.Spend(SuperBigFloat(GemPrice(row)))) {
                Paid();
                engine::Debug::Log("OnBuyTap >> Hard Currency Paid Success: " + row.Name);
                return;
            }
            // The not-enough-gems panel answers this.
            engine::Debug::Log("OnBuyTap >> Not enough gems: " + row.Name);
            onCannotBuy.Invoke("", "");
            return;
        }
    }
}

void IAPContent::Paid() {
    onBought.Invoke(m_IAPContentData, BuyPosition());
}

/*
 * Fills a shop offer's view from one design row and runs the purchase when its button is tapped.
 * Initialize copies the row, writes texts, icons, rewards and price, then starts the countdown,
 * which hides the view and raises onExpired once it runs out. OnBuyTap picks the store, a rewarded
 * video or the gem wallet by PurchaseType, and success on each path ends in Paid. Paid only raises
 * onBought, so handing out the goods is left to its listeners.
 */
#include "store/IAPContent.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "core/CurrentCulture.h"
#include "core/SuperBigFloat.h"
#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/RewardData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "progression/LevelUpRewardSlot.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"
#include "store/IAPAdditionalDescription.h"
#include "store/IAPController.h"

using PurchaseType = IAPContentRewardData::PurchaseType;

namespace {

// The cost is text in the design row; the invariant culture makes "4.99" read the same on a device
// whose language writes a decimal comma.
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
    // The division is cut, not rounded, and smaller units are dropped: 90000 seconds print as 1d
    // and 5400 as 1h.
    if (s >= 86400) return fmt::format("{}d", static_cast<long>(s / 86400));
    if (s >= 3600) return fmt::format("{}h", static_cast<long>(s / 3600));
    if (s >= 60) return fmt::format("{}m", static_cast<long>(s / 60));
    return fmt::format("{}s", static_cast<long>(s));
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* x = t.get()) x->SetText(text);
}

// "#RRGGBB" or "#RRGGBBAA".
engine::Color Hex(const char* hex) {
    // Reads the i-th pair of digits after the '#': for "#418BEC", byte(0) takes "41", which is 65,
    // and returns 65 / 255, about 0.25.
    auto byte = [&](int i) {
        return static_cast<float>(
                   std::stoi(std::string(hex + 1 + static_cast<std::ptrdiff_t>(i) * 2, 2), nullptr, 16)) /
               255.0f;
    };
    // Nine characters are the '#' and four pairs, so "#09FF0064" gets an alpha of 100 / 255, about
    // 0.39; the shorter form is opaque.
    const bool alpha = std::char_traits<char>::length(hex) == 9;
    return engine::Color{byte(0), byte(1), byte(2), alpha ? byte(3) : 1.0f};
}

void NoInternet() {
    engine::Device::ShowAlert({"Error", "No Internet Connection", "Okay"});
}

}  // namespace

void IAPContent::Awake() {
    if (buy) buyClick_ = buy->onClick.Subscribe([this] { OnBuyTap(); });
    // The UID is read at the tap, so a view initialised again with another row reports the new
    // one.
    if (btnInfo)
        infoClick_ = btnInfo->onClick.Subscribe([this] { onIAPInfoTap.Invoke(m_IAPContentData.UID); });
}

// Both click handlers capture this view's pointer and must be released before it goes away.
void IAPContent::OnDestroy() {
    buyClick_.Reset();
    infoClick_.Reset();
}

// Starts at the largest unit that is not zero: 3725 gives "1h 2m 5s", 125 gives "2m 5s". Negative
// input counts as zero and fractions are cut, so 0.5 gives an empty text, which RefreshTimer takes
// as the end of the countdown.
std::string IAPContent::CountdownText(float seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    const long h = total / 3600 % 24, m = total / 60 % 60, sec = total % 60;
    if (h > 0) return fmt::format("{}h {}m {}s", h, m, sec);
    if (m > 0) return fmt::format("{}m {}s", m, sec);
    if (sec > 0) return fmt::format("{}s", sec);
    return {};
}

// An empty result means no discount, and RefreshPrice hides the discount parts on it. For a store
// purchase the price comes from the controller once that is initialised, otherwise from the
// catalogue cached in the save.
std::string IAPContent::OriginalPriceText(const IAPContentData& row, IAPController* controller) {
    const float d = row.DiscountPerc;
    if (d <= 0) return {};
    const float cost = Cost(row);
    if (row.PurchaseType != PurchaseType::IAP) {
        // Gems are charged the reduced price, so the former price is the design price.
        return engine::NumberText::Format(cost, "f0");
    }
    double price = 0;
    if (controller && controller->IsInitialized()) {
        price = controller->GetIAPLocalizedPrice(row.Sku);
    } else if (::PlayerSave* save = GameServices::Save()) {
        if (const auto* cached = save->data.iapOfflineCatalogInventory.GetSku(row.Sku))
            price = cached->localizedPrice;
    }
    double former = price * (1.0 + d / 100.0);
    // Without a positive store price the design cost takes its place: a cost of 5 with
    // DiscountPerc 20 gives 6.
    if (former <= 0) former = cost * (1.0 + d / 100.0);
    return CurrentCulture::ConvertToLocalizedPrice(former);
}

// The negative divisor turns the sum into a reduction: a cost of 200 with DiscountPerc 25 gives
// 200 + 200 * -0.25 = 150. RefreshPrice shows this value and OnBuyTap spends it, so both have to
// keep using this method.
float IAPContent::GemPrice(const IAPContentData& row) {
    const float cost = Cost(row);
    return cost + cost * (row.DiscountPerc / -100.0f);
}

// Collects one phrase per reward in a fixed order and joins them with commas: 50 gems and 3 hearts
// give "50 gems, 3 hearts". A booster the database does not know is left out, while a structure
// without a name appears under its id.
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
            // A duration of zero or less stands for a booster without end. A multiplier of 2 for
            // 43200 seconds reads "x2 coins for 12h".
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
    // The amounts in this text stay those of one day, unlike the bonus lines in Initialize, which
    // show the total.
    if (daily && !text.empty()) text += ", every day for 30 days";
    return text;
}

void IAPContent::Initialize(const IAPContentData& row, IAPController* controller,
                            const ::Database* database) {
    // Stored before anything else because RefreshPrice and StartCountdown, called further down,
    // read the members and not the parameters.
    m_IAPContentData = row;
    iapController = controller;
    if (!database) database = GameServices::Design();
    SetText(txtName, row.Name);
    SetText(txtDesc, row.Description);
    Show(objDescription, !row.Description.empty());
    SetText(txtGives, GivesText(row, database));

    const BoosterContentData* booster = database && !row.BoosterReward.empty()
                                            ? database->data.boosterData.GetData(row.BoosterReward)
                                            : nullptr;
    const float multiplier = row.StoreType == IAPContentRewardData::StoreType::Booster && booster
                                 ? booster->data.Booster_Multiplier
                                 : 0;
    SetText(txtBoosterMultiplier, engine::NumberText::Default(multiplier) + "<size=70%>x</size>");
    struct Outline {
        const char* uid;
        const char* colour;
    };
    static const Outline kOutlines[] = {
        {"BC03", "#09FF0064"}, {"BC04", "#418BEC"}, {"BC05", "#F3668A"}, {"BC06", "#F366E4"}};
    // The position in the table also picks the font, so fonts must follow the same order: BC04 is
    // entry 1 and takes fonts[1]. A booster outside the table changes neither colour nor font.
    for (size_t i = 0; i < std::size(kOutlines); ++i) {
        if (row.BoosterReward != kOutlines[i].uid) continue;
        if (imgOutlineColor) imgOutlineColor->color = Hex(kOutlines[i].colour);
        if (txtBoosterMultiplier && i < fonts.size()) txtBoosterMultiplier->font = fonts[i];
    }
    if (!row.BoosterReward.empty()) {
        SetText(txtBoosterMultiplier, engine::NumberText::Format(multiplier, "f0") + "<size=70%>x</size>");
        const float duration = booster ? booster->GetDuration() : 0;
        // The "00%" added below turns a whole multiplier into a percentage: 3 becomes "300%
        // coins".
        const std::string m = engine::NumberText::Format(multiplier, "f0");
        SetText(txtBoosterDescription,
                duration > 0 ? m + "00% coins for " + DurationText(duration) : m + "00% coins forever");
    }
    if (imgIcon && database) {
        if (const std::string* icon = database->GetIAPRewardIcon(row.UID)) imgIcon->sprite = *icon;
    }

    // The view can be filled again with another row, so the marks are cleared before one is
    // chosen. A rarity outside 1 to 5 leaves them all hidden.
    Show(objCommon, false);
    Show(objRare, false);
    Show(objEpic, false);
    if (row.Rarity == 1 || row.Rarity == 2) Show(objCommon, true);
    if (row.Rarity == 3 || row.Rarity == 4) Show(objRare, true);
    if (row.Rarity == 5) Show(objEpic, true);

    // Each comparison adds 0 or 1, so this counts the kinds of reward, not their amounts: 500
    // coins and 20 gems make 2 and select the layout with rewards.
    const int rewards = (row.CoinReward > 0) + (row.GemReward > 0) + (row.HeartReward > 0) +
                        (row.ChestReward > 0) + !row.StructureReward.empty();
    Show(objDescriptionWithRewards, rewards > 1);
    Show(objDescriptionWithoutRewards, rewards <= 1);

    // A daily delivery shows the total of its thirty days.
    const float days = row.BundleType == IAPContentRewardData::BundleType::DailyDeals ? 30.0f : 1.0f;
    for (const auto& line : objsAdditionalBonus) {
        if (line) line->gameObject()->SetActive(false);
    }
    // The position here is also the position in objsAdditionalBonus and objsRewardBonus: coins
    // first, gems second, hearts third. A missing reward leaves its place hidden; the others do
    // not move up.
    const std::pair<float, RewardData::RewardType> bonus[] = {
        {row.CoinReward, RewardData::RewardType::Coin},
        {row.GemReward, RewardData::RewardType::Gem},
        {row.HeartReward, RewardData::RewardType::Heart}};
    for (size_t i = 0; i < 3 && i < objsAdditionalBonus.size(); ++i) {
        IAPAdditionalDescription* line = objsAdditionalBonus[i].get();
        if (!line || bonus[i].first <= 0) continue;
        const std::string* icon = database ? database->GetRewardIcon(bonus[i].second) : nullptr;
        // A daily delivery of 100 gems shows 100 * 30 = 3000 in short form.
        line->Initialize(SuperBigFloat(bonus[i].first * days).ToString(), icon ? *icon : "");
    }
    const std::string* shorts[] = {&row.DescriptionShort1, &row.DescriptionShort2, &row.DescriptionShort3};
    // Both groups receive the same three short texts. Lines are hidden first and Initialize shows
    // a line again only for a text that is not empty, so a fourth line stays hidden.
    for (auto* lines : {&objsAdditional, &objsAdditionalGroup2}) {
        for (size_t i = 0; i < lines->size(); ++i) {
            IAPAdditionalDescription* line = (*lines)[i].get();
            if (!line) continue;
            line->gameObject()->SetActive(false);
            if (i < 3) line->Initialize(*shorts[i]);
        }
    }
    // Reward slots: the ride alone when the offer unlocks one, else what it pays.
    for (const auto& slot : objsRewardBonus) {
        if (slot) slot->TurnOff();
    }
    if (!row.StructureReward.empty()) {
        LevelUpRewardSlot* slot = objsRewardBonus.empty() ? nullptr : objsRewardBonus[0].get();
        if (slot && database) {
            const std::string* icon = database->GetStructuresIcon(row.StructureReward);
            const std::string* name = database->GetStructuresName(row.StructureReward);
            slot->SetData(icon ? *icon : "", false, "", name ? *name : row.StructureReward);
        }
    } else {
        for (size_t i = 0; i < 3 && i < objsRewardBonus.size(); ++i) {
            LevelUpRewardSlot* slot = objsRewardBonus[i].get();
            if (!slot || bonus[i].first <= 0) continue;
            const std::string* icon = database ? database->GetRewardIcon(bonus[i].second) : nullptr;
            const std::string* name = database ? database->GetRewardName(bonus[i].second) : nullptr;
            slot->SetData(icon ? *icon : "", true, SuperBigFloat(bonus[i].first * days).ToString(),
                          name ? *name : "");
        }
    }
    Show(objHot, row.IsHot);
    RefreshPrice();

    ::PlayerSave* save = GameServices::Save();
    // Has to be decided before StartCountdown, since RefreshTimer returns at once while this flag
    // is false.
    isNeedCountdown = save && save->data.iapCountdownInventory.IsCountingDown(row.UID, row.ShowTimer);
    StartCountdown();
}

// A view that is not active in the scene leaves here with its countdown hidden, so this must be
// called again once the view is visible.
void IAPContent::StartCountdown() {
    Show(countdownObj, false);
    ::PlayerSave* save = GameServices::Save();
    if (!gameObject()->activeInHierarchy() || !txtCountdownTimer || !save) return;
    const IAPCountdownInventory::Data* entry =
        save->data.iapCountdownInventory.GetCountdown(m_IAPContentData.UID);
    if (!entry) return;
    Show(countdownObj, entry->timer > 0);
    RefreshTimer();
}

// Does no counting itself: the remaining time is read from the save on each call, and a missing
// entry counts as zero.
void IAPContent::RefreshTimer() {
    if (!isNeedCountdown) return;
    ::PlayerSave* save = GameServices::Save();
    const IAPCountdownInventory::Data* entry =
        save ? save->data.iapCountdownInventory.GetCountdown(m_IAPContentData.UID) : nullptr;
    const std::string text = CountdownText(entry ? entry->timer : 0);
    if (text.empty()) {
        // Cleared before the event is raised, so a listener that refreshes this view again does
        // not make it expire a second time.
        isNeedCountdown = false;
        gameObject()->SetActive(false);
        onExpired.Invoke();
        return;
    }
    SetText(txtCountdownTimer, text);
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
    const std::string former = OriginalPriceText(row, iapController.get());
    // Without a discount the plain cost is still written, but the object around it is hidden
    // below.
    SetText(txtOriginalPrice, former.empty() ? row.PurchaseCost : former);
    Show(discountObj, !former.empty());
    Show(originalPriceObj, !former.empty());
    Show(objDiscountSpacing, !former.empty());
    SetText(txtDiscountPercent, engine::NumberText::Default(row.DiscountPerc) + "<size=40%>%</size>");
    // The order of these two overrides matters: a video offer that costs 0 first becomes "FREE"
    // and then "Watch Ads".
    if (Cost(row) <= 0) price = "FREE";
    if (row.PurchaseType == PurchaseType::WatchVideo) price = "Watch Ads";
    if (txtNewPrice) txtNewPrice->SetText(price);
    // A gem offer reduced to a cost of zero reads "FREE" and so carries no currency icon.
    if (objCurrencyIcon) objCurrencyIcon->SetActive(gems && Cost(row) > 0);
}

// A screen point: the reward flights start there.
glm::vec3 IAPContent::BuyPosition() const {
    if (const engine::Button* button = buy.get()) return UI_Coin_Fly_Effect::ScreenPoint(*button);
    return UI_Coin_Fly_Effect::ScreenPoint(*this);
}

void IAPContent::OnBuyTap() {
    // A copy, so the purchase goes on with the tapped row even if an onTap listener fills this
    // view with another.
    const IAPContentData row = m_IAPContentData;
    onTap.Invoke(row, BuyPosition());
    // Inside the info panel a tap is only reported through onTap; no purchase starts from here.
    if (IsFromInfoPanel) return;

    GameDataController* gdc = GameServices::Owner();
    const ::GameData* gameData = gdc ? gdc->gameData : nullptr;
    // Comes before the connection check, so with this flag set a purchase succeeds offline and
    // without charge.
    if (gameData && gameData->data.isAlwaysSkipIAP) {
        engine::Debug::Log("Always success IAP.");
        Paid();
        return;
    }

    IAPController* controller = iapController.get();
    if (IAPController::IsPurchaseBlocked(row.PurchaseType, controller)) {
        NoInternet();
        return;
    }

    // The store and the video may answer after this view is gone; the callbacks ask the Ref for
    // the view and do nothing when it yields null.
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
                // A false answer ends the attempt without onBought; AdManager also gives false for
                // a video answered too early or while offline.
                if (success && view) view->Paid();
            });
            return;
        }
        case PurchaseType::Gem: {
            ::PlayerSave* save = gdc ? gdc->playerSave : nullptr;
            // Spend is both the test and the deduction, so the gems are gone before onBought is
            // raised. Without a save the purchase counts as not affordable.
            if (save && save->data.hardCurrency.Spend(SuperBigFloat(GemPrice(row)))) {
                Paid();
                engine::Debug::Log("OnBuyTap >> Hard Currency Paid Success: " + row.Name);
                return;
            }
            // The not-enough-gems panel answers this.
            engine::Debug::Log("OnBuyTap >> Not enough gems: " + row.Name);
            // Empty texts make CannotBuyPanel keep the title and description it already has.
            onCannotBuy.Invoke("", "");
            return;
        }
    }
}

// Reports the row the view holds at this moment, with the screen position from which the reward
// flights start.
void IAPContent::Paid() {
    onBought.Invoke(m_IAPContentData, BuyPosition());
}

/*
 * Builds the shop list from the design data and the save, and grants what is bought in it.
 * Initialize throws the old views away, makes new ones in their groups and ends in RefreshLayout,
 * which sizes the groups and, with the shop open, scrolls and starts the timers. Purchases from a
 * view, the offer panel or GrantPurchase meet in OnIAPBoughtCallback, which pays the rewards into
 * the save, raises events and rebuilds the list when a one-time offer is gone. Writing the save to
 * disk is left to the callers of that function.
 */
#include "store/IAPPanel.h"

#include <algorithm>
#include <utility>

#include "data/BoosterContentData.h"
#include "data/Database.h"
#include "data/GameServices.h"
#include "data/IAPContentData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/World.h"
#include "progression/ExperiencePanel.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/IAPContent.h"
#include "store/IAPContentRow.h"
#include "store/IAPController.h"
#include "store/IAPGroupContent.h"
#include "store/IAPInfoPanel.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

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
        // A level-up before the world has spawned is ignored; the spawn runs Initialize itself and
        // reads the level reached by then.
        if (world) Initialize();
    }));
    subscriptions_.push_back(
        CoinBoosterPanel::onIAPShopBoosterTap.Subscribe([this] { OnIAPShopBoosterTap(); }));
    // The offer panel sells without analytics of the shop list; the shop grants.
    subscriptions_.push_back(
        IAPInfoPanel::onBought.Subscribe([this](const IAPContentData& row, glm::vec3 position) {
            // With the flag down, OnIAPBoughtCallback skips the gem-trade and success events but
            // still pays the rewards and raises onIAPBoughtSuccess. It goes back up right after
            // the call, so purchases from the list are reported as usual.
            isSendEvent = false;
            const bool granted = OnIAPBoughtCallback(row, position);
            isSendEvent = true;
            if (granted) {
                if (::PlayerSave* save = Save()) save->Save();
            }
        }));
    subscriptions_.push_back(IAPInfoPanel::onCallToSpawnIAPContent.Subscribe(
        [this](const std::string& uid) { OnCallToSpawnIAPContent(uid); }));
    // Each opening refreshes prices, sizes and timers without rebuilding the views. A pending
    // scroll target is also served on this path.
    if (UI_Panel* panel = uiPanel.get())
        subscriptions_.push_back(panel->OnTurnOn.Subscribe([this] { RefreshLayout(); }));
    if (IAPController* controller = iapController.get()) controller->iapPanel = this;
}

// The handlers capture this and the static events outlive the panel, so the subscriptions must go
// before the object does.
void IAPPanel::OnDestroy() {
    subscriptions_.clear();
    contentSubscriptions_.clear();
}

::PlayerSave* IAPPanel::Save() {
    return m_PlayerSave ? m_PlayerSave : GameServices::Save();
}

const ::Database* IAPPanel::Data() {
    return database ? database : GameServices::Design();
}

// Decides whether an offer belongs in the list: in use, not bought as a bundle, park level reached
// and count-down not run out. With ParkLvReq 5 the offer is hidden at level 4 and shown at 5; a
// requirement of 0 or less is no limit.
bool IAPPanel::IsShown(const IAPContentData& row) {
    ::PlayerSave* save = Save();
    if (!save || !row.Use) return false;
    if (save->data.iapBundleBoughtInventory.IsBoughtBundle(row.UID)) return false;
    if (row.ParkLvReq > 0 && save->data.experience.lv < row.ParkLvReq) return false;
    const IAPCountdownInventory::Data* countdown = save->data.iapCountdownInventory.GetCountdown(row.UID);
    // An offer without a count-down entry has no time limit here, so it stays visible.
    return !countdown || !countdown->isExpired;
}

// Empties the list before a rebuild. The subscriptions go first so that a view on its way out can
// no longer call back into the panel; small views are detached before the rows that held them.
void IAPPanel::DestroyContents() {
    contentSubscriptions_.clear();
    auto drop = [](engine::GameObject* go) {
        // Gone from the list at once: a new view of the same name is the one found.
        go->SetActive(false);
        go->transform().SetParent(nullptr, false);
        engine::Destroy(go);
    };
    for (const auto& ref : iapContents) {
        if (IAPContent* view = ref.get()) drop(view->gameObject());
    }
    for (const auto& ref : iapContentRows) {
        if (IAPContentRow* row = ref.get()) drop(row->gameObject());
    }
    iapContents.clear();
    iapContentRows.clear();
}

// Picks the group by StoreType; BundleType matters just for bundle packs. Null means that the
// offer has no place in the list, and Initialize logs and skips it.
IAPGroupContent* IAPPanel::GroupFor(const IAPContentData& row) const {
    switch (row.StoreType) {
        case StoreType::Gem:
            return groupQuibboMunniContent.get();
        case StoreType::Coin:
            return groupQuibboCoinsContent.get();
        case StoreType::Chest:
            return groupChestsContent.get();
        case StoreType::Booster:
            return groupBoosterContent.get();
        case StoreType::BundlePack:
            switch (row.BundleType) {
                case BundleType::Popular:
                    return groupPopularContent.get();
                case BundleType::EventSeason:
                    return groupEventSeasonContent.get();
                case BundleType::SpecialOffers:
                    return groupSpecialOffersContent.get();
                case BundleType::DailyDeals:
                    return groupDailyDealsContent.get();
            }
    }
    return nullptr;
}

// Follows the same cases as GroupFor, so a new kind of offer needs an entry in both. The result is
// a reference, hence the static empty prefab for no match: it outlives the call and callers can
// test it like any other.
const engine::Prefab& IAPPanel::TemplateFor(const IAPContentData& row) const {
    static const engine::Prefab kNone;
    switch (row.StoreType) {
        case StoreType::Gem:
            return contentSmallQuibboMunni;
        case StoreType::Coin:
            return contentSmallQuibboCoins;
        case StoreType::Chest:
            return contentSmallChests;
        case StoreType::Booster:
            // A consumable booster gets the small template and a permanent one the big template,
            // which is why Initialize gives the latter its own row.
            return row.IsConsumable ? contentSmallCoinBooster : contentBigCoinBooster;
        case StoreType::BundlePack:
            switch (row.BundleType) {
                case BundleType::Popular:
                    return contentBigPopular;
                case BundleType::EventSeason:
                    return contentBigEventSeason;
                case BundleType::SpecialOffers:
                    return contentBigSpecialOffers;
                case BundleType::DailyDeals:
                    return contentBigDailyDeals;
            }
    }
    return kNone;
}

void IAPPanel::Initialize() {
    if (!iapBoosterRectTransfrom && groupBoosterContent)
        iapBoosterRectTransfrom = &groupBoosterContent->gameObject()->transform();
    // The old views go before the checks below, so a return for want of data, save or row template
    // leaves an empty list and raises no onInitialized.
    DestroyContents();
    const ::Database* db = Data();
    ::PlayerSave* save = Save();
    if (!db || !save) {
        engine::Debug::Log("IAPPanel: no design data or save");
        return;
    }
    if (!contentRow) {
        engine::Debug::Log("IAPPanel: no row template");
        return;
    }
    std::vector<IAPGroupContent*> used;
    IAPContentRow* current = nullptr;
    IAPGroupContent* currentGroup = nullptr;
    bool afterBigBooster = false;
    for (const IAPContentData& row : db->data.iapData.iapContents) {
        // The mark is set before RefreshLayout runs at the end of this method. If the player has
        // the shop open, SeenAll there handles it in the same pass; otherwise it waits for the
        // next opening.
        if (row.BundleType == BundleType::SpecialOffers && row.Use &&
            !save->data.iapBundleBoughtInventory.IsBoughtBundle(row.UID) &&
            (row.ParkLvReq <= 0 || save->data.experience.lv >= row.ParkLvReq))
            save->data.unseenInventory.notificationsIAP.Add(row.UID);
        if (!IsShown(row)) continue;
        IAPGroupContent* group = GroupFor(row);
        const engine::Prefab& prefab = TemplateFor(row);
        if (!group || !group->parentTo || !prefab) {
            engine::Debug::Log("IAPPanel: no group or template for " + row.UID);
            continue;
        }
        engine::Transform* parent = group->parentTo.get();
        // Bundle packs hang directly under their group. Every other kind is placed in a row, and
        // the row becomes the parent.
        const bool small = row.StoreType != StoreType::BundlePack;
        if (small) {
            // A row holds three views of one group; a permanent booster closes its row.
            // A permanent booster is drawn big: it takes a row of its own.
            const bool bigBooster = row.StoreType == StoreType::Booster && !row.IsConsumable;
            // Seven coin offers in succession give rows of 3, 3 and 1. A permanent booster
            // followed by two consumable ones gives two rows: the permanent one alone, then the
            // two together, because afterBigBooster forces a break just once.
            const bool needRow = !current || current->iapContents.size() >= 3 || currentGroup != group ||
                                 bigBooster || (row.StoreType == StoreType::Booster && afterBigBooster);
            if (needRow) {
                engine::GameObject* go = contentRow.Instantiate(parent);
                current = go ? go->GetComponent<IAPContentRow>() : nullptr;
                if (!current) {
                    engine::Debug::Log("IAPPanel: the row template has no IAPContentRow");
                    if (go) engine::Destroy(go);
                    continue;
                }
                int rows = 0;
                for (const auto& r : iapContentRows)
                    rows += r && &r->gameObject()->transform() != nullptr &&
                            r->gameObject()->transform().parent() == parent;
                // Numbering restarts in each group: the rows already under this parent are counted
                // before the new one is added, so the first is Row0 and the next Row1.
                go->SetName("Row" + std::to_string(rows));
                iapContentRows.emplace_back(current);
                currentGroup = group;
            }
            afterBigBooster = bigBooster;
            parent = &current->gameObject()->transform();
        }
        engine::GameObject* go = prefab.Instantiate(parent);
        if (!go) continue;
        go->SetName(row.UID);
        auto* view = go->GetComponent<IAPContent>();
        if (!view) {
            engine::Debug::Log("IAPPanel: the template of " + row.UID + " has no IAPContent");
            engine::Destroy(go);
            continue;
        }
        if (current) current->iapContents.emplace_back(view);
        iapContents.emplace_back(view);
        // A group counts as used once a view was really made in it, so a group whose offers were
        // hidden or failed to spawn is switched off below.
        if (std::find(used.begin(), used.end(), group) == used.end()) used.push_back(group);
        view->Initialize(row, iapController.get(), db);
        // The expiry just raises a flag. Rebuilding here would destroy the view that is still
        // raising the event; CountdownRoutine rebuilds after its pass over the views.
        contentSubscriptions_.push_back(view->onExpired.Subscribe([this] { rebuildPending_ = true; }));
        contentSubscriptions_.push_back(
            view->onTap.Subscribe([this](const IAPContentData& r, glm::vec3) { OnContentTap(r); }));
        contentSubscriptions_.push_back(view->onBought.Subscribe(
            [this](const IAPContentData& r, glm::vec3 position) { OnContentBought(r, position); }));
    }
    for (IAPGroupContent* group :
         {groupPopularContent.get(), groupEventSeasonContent.get(), groupSpecialOffersContent.get(),
          groupQuibboMunniContent.get(), groupDailyDealsContent.get(), groupBoosterContent.get(),
          groupQuibboCoinsContent.get(), groupChestsContent.get()}) {
        if (group) group->gameObject()->SetActive(std::find(used.begin(), used.end(), group) != used.end());
    }
    // Does nothing when the rebuild comes from CountdownRoutine itself, since countdownRunning_ is
    // still set and that loop carries on with the new views.
    StartCountdown();
    RefreshLayout();
    onInitialized.Invoke(iapController.get());
}

// Keeps a single count-down alive. A second one would call Countdown on the save twice a second
// and make limited offers run out too early.
void IAPPanel::StartCountdown() {
    if (countdownRunning_ || !gameObject()->activeInHierarchy()) return;
    StartRoutine(kCountdown, CountdownRoutine());
}

void IAPPanel::OnDisable() {
    // A routine cut off midway never reaches its own reset. Without this one StartCountdown would
    // refuse to run after the panel is enabled again.
    countdownRunning_ = false;
}

bool IAPPanel::IsOpen() const {
    const UI_Panel* panel = uiPanel.get();
    return panel && panel->IsShown();
}

engine::Routine IAPPanel::CountdownRoutine() {
    countdownRunning_ = true;
    // Count-downs run while the shop is open.
    while (IsOpen() && !iapContents.empty()) {
        co_await engine::Seconds{1.0f};
        // The shop may have been closed during the wait; that last second is then not counted.
        if (!IsOpen()) break;
        // The panels are shown behind the loading screen once to warm them: no one is looking.
        if (UI_Prewarm::isPrewarming.get()) continue;
        // The pass runs over a copy, so a change to iapContents from inside a view's refresh
        // cannot upset the loop. The refs are checked because a view may be gone by then.
        for (const auto& ref : std::vector<engine::Ref<IAPContent>>(iapContents)) {
            if (IAPContent* view = ref.get()) view->RefreshTimer();
        }
        // The save's count-downs advance here once per pass, not once per view, so the number of
        // views does not change their speed.
        if (::PlayerSave* save = Save()) save->data.iapCountdownInventory.Countdown();
        if (rebuildPending_) {
            rebuildPending_ = false;
            // Safe to replace the views now that the loop over them is done. The while condition
            // then looks at the new list and ends the routine if nothing is left.
            Initialize();
        }
    }
    countdownRunning_ = false;
}

void IAPPanel::SizeGroups() {
    // Each group is as tall as its title and what it holds.
    for (IAPGroupContent* group :
         {groupPopularContent.get(), groupEventSeasonContent.get(), groupSpecialOffersContent.get(),
          groupQuibboMunniContent.get(), groupDailyDealsContent.get(), groupBoosterContent.get(),
          groupQuibboCoinsContent.get(), groupChestsContent.get()}) {
        if (!group || !group->parentTo) continue;
        engine::GameObject* holder = group->parentTo->gameObject();
        auto* rect = holder->GetComponent<engine::RectTransform>();
        const auto* layout = holder->GetComponent<engine::LayoutGroup>();
        if (!rect || !layout) continue;
        // With padding 10, spacing 5 and three children of height 100 the result is 20 + 300 + 10
        // = 330. An empty holder keeps just its padding.
        float height = 2 * layout->padding;
        int count = 0;
        for (engine::Transform* child : holder->transform().children()) {
            // Hidden children and those about to be destroyed take no room; counting them would
            // leave a gap after a rebuild.
            if (!child->gameObject()->activeSelf() || child->gameObject()->IsDestroying()) continue;
            if (const auto* r = child->gameObject()->GetComponent<engine::RectTransform>()) {
                height += r->sizeDelta.y;
                ++count;
            }
        }
        if (count > 1) height += layout->spacing * static_cast<float>(count - 1);
        rect->sizeDelta.y = height;
    }
}

// Prices and sizes are brought up to date even while the shop is closed. Sizing must come before
// SnapToTarget, which adds up the heights set here.
void IAPPanel::RefreshLayout() {
    for (const auto& ref : iapContents) {
        if (IAPContent* view = ref.get()) view->RefreshPrice();
    }
    SizeGroups();
    // What follows is for a player looking at the shop.
    if (!IsOpen() || UI_Prewarm::isPrewarming.get()) {
        isStillOnPanel = false;
        return;
    }
    if (::PlayerSave* save = Save()) save->data.unseenInventory.notificationsIAP.SeenAll();
    SnapToTarget();
    for (const auto& ref : iapContents) {
        if (IAPContent* view = ref.get()) view->StartCountdown();
    }
    StartCountdown();
    for (const auto& ref : iapContents) {
        IAPContent* view = ref.get();
        if (!view || view->m_IAPContentData.BundleType != BundleType::SpecialOffers) continue;
        if (Save()->data.iapBundleBoughtInventory.IsBoughtBundle(view->m_IAPContentData.UID)) continue;
        // After a purchase the list is rebuilt under a player who never left, and the flag keeps
        // that from counting as a new impression.
        if (!isStillOnPanel) onStarterPackUserImpression.Invoke(view->m_IAPContentData.UID);
    }
    // The flag covers one refresh; the next real opening reports impressions again.
    isStillOnPanel = false;
}

void IAPPanel::OnIAPShopBoosterTap() {
    // The target is kept in a field because a closed panel can't scroll yet: Show leads through
    // OnTurnOn to RefreshLayout, which picks it up.
    targetToSnap = iapBoosterRectTransfrom ? iapBoosterRectTransfrom
                   : groupBoosterContent   ? &groupBoosterContent->gameObject()->transform()
                                           : nullptr;
    if (UI_Panel* panel = uiPanel.get()) {
        if (panel->IsShown()) {
            SnapToTarget();
        } else {
            panel->Show();  // its layout snaps
        }
    }
}

void IAPPanel::SnapToTarget() {
    engine::Transform* target = targetToSnap.get();
    // Cleared even if the scroll can't be done, so a later ordinary opening does not jump to an
    // old target.
    targetToSnap = nullptr;
    engine::ScrollRect* scroll = scrollRect.get();
    engine::GameObject* content = scroll ? scroll->content.get() : nullptr;
    if (!target || !scroll || !content) return;
    // The groups stand in a column: the target's middle goes to the middle of the view.
    float spacing = 0, total = 0, middle = 0;
    if (auto* layout = content->GetComponent<engine::LayoutGroup>()) spacing = layout->spacing;
    for (engine::Transform* child : content->transform().children()) {
        engine::GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->IsDestroying()) continue;
        auto* rect = go->GetComponent<engine::RectTransform>();
        const float height = rect ? rect->sizeDelta.y : 0;
        if (total > 0) total += spacing;
        if (child == target) middle = total + height * 0.5f;
        total += height;
    }
    auto* viewport = scroll->gameObject()->GetComponent<engine::RectTransform>();
    const float view = viewport ? viewport->sizeDelta.y : 0;
    const float overflow = total - view;
    // Content that fits the view has nothing to scroll, and the division below would have no valid
    // divisor.
    if (overflow <= 0) return;
    // Three groups of 400 with spacing 20 total 1240; in a view of 600 the overflow is 640. The
    // second group's middle is 620, so top is 320 and the position 0.5. The clamp keeps the first
    // and last groups from scrolling past the ends; position 1 is the top.
    const float top = std::clamp(middle - view * 0.5f, 0.0f, overflow);
    scroll->verticalNormalizedPosition = 1.0f - top / overflow;
}

// Answers the offer panel's request by raising an event with the template. An unknown uid or an
// offer without a template raises nothing, so the asker must cope with no answer.
void IAPPanel::OnCallToSpawnIAPContent(const std::string& uid) {
    const ::Database* db = Data();
    const IAPContentData* row = db ? db->data.iapData.GetIAPContentData(uid) : nullptr;
    if (!row) return;
    const engine::Prefab& prefab = TemplateFor(*row);
    if (prefab) onFoundIAPContentToSpawn.Invoke(prefab);
}

SuperBigFloat IAPPanel::GetOutputByHour(int hour) {
    World* w = world.get();
    if (!w) return SuperBigFloat();
    // The earning is scaled by 60 for each hour, so 2 hours multiply it by 120.
    return w->GetIdleEarning(false).Multiply(60.0f * static_cast<float>(hour));
}

// Searches the views of the current build, so a hidden offer gives null. The pointer should not be
// kept across Initialize, which destroys the views.
IAPContent* IAPPanel::FindContent(const std::string& uid) const {
    for (const auto& ref : iapContents) {
        IAPContent* view = ref.get();
        if (view && view->m_IAPContentData.UID == uid) return view;
    }
    return nullptr;
}

void IAPPanel::OnContentTap(const IAPContentData& row) {
    // Special offers are tested first and go to their own event whatever they are paid with.
    // Another offer priced in gems reports nothing on the tap; boosters and coins bought with gems
    // are reported when the purchase goes through.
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

// Returns whether the rewards were given and does not write the save: that stays with the caller,
// unlike in OnContentBought.
bool IAPPanel::GrantPurchase(const IAPContentData& row) {
    isSendEvent = true;
    // No row waits for it: the rewards fly from the middle of the panel.
    return OnIAPBoughtCallback(row, UI_Coin_Fly_Effect::ScreenPoint(*this));
}

// Fails only before anything is given, so true means that the whole offer was applied in memory.
// The rewards are independent of each other, and one offer may carry several.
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
    // Boosters and coins paid with gems are reported by their own events, and isGemTrade then
    // keeps them out of the success events further down.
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
        // Paid for, from either panel: the coin booster panel runs it.
        onBoosterMultiplerBought.Invoke(offer.BoosterReward);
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
    // These offers are sold once: the record makes IsShown hide them from the next build on.
    // Others, such as gem or coin packs, stay listed and need no rebuild.
    if (offer.StoreType == StoreType::BundlePack || offer.UID == "SP0300") {
        save->data.iapBundleBoughtInventory.AddBoughtBundle(offer.UID);
        isBoughtSelf = true;
    }
    if (!offer.StructureReward.empty()) {
        // Whatever else gives the same ride is bought with it.
        for (const auto& ref : iapContents) {
            const IAPContent* view = ref.get();
            // If two listed bundles give the same ride, buying one marks both as bought. This has
            // to happen before the rebuild below, which then drops the two together.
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
    // Raised for every granted purchase, also when isSendEvent is off, so listeners that react to
    // the purchase itself belong here and not on the analytics events.
    onIAPBoughtSuccess.Invoke(offer);

    if (isBoughtSelf) {
        // Must be set before Initialize, whose closing RefreshLayout reads the flag and clears it.
        // The rebuild comes last so that it sees all the changes made to the save above.
        isStillOnPanel = true;
        Initialize();
    }
    return true;
}

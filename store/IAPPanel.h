#pragma once
// The shop: the catalogue's offers on show in eight groups (bundles one big view each, small
// offers three to a row, every view named after its offer), built when the park spawns and
// rebuilt when a bundle is bought or a limited offer runs out; the count-down of limited
// offers; and the grant of a paid offer (OnIAPBoughtCallback), which credits every reward
// column, marks bundles bought and raises the purchase events.
//
// An offer is on show when it is listed (`Use`), not bought, the park level reaches its
// ParkLvReq and its count-down, if any, has not expired.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class LayoutGroup;
class ScrollRect;
class Transform;
}  // namespace engine
class IAPContent;
class IAPContentRow;
class IAPGroupContent;
class IAPController;
class PlayerSave;
class UI_Panel;
class World;
struct Database;
struct IAPContentData;

class IAPPanel : public engine::Component {
public:
    using OnUID = engine::StaticEvent<const std::string&>;
    using OnRow = engine::StaticEvent<const IAPContentData&>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;
    using OnInitialized = engine::StaticEvent<IAPController*>;
    using OnFoundIAPContentToSpawn = engine::StaticEvent<const engine::Prefab&>;

    // A shop-list tap on a real-money offer, or on any special offer (the latter wins).
    static inline OnUID onUserTry{"IAPPanel.onUserTry"};
    static inline OnUID onStarterPackUserTry{"IAPPanel.onStarterPackUserTry"};
    // The grant, from the shop list, of a gem-priced booster or coin pack.
    static inline OnUID onCoinBoosterBought{"IAPPanel.onCoinBoosterBought"};
    static inline OnUID onCoinBought{"IAPPanel.onCoinBought"};
    // The grant, from the shop list, of anything else (special offers: the starter-pack event).
    static inline OnUID onUserSuccess{"IAPPanel.onUserSuccess"};
    static inline OnUID onStarterPackUserSuccess{"IAPPanel.onStarterPackUserSuccess"};
    static inline OnRow onIAPBoughtSuccessForAnalytic{"IAPPanel.onIAPBoughtSuccessForAnalytic"};
    // A booster granted from the shop list, by its uniqueID (the coin-booster panel runs it).
    static inline OnUID onBoosterMultiplerBought{"IAPPanel.onBoosterMultiplerBought"};
    // Each credited reward, to start its flight to the counter.
    static inline OnRewardSendPosition onRewardSendPosition{"IAPPanel.onRewardSendPosition"};
    // At the end of every grant, whatever paid for it.
    static inline OnRow onIAPBoughtSuccess{"IAPPanel.onIAPBoughtSuccess"};
    // After every build of the list.
    static inline OnInitialized onInitialized{"IAPPanel.onInitialized"};
    // The answer to the offer panel's call: the view template of the offer's kind.
    static inline OnFoundIAPContentToSpawn onFoundIAPContentToSpawn{"IAPPanel.onFoundIAPContentToSpawn"};
    // A special offer on show in the opened shop (not again after a rebuild on a purchase).
    static inline OnUID onStarterPackUserImpression{"IAPPanel.onStarterPackUserImpression"};

    // Scene references; the save and the design data default to GameDataController's.
    ::PlayerSave* m_PlayerSave = nullptr;
    const ::Database* database = nullptr;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::ScrollRect> scrollRect;            // scrolls the groups; optional
    engine::Ref<engine::LayoutGroup> verticalLayoutGroup;  // the column of groups
    engine::Prefab contentRow;                             // the row template
    engine::Prefab contentBigCoinBooster, contentBigDailyDeals, contentBigEventSeason, contentBigPopular,
        contentBigSpecialOffers, contentSmallQuibboCoins, contentSmallQuibboMunni, contentSmallChests,
        contentSmallCoinBooster;
    engine::Ref<IAPGroupContent> groupPopularContent, groupEventSeasonContent, groupSpecialOffersContent,
        groupQuibboMunniContent, groupDailyDealsContent, groupBoosterContent, groupQuibboCoinsContent,
        groupChestsContent;
    engine::Ref<IAPController> iapController;

    // Run time.
    std::vector<engine::Ref<IAPContent>> iapContents;  // in catalogue order
    std::vector<engine::Ref<IAPContentRow>> iapContentRows;
    engine::Ref<World> world;
    bool isSendEvent = true;      // the grant raises the shop list's events
    bool isStillOnPanel = false;  // the list is rebuilt after a purchase
    // The group to scroll to the middle of the list when the panel next lays out (the
    // boosters', when a coin booster view sends the player here).
    engine::Ref<engine::Transform> targetToSnap;

    // The booster group's rectangle (what the coin booster panel's shop button snaps to).
    engine::Ref<engine::Transform> iapBoosterRectTransfrom;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the list of the offers on show.
    void Initialize();
    // Redraws every view's price (the store may have come or gone), sizes the groups to what
    // they hold, marks the shop's offers seen, snaps to the target and starts the count-downs.
    void RefreshLayout();
    // The view template of an offer's kind; an empty prefab for no listed kind.
    const engine::Prefab& TemplateFor(const IAPContentData& row) const;
    // Answers the offer panel's call with the template of the offer's kind.
    void OnCallToSpawnIAPContent(const std::string& uid);
    // An hour's idle earning of the park (without the idle multiplier) times `hour`.
    SuperBigFloat GetOutputByHour(int hour);
    // Whether the offer is on show now.
    bool IsShown(const IAPContentData& row);
    // The grant of a paid offer; false (logged) when the save or the design data is missing.
    bool OnIAPBoughtCallback(const IAPContentData& row, glm::vec3 position);
    // The grant of a purchase the store delivered with no row waiting for it (one paid before
    // a restart): as bought from the shop list, from the middle of the panel.
    bool GrantPurchase(const IAPContentData& row);
    // The row of an offer, or nullptr.
    IAPContent* FindContent(const std::string& uid) const;
    // A shop booster's view in the coin booster panel was tapped: the shop opens at its boosters.
    void OnIAPShopBoosterTap();

private:
    ::PlayerSave* Save();
    const ::Database* Data();
    enum Slot { kCountdown = 1 };
    void DestroyContents();
    IAPGroupContent* GroupFor(const IAPContentData& row) const;
    void SizeGroups();
    engine::Routine CountdownRoutine();
    void StartCountdown();
    bool IsOpen() const;

    bool countdownRunning_ = false;
    bool rebuildPending_ = false;
    void OnContentTap(const IAPContentData& row);
    void OnContentBought(const IAPContentData& row, glm::vec3 position);
    void SnapToTarget();

    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> contentSubscriptions_;
};

#pragma once
// The shop: the list of the catalogue's offers on show (one IAPContent row each, named after
// its offer), built when the park spawns and rebuilt when a bundle is bought, and the grant of
// a paid offer (OnIAPBoughtCallback), which credits every reward column, marks bundles bought
// and raises the purchase events.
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
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine
class IAPContent;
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

    // Scene references; the save and the design data default to GameDataController's.
    ::PlayerSave* m_PlayerSave = nullptr;
    const ::Database* database = nullptr;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Transform> contentParent;  // where the rows are made
    engine::Ref<engine::ScrollRect> scrollRect;    // scrolls the rows; optional
    engine::Prefab content;                        // the row template
    engine::Ref<IAPController> iapController;

    // Run time.
    std::vector<engine::Ref<IAPContent>> iapContents;  // in catalogue order
    engine::Ref<World> world;
    bool isSendEvent = true;      // the grant raises the shop list's events
    bool isStillOnPanel = false;  // the list is rebuilt after a purchase
    // The row to scroll to the middle of the list when the panel next lays out (the first
    // booster's, when a coin booster view sends the player here).
    engine::Ref<IAPContent> targetToSnap;

    void Awake() override;
    void OnDestroy() override;

    // Builds the list of the offers on show.
    void Initialize();
    // Redraws every row's price (the store may have come or gone).
    void RefreshLayout();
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
    void DestroyContents();
    void OnContentTap(const IAPContentData& row);
    void OnContentBought(const IAPContentData& row, glm::vec3 position);
    void SnapToTarget();

    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> contentSubscriptions_;
};

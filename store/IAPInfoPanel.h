#pragma once
// The offer panel: one offer on its own, with a copy of its shop view, the price with its
// discount, a column of reward lines and the count-down of a limited offer, and a shop button
// that runs the purchase. The game pushes it for a ride still to be bought (once per offer for
// the life of the save), a ride card's repair button opens it, and so does a shop view's info
// button (without analytics). A paid offer is granted by the shop, which listens to onBought.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/IAPContentData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
struct GameData;
class IAPAdditionalDescription;
class IAPContent;
class IAPController;
class PlayerSave;
class UI_Panel;
struct Database;
struct StructuresData;

class IAPInfoPanel : public engine::Component {
public:
    using OnCallToSpawnIAPContent = engine::StaticEvent<const std::string&>;
    using OnAnalyticEvent = engine::StaticEvent<const std::string&>;
    using OnBought = engine::StaticEvent<const IAPContentData&, glm::vec3>;
    using NoArg = engine::Event<>;

    // Asks the shop for the view template of the offer's kind.
    static inline OnCallToSpawnIAPContent onCallToSpawnIAPContent{"IAPInfoPanel.onCallToSpawnIAPContent"};
    // Shown, shop button tapped, paid: forced by the game or opened by the player.
    static inline OnAnalyticEvent onForceImpression{"IAPInfoPanel.onForceImpression"};
    static inline OnAnalyticEvent onUserImpression{"IAPInfoPanel.onUserImpression"};
    static inline OnAnalyticEvent onForceTry{"IAPInfoPanel.onForceTry"};
    static inline OnAnalyticEvent onUserTry{"IAPInfoPanel.onUserTry"};
    static inline OnAnalyticEvent onForceSuccess{"IAPInfoPanel.onForceSuccess"};
    static inline OnAnalyticEvent onUserSuccess{"IAPInfoPanel.onUserSuccess"};
    // The offer was paid here; the shop grants it.
    static inline OnBought onBought{"IAPInfoPanel.onBought"};

    // Scene references; the save and the design data default to GameDataController's.
    ::PlayerSave* m_PlayerSave = nullptr;
    const ::Database* database = nullptr;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> txtHeader;
    engine::Ref<engine::Transform> toParentIAPContent;
    std::vector<engine::Ref<IAPAdditionalDescription>> iapAdditionalDescriptions;
    engine::Ref<engine::Text> txtOriginalPrice, txtRealPrice, txtDiscountPercent, txtCountdownTimer;
    std::vector<engine::Ref<engine::GameObject>> objsDiscount;
    engine::Ref<engine::GameObject> objCurrencyIcon, objCountdown;
    engine::Ref<engine::Button> btnShop;

    // Run time.
    IAPContentData iapContentData;
    bool hasIAPContentData = false;
    StructuresData* structuresData = nullptr;
    engine::Ref<engine::GameObject> objIAPContent;
    engine::Ref<IAPContent> iapContent;
    engine::Ref<IAPController> iapController;
    bool isNoFireImpression = false;
    bool isForceShow = false;
    bool isNeedCountdown = false;
    NoArg onExpired;  // the count-down ran out while shown

    void Awake() override;
    void OnDestroy() override;

    void ForceShow(const std::string& iap_uid);
    void ManualShow(const std::string& iap_uid);
    void ManualShowNoImpression(const std::string& iap_uid);
    void RefreshData();
    // The purchase, from the shop button or the view copy's buy button.
    void OnShopTap();

    const ::GameData* m_GameData();
    const IAPContentData* m_IAPContentData() const { return hasIAPContentData ? &iapContentData : nullptr; }
    StructuresData* m_StructuresData() const { return structuresData; }

private:
    enum Slot { kCountdown };
    ::PlayerSave* Save();
    const ::Database* Data();
    bool Open(const std::string& iap_uid);
    void OnFoundIAPContentToSpawn(const engine::Prefab& prefab);
    void RefreshPrice();
    void RefreshRewards();
    void StartCountdown();
    engine::Routine CountdownRoutine();
    void Paid(const char* how);
    glm::vec3 ShopPosition() const;
    bool IsOpen() const;

    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> contentSubscriptions_;
    bool awaitingView_ = false;
    std::string pendingForceShow_;  // forced while the panels warm up
};

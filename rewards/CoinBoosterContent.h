#pragma once
// One coin booster's view in the coin booster panel, bound to its design record: the
// multiplier, where the booster comes from (a video, guests, chests, the shop), whether it
// runs, cools down, can be had or is still locked, and its timer. Its button asks for the
// video of the free booster or opens the shop at its boosters.

#include <string>
#include <vector>

#include "data/EXPUnlocksData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "save/CoinBoosterInventory.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class PlayerSave;
class SmallNotification;
struct BoosterContentData;
struct Database;

class CoinBoosterContent : public engine::Component {
public:
    // (the record, seconds won): the free booster's video was watched.
    using OnGotCoinBooster = engine::Event<const BoosterContentData&, float>;
    using NoArg = engine::Event<>;

    static constexpr const char* kFreeBooster = "BC00";
    static constexpr const char* kEmojiBooster = "BC01";
    static constexpr const char* kChestBooster = "BC02";

    const BoosterContentData* data = nullptr;
    // Fall back to the controller's.
    ::PlayerSave* playerSave = nullptr;
    ::Database* database = nullptr;

    bool isIAPShop = false;  // a shop booster not running: its button opens the shop
    engine::Ref<engine::GameObject> freeObj, bubbleObj, chestObj, shopObj;  // where it comes from
    std::vector<engine::Ref<engine::GameObject>> unavailableObjs;
    engine::Ref<engine::GameObject> timerCooldownObj, timerActiveObj;
    engine::Ref<engine::GameObject> stateActiveObj, stateUnavailableObj, stateAvailableObj;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Text> multiplierText;
    std::vector<engine::Ref<engine::Text>> timerTexts;
    engine::Ref<SmallNotification> smallNotification;

    OnGotCoinBooster onGotCoinBooster;
    NoArg onIAPShopBoosterTap;

    void Awake() override;
    void OnDestroy() override;

    const std::string& uid() const;
    // The inventory entry of this booster, or nullptr. Looked up each time: entries come and
    // go, and the list they live in moves them.
    CoinBoosterInventory::Data* m_Data();

    // Redraws the view from the inventory and the park's experience.
    void RefreshData();
    // "Permanent", or the timer as "hh:mm:ss" (00:00:00 without an entry).
    void RefreshTimer();
    // A booster that is not sold in the shop and not shown as unavailable.
    bool IsUnlocked() const;
    // The view's button: nothing for a permanent booster; a shop booster opens the shop;
    // the free booster asks for a rewarded video while it can be had and wins its run on a
    // watched one.
    void OnShopButtonTap();
    // Whether a tap does anything now (the button shows only then).
    bool CanTap();

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

    // The park's experience has reached the unlock; a feature no unlock names never unlocks.
    static bool HasReached(const ::PlayerSave* save, const ::Database* database, EXPUnlocksData::Type unlock);

private:
    void OnRewardedVideo(bool isSuccess);

    engine::Subscription buttonSubscription_;
};

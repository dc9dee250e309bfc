#pragma once
// One offer view of the shop list (and its copy in the offer panel): picture, name,
// description, what it gives, rarity frame, "hot" mark, price with the struck-through former
// price of a discounted offer, the count-down of a limited offer, the info button, and the buy
// button that runs the purchase: real money through the store controller, gems from the
// wallet, or a rewarded video. A paid offer raises onBought; the shop grants it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/IAPContentData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"

namespace engine {
class GameObject;
}  // namespace engine
class IAPAdditionalDescription;
class IAPController;
class LevelUpRewardSlot;
struct Database;

class IAPContent : public engine::Component {
public:
    using OnRowPosition = engine::Event<const IAPContentData&, glm::vec3>;
    // (title, description); empty texts leave the panel's own.
    using OnCannotBuy = engine::StaticEvent<const std::string&, const std::string&>;
    using OnIAPInfoTap = engine::StaticEvent<const std::string&>;

    // Scene references; absent parts are skipped.
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;   // the offer's description
    engine::Ref<engine::Text> txtGives;  // what the offer gives, in words
    engine::Ref<engine::Text> txtOriginalPrice, txtNewPrice, txtDiscountPercent, txtCountdownTimer;
    engine::Ref<engine::Text> txtBoosterMultiplier, txtBoosterDescription;
    engine::Ref<engine::GameObject> objDiscountSpacing;
    engine::Ref<engine::GameObject> objCurrencyIcon;  // the gem beside a gem price
    engine::Ref<engine::GameObject> objCommon, objRare, objEpic;
    engine::Ref<engine::GameObject> originalPriceObj, countdownObj, discountObj;
    engine::Ref<engine::GameObject> objMore, objDescription, objHot;
    engine::Ref<engine::GameObject> objDescriptionWithoutRewards, objDescriptionWithRewards;
    engine::Ref<engine::Image> imgIcon, imgOutlineColor;
    engine::Ref<engine::Button> buy, btnInfo;
    std::vector<engine::Ref<IAPAdditionalDescription>> objsAdditional, objsAdditionalGroup2,
        objsAdditionalBonus;
    // Reward slots: coins, gems and hearts with their amounts, or the ride an offer unlocks.
    std::vector<engine::Ref<LevelUpRewardSlot>> objsRewardBonus;
    // The booster multiplier's fonts, one per shop booster (BC03 to BC06), each with the
    // outline of its booster's colour.
    std::vector<engine::Font> fonts;

    // Run time.
    IAPContentData m_IAPContentData;
    engine::Ref<IAPController> iapController;
    bool IsFromInfoPanel = false;  // a row shown inside the offer panel, which buys by itself
    bool isNeedCountdown = false;  // the offer's count-down runs

    OnRowPosition onTap;        // every tap on the buy button, before anything else
    OnRowPosition onBought;     // the offer is paid
    engine::Event<> onExpired;  // the count-down ran out; the view has hidden itself
    // The gems for a gem price were short.
    static inline OnCannotBuy onCannotBuy{"IAPContent.onCannotBuy"};
    // The info button: the offer panel opens this offer.
    static inline OnIAPInfoTap onIAPInfoTap{"IAPContent.onIAPInfoTap"};

    void Awake() override;
    void OnDestroy() override;

    void Initialize(const IAPContentData& row, IAPController* controller,
                    const ::Database* database = nullptr);
    void RefreshPrice();
    // Writes the count-down ("1h 2m 3s", "4m 5s", "6s"); hides the view and raises onExpired
    // when it has run out.
    void RefreshTimer();
    // Shows the count-down of an offer that has one and writes it.
    void StartCountdown();
    // The purchase, as the buy button runs it.
    void OnBuyTap();

    // Gems charged for a gem offer: PurchaseCost less DiscountPerc percent.
    static float GemPrice(const IAPContentData& row);
    // The former price of a discounted offer, and its text ("" when not discounted).
    static std::string OriginalPriceText(const IAPContentData& row, IAPController* controller);
    // "1h 2m 3s", "4m 5s", "6s"; empty once the hours, minutes and seconds are all 0.
    static std::string CountdownText(float seconds);
    // What an offer gives, in words ("80 gems, 50K coins", "x2 coins forever", "Unlocks Swing", ...).
    static std::string GivesText(const IAPContentData& row, const ::Database* database);

private:
    void Paid();
    glm::vec3 BuyPosition() const;

    engine::Subscription buyClick_, infoClick_;
};

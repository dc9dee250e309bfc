#pragma once
// One offer of the shop list: its picture, name, what it gives and its price, and the buy
// button that runs the purchase: real money through the store controller, gems from the
// wallet, or a rewarded video. A paid offer raises onBought; the shop grants it.

#include <string>

#include <glm/vec3.hpp>

#include "data/IAPContentData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class IAPController;
struct Database;

class IAPContent : public engine::Component {
public:
    using OnRowPosition = engine::Event<const IAPContentData&, glm::vec3>;
    // (title, description); empty texts leave the panel's own.
    using OnCannotBuy = engine::StaticEvent<const std::string&, const std::string&>;

    // Scene references; absent parts are skipped.
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;                // what the offer gives
    engine::Ref<engine::Text> txtNewPrice;            // the price on the buy button
    engine::Ref<engine::GameObject> objCurrencyIcon;  // the gem beside a gem price
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> buy;

    // Run time.
    IAPContentData m_IAPContentData;
    engine::Ref<IAPController> iapController;
    bool IsFromInfoPanel = false;  // a row shown inside the offer panel, which buys by itself

    OnRowPosition onTap;     // every tap on the buy button, before anything else
    OnRowPosition onBought;  // the offer is paid
    // The gems for a gem price were short.
    static inline OnCannotBuy onCannotBuy{"IAPContent.onCannotBuy"};

    void Awake() override;
    void OnDestroy() override;

    void Initialize(const IAPContentData& row, IAPController* controller,
                    const ::Database* database = nullptr);
    void RefreshPrice();
    // The purchase, as the buy button runs it.
    void OnBuyTap();

    // Gems charged for a gem offer: PurchaseCost less DiscountPerc percent.
    static float GemPrice(const IAPContentData& row);
    // What an offer gives, in words ("80 gems, 50K coins", "x2 coins forever", "Unlocks Swing", ...).
    static std::string GivesText(const IAPContentData& row, const ::Database* database);

private:
    void Paid();
    glm::vec3 BuyPosition() const;

    engine::Subscription buyClick_;
};

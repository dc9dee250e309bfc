#pragma once
// The price sign over an unbuilt ride: shows the price, whether the player can
// afford it, and reports taps on it.

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchaseMe : public engine::Component {
public:
    using NoArg = engine::Event<>;

    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> freePart;
    engine::Ref<engine::GameObject> pricedPart;
    engine::Ref<engine::GameObject> enoughSign;     // tappable: the player can afford it
    engine::Ref<engine::GameObject> notEnoughSign;  // tappable: the player cannot
    SuperBigFloat price;
    bool isLastActive = false;
    NoArg onPurchaseTap;
    NoArg onEnoughTap;
    NoArg onNotEnoughTap;
    NoArg OnEnoughTap;     // scene-wired
    NoArg OnNotEnoughTap;  // scene-wired

    void Awake() override;
    void SetPrice(const SuperBigFloat& newPrice, bool isFree);

    // The sign part a tap would hit now (the enough or the not-enough sign), if shown.
    engine::GameObject* TappablePart() const;

private:
    void RefreshSigns();
    void OnTap(engine::GameObject* tapped);
    void OnSkinsPause(bool isPause);
    bool AnySignShown() const;

    std::vector<engine::Subscription> subscriptions_;
};

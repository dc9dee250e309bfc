/*
 * Turns a price and the player's coin balance into one of two visible signs, and turns taps on
 * those signs into events. Awake wires the inputs: the hold signal, taps on purchase signs and
 * changes of the coin balance. SetPrice stores the price, so RefreshSigns can compare it again
 * whenever the balance moves. Which sign is up is read back from the sign objects themselves, not
 * kept in a flag.
 */
#include "park/PurchaseMe.h"

#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/PlayTime.h"
#include "park/Tap.h"
#include "save/PlayerSave.h"

namespace {

// Null without an owner or a save; RefreshSigns then shows the not-enough sign.
Currency* Coins() {
    GameDataController* gdc = GameServices::Owner();
    return gdc && gdc->playerSave ? &gdc->PlayerSave().data.softCurrency : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& part) {
    return part && part->activeSelf();
}

}  // namespace

void PurchaseMe::Awake() {
    subscriptions_.push_back(PlayTime::onHold.Subscribe([this](bool p) { OnSkinsPause(p); }));
    subscriptions_.push_back(Tap::onPurchaseTap.Subscribe([this](engine::GameObject* go) { OnTap(go); }));
    if (Currency* coins = Coins()) {
        subscriptions_.push_back(coins->onChangeValue.Subscribe(
            [this](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) {
                // With both signs hidden there is nothing to update, and RefreshSigns would turn
                // one of them on.
                if (!AnySignShown()) return;
                RefreshSigns();
            }));
    }
}

void PurchaseMe::SetPrice(const SuperBigFloat& newPrice, bool isFree) {
    price = newPrice;
    if (priceText) priceText->SetText(price.IsGreater(1000.0f) ? price.ToString() : price.ToString("f0"));
    if (isFree) {
        Show(freePart, true);
        Show(pricedPart, false);
        Show(enoughSign, true);
        Show(notEnoughSign, false);
        return;
    }
    RefreshSigns();
}

void PurchaseMe::RefreshSigns() {
    Show(freePart, false);
    Show(pricedPart, true);
    Currency* coins = Coins();
    bool enough = coins && coins->IsGreaterOrEqual(price);
    Show(enoughSign, enough);
    Show(notEnoughSign, !enough);
}

bool PurchaseMe::AnySignShown() const {
    return Shown(enoughSign) || Shown(notEnoughSign);
}

engine::GameObject* PurchaseMe::TappablePart() const {
    // A sign's own flag stays on while a parent is off, so the whole hierarchy is asked first.
    if (!gameObject()->activeInHierarchy()) return nullptr;
    if (Shown(enoughSign)) return enoughSign.get();
    if (Shown(notEnoughSign)) return notEnoughSign.get();
    return nullptr;
}

void PurchaseMe::OnTap(engine::GameObject* tapped) {
    // An unset sign also yields null, so a null tap could match it below.
    if (!tapped) return;
    if (tapped == enoughSign.get()) {
        onEnoughTap.Invoke();
        OnEnoughTap.Invoke();
        onPurchaseTap.Invoke();
        isLastActive = false;
    } else if (tapped == notEnoughSign.get()) {
        onNotEnoughTap.Invoke();
        OnNotEnoughTap.Invoke();
        onPurchaseTap.Invoke();
    }
}

void PurchaseMe::OnSkinsPause(bool isPause) {
    // A hold hides an active sign and leaves isLastActive set, which lets the release show it
    // again. A sign that was already inactive and unmarked stays hidden.
    if (!gameObject()->activeSelf() && !isLastActive) return;
    isLastActive = true;
    if (AnySignShown()) gameObject()->SetActive(!isPause);
}

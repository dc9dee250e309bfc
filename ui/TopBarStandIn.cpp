/*
 * Copies four balances from the player's save to their labels each frame, once the save exists.
 */
#include "ui/TopBarStandIn.h"

#include "engine/UIWidgets.h"
#include "park/GameDataController.h"
#include "save/PlayerSave.h"

namespace {

// Whole numbers up to 1000, the short form above, as the counters show amounts.
std::string Amount(const SuperBigFloat& a) {
    // Strictly greater, so exactly 1000 is still written as a whole number.
    return a.IsGreater(1000.0f) ? a.ToString() : a.ToString("f0");
}

void Show(const engine::Ref<engine::Text>& text, const SuperBigFloat& amount) {
    if (!text) return;
    std::string value = Amount(amount);
    // Compared first, so a balance that did not change leaves its label untouched.
    if (text->text != value) text->text = std::move(value);
}

}  // namespace

void TopBarStandIn::Update() {
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->playerSave) return;
    const auto& data = gdc->PlayerSave().data;
    Show(coins, data.softCurrency);
    Show(gems, data.hardCurrency);
    Show(tickets, data.prestigeCurrency);
    Show(hearts, data.heartCurrency);
}

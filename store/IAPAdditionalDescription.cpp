/*
 * Fills one line of an offer in one of two forms, plain text or reward, and switches its parts on
 * or off to match. For a booster line, ShowCoinBooster comes after the reward form of Initialize,
 * because that call hides the tier marks and may show the icon again.
 */
#include "store/IAPAdditionalDescription.h"

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void IAPAdditionalDescription::HideTiers() {
    for (const auto& tier : objsCoinBoosterTier) Show(tier, false);
}

// An empty icon keeps the sprite already set, whereas the reward form below hides the image.
void IAPAdditionalDescription::Initialize(const std::string& text, const std::string& icon) {
    if (text.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    Show(objInactive, false);
    Show(objActive, true);
    gameObject()->SetActive(true);
    if (engine::Text* t = txtDescription.get()) t->SetText(text);
    if (engine::Image* img = imgIcon.get(); img && !icon.empty()) img->sprite = icon;
}

void IAPAdditionalDescription::Initialize(const std::string& name, const std::string& description,
                                          bool isAmount, const std::string& amount, const std::string& icon) {
    HideTiers();
    Show(objRewardAmount, false);
    if (engine::Text* t = txtName.get()) t->SetText(name);
    if (engine::Text* t = txtDescription.get()) t->SetText(description);
    Show(objRewardAmount, isAmount);
    if (engine::Text* t = txtRewardAmount.get()) t->SetText(amount);
    if (engine::Image* img = imgIcon.get()) {
        if (!icon.empty()) img->sprite = icon;
        img->gameObject()->SetActive(!icon.empty());
    }
    gameObject()->SetActive(true);
}

// Shows a tier mark without hiding the others; HideTiers has to have run before. A tier outside
// the list shows no mark, but the multiplier is still written: 3 gives 3 followed by a smaller x.
void IAPAdditionalDescription::ShowCoinBooster(int tier, float multiplier) {
    if (engine::Image* img = imgIcon.get()) img->gameObject()->SetActive(false);
    if (tier >= 0 && static_cast<size_t>(tier) < objsCoinBoosterTier.size())
        Show(objsCoinBoosterTier[static_cast<size_t>(tier)], true);
    const std::string text = engine::NumberText::Format(multiplier, "f0") + "<size=70%>x</size>";
    for (const auto& ref : txtCoinBoosterMultiplier) {
        if (engine::Text* t = ref.get()) t->SetText(text);
    }
}

void IAPAdditionalDescription::TurnOff() {
    HideTiers();
    Show(objRewardAmount, false);
    gameObject()->SetActive(false);
}

// Tells the line's own switch, so a line under a hidden parent still counts as shown.
bool IAPAdditionalDescription::IsShow() const {
    return gameObject()->activeSelf();
}

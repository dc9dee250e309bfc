/*
 * Fills and switches the prompt and collect views of a reward panel, leaving what each button does
 * to the derived class. Awake ties the buttons and the world spawn to handlers through
 * subscriptions kept as long as the panel. ShowEntry writes one entry's texts and icon into both
 * views at once, so the later move from prompt to collect needs no new data. The small show and
 * hide methods then toggle the object lists, and two queries tell which view is up.
 */
#include "rewards/RewardOrderPanel.h"

#include <algorithm>
#include <cmath>

#include "data/BoosterContentData.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/World.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "ui/UI_Panel.h"

// A button without a scene reference is left out, so a panel may lack some of them.
void RewardOrderPanel::Awake() {
    auto& s = subscriptions_;
    s.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawn(w); }));
    if (freeButton) s.push_back(freeButton->onClick.Subscribe([this] { OnFreeTap(); }));
    if (watchAdsButton) s.push_back(watchAdsButton->onClick.Subscribe([this] { OnWatchAdsTap(); }));
    if (continueCollectButton)
        s.push_back(continueCollectButton->onClick.Subscribe([this] { GiveRewardCallbackContinueButton(); }));
    if (xCollectButton)
        s.push_back(xCollectButton->onClick.Subscribe([this] { GiveRewardCallbackXButton(); }));
}

void RewardOrderPanel::OnWorldSpawn(World* w) {
    world = w;
}

namespace {

// A span in whole hours when it has any, else in whole minutes when it has any, else in
// seconds: "2 Hours", "5 Minutes", "45 Seconds".
std::string SpanText(float seconds) {
    // The larger unit wins and the remainder is dropped: 5400 seconds give 5400 / 3600 = 1, so "1
    // Hours", with the half hour unsaid.
    const long long whole = static_cast<long long>(std::floor(static_cast<double>(seconds)));
    if (whole / 3600 > 0) return std::to_string(whole / 3600) + " Hours";
    if (whole / 60 > 0) return std::to_string(whole / 60) + " Minutes";
    // A negative span reads as "0 Seconds".
    return std::to_string(std::max(whole, 0LL)) + " Seconds";
}

}  // namespace

RewardOrderPanel::BoosterTexts RewardOrderPanel::BoosterSpanTexts(float coinMultiplier, float coinSeconds,
                                                                  float speedSeconds) {
    BoosterTexts texts;
    texts.coin =
        "x" + engine::NumberText::Default(coinMultiplier) + " Coin Booster for " + SpanText(coinSeconds);
    texts.speed = "Fireworks Booster for " + SpanText(speedSeconds);
    return texts;
}

bool RewardOrderPanel::ShowEntry(int reward, float amount, float amountAds, const SuperBigFloat& coinBase,
                                 const std::string& coinFormat, const BoosterContentData* coinBoosterData,
                                 const BoosterContentData* speedBoosterData) {
    // All icons of both views go off first, otherwise the previous entry's kind would stay beside
    // the new one.
    SetActive(rewards, false);
    SetActive(rewardsCollect, false);
    float shown = amount;
    // A positive video amount makes this a video entry and replaces the free amount in all the
    // texts.
    const bool isAds = amountAds > 0;
    if (isAds) shown = amountAds;

    // An amount of zero or less leaves the base as it is: base 500 shows 1500 for amount 3, but
    // 500 for amount 0.
    const SuperBigFloat coins = shown > 0 ? coinBase.Multiply(shown) : coinBase;
    std::string coinText;
    // Exactly 1000 still takes the whole number form.
    if (!coins.IsGreater(1000.0f)) {
        coinText = coins.ToString("f0");
    } else {
        coinText = coinFormat.empty() ? coins.ToString() : coins.ToString(coinFormat, true);
    }
    const std::string gemText = engine::NumberText::Default(shown);
    SetText(softCurrencyRewardText, coinText);
    SetText(softCurrencyRewardCollectText, coinText);
    SetText(hardCurrencyRewardText, gemText);
    SetText(hardCurrencyRewardCollectText, gemText);

    // Missing booster data counts as zero, so its text reads "0 Seconds" instead of keeping an old
    // one.
    const float coinDuration = coinBoosterData ? coinBoosterData->data.Booster_Duration : 0.0f;
    const float coinMultiplier = coinBoosterData ? coinBoosterData->data.Booster_Multiplier : 0.0f;
    const float speedDuration = speedBoosterData ? speedBoosterData->data.Booster_Duration : 0.0f;
    // The amount stretches the time, not the multiplier: amount 2 with a duration of 1800 gives
    // 3600 seconds, "1 Hours".
    const BoosterTexts boosters =
        BoosterSpanTexts(coinMultiplier, shown * coinDuration, shown * speedDuration);
    SetText(cashBoosterTimerText, boosters.coin);
    SetText(cashBoosterTimerCollectText, boosters.coin);
    SetText(speedBoosterTimerText, boosters.speed);
    SetText(speedBoosterTimerCollectText, boosters.speed);

    // A kind outside 0 to 3 falls back to icon 0, which keeps the index below valid.
    const int icon = reward >= 0 && reward < kRewardKinds ? reward : 0;
    for (auto* icons : {&rewards, &rewardsCollect}) {
        // The lists are filled apart from the code and may be shorter than the number of kinds.
        if (static_cast<size_t>(icon) < icons->size()) {
            if (engine::GameObject* go = (*icons)[static_cast<size_t>(icon)].get()) go->SetActive(true);
        }
    }
    if (freeObj) freeObj->SetActive(!isAds);
    if (watchAdsObj) watchAdsObj->SetActive(isAds);
    SetText(txtDescription, isAds ? "Get" : "Watch to Get");
    return isAds;
}

void RewardOrderPanel::ShowPrompt() {
    if (uiPanel) uiPanel->Show();
    SetActive(collectObj, false);
    SetActive(promptObj, true);
}

void RewardOrderPanel::HidePrompt() {
    SetActive(promptObj, false);
}

// Leaves the prompt's objects alone: HidePrompt has to be called as well for the collect view to
// stand by itself.
void RewardOrderPanel::ShowCollect() {
    SetActive(collectObj, true);
}

void RewardOrderPanel::ShowPanel() {
    if (uiPanel) uiPanel->Show();
}

void RewardOrderPanel::HidePanel() {
    if (uiPanel) uiPanel->Hide();
}

bool RewardOrderPanel::IsPromptShown() const {
    if (!uiPanel || !uiPanel->IsShown()) return false;
    // One visible part is enough, and a part under a hidden parent does not count.
    for (const auto& part : promptObj) {
        if (part && part->activeInHierarchy()) return true;
    }
    return false;
}

bool RewardOrderPanel::IsCollectShown() const {
    if (!uiPanel || !uiPanel->IsShown()) return false;
    for (const auto& part : collectObj) {
        if (part && part->activeInHierarchy()) return true;
    }
    return false;
}

glm::vec3 RewardOrderPanel::ButtonPosition(const engine::Ref<engine::Button>& button) const {
    // Flights start from the pressed button as drawn; without one, from the panel itself.
    const engine::Button* b = button.get();
    return b ? UI_Coin_Fly_Effect::ScreenPoint(*b) : UI_Coin_Fly_Effect::ScreenPoint(*this);
}

glm::vec3 RewardOrderPanel::FreeButtonPosition() const {
    return ButtonPosition(freeButton);
}

void RewardOrderPanel::SetActive(const std::vector<engine::Ref<engine::GameObject>>& parts, bool on) {
    for (const auto& part : parts) {
        if (engine::GameObject* go = part.get()) go->SetActive(on);
    }
}

void RewardOrderPanel::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

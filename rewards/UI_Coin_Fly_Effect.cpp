/*
 * Turns reward events into bursts of flying icons and reports the first and last landings. Awake
 * subscribes to the senders and to the targets' announcements; OnFireParticle keeps the rewards of
 * its own currency, picks destination and count, and PlayCoinFlyEffect launches icons obtained
 * from TakeIcon. Each icon returns through ParticleArrivedCallback, which moves it from objectList
 * to objectPool. Events carry screen pixels, so their points must pass through CanvasPoint before
 * an icon can use them.
 */
#include "rewards/UI_Coin_Fly_Effect.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/ScreenPoint.h"
#include "park/Structures.h"
#include "progression/ExperiencePanel.h"
#include "progression/PrestigeSuccessfulPanel.h"
#include "progression/QuestPanel.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/Emoji.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/UI_Coin_Fly_Move.h"
#include "rewards/UI_Coin_Fly_Target.h"
#include "store/IAPPanel.h"
#include "ui/Currency_Lerp.h"
#include "ui/OfflinePanel.h"
#include "ui/SfxController.h"

namespace {

// Every event that sends a reward to its counter. A granting panel joins with one line here.
const std::vector<UI_Coin_Fly_Effect::RewardSendEvent*>& RewardSenders() {
    static const std::vector<UI_Coin_Fly_Effect::RewardSendEvent*> events = {
        &ExperiencePanel::onRewardSendPosition,
        &PrestigeSuccessfulPanel::onRewardSendPosition,
        &Structures::onRewardSendPosition,
        &OfflinePanel::onRewardSendPosition,
        &QuestPanel::onRewardSendPosition,
        &DailyRewardPanel::onRewardSendPosition,
        &Floating_Chest_Box_Panel::onRewardSendPosition,
        &EmojiPanel::onRewardSendPosition,
        &Emoji::onRewardSendPosition,
        &IAPPanel::onRewardSendPosition,
    };
    return events;
}

// Read anew at each call, so a changed screen size counts from the next conversion on.
glm::vec2 Screen() {
    return {static_cast<float>(engine::Device::screenWidth()),
            static_cast<float>(engine::Device::screenHeight())};
}

}  // namespace

// The handlers capture this, so the subscriptions must not outlive the effect; OnDestroy drops
// them.
void UI_Coin_Fly_Effect::Awake() {
    for (RewardSendEvent* event : RewardSenders()) {
        subscriptions_.push_back(event->Subscribe(
            [this](glm::vec3 pos, const SuperBigFloat& amount, CurrencyType type, bool doubled, int fixed) {
                OnFireParticle(pos, amount, type, doubled, fixed);
            }));
    }
    subscriptions_.push_back(UI_Coin_Fly_Target::onUICoinFlyTargetActive.Subscribe(
        [this](CurrencyType type, engine::RectTransform* rect, UI_Coin_Fly_Target* target) {
            OnEndPosNewTargetActive(type, rect, target);
        }));
}

void UI_Coin_Fly_Effect::OnDestroy() {
    subscriptions_.clear();
}

void UI_Coin_Fly_Effect::OnFireParticle(glm::vec3 pos, const SuperBigFloat& amount, CurrencyType currencyType,
                                        bool doubled, int fixedParticleCount) {
    // Every effect hears every sender, so this test is what keeps a reward from flying once per
    // currency.
    if (currencyType != currency.currencyType) return;
    // The next reward overwrites these two, but each icon is given its own copy at launch, so a
    // burst still in the air keeps its amount.
    incomeAmount = amount;
    isDouble = doubled;
    glm::vec3 destination;
    // An announced target takes precedence over the main counter. Its Currency_Lerp is given this
    // effect before the burst starts, so it is set by the time an icon lands.
    if (engine::RectTransform* target = endPosNewTarget.get()) {
        destination = CanvasPoint(*target);
        UI_Coin_Fly_Target* announcer = lastUICoinFlyTarget.get();
        if (announcer && announcer->currencyLerp) announcer->currencyLerp->SetUICoinFlyEffect(this);
    } else if (engine::RectTransform* counter = endPos.get()) {
        destination = CanvasPoint(*counter);
    } else {
        engine::Debug::Log("UI_Coin_Fly_Effect: " + gameObject()->name() + " has no endPos");
        return;
    }
    // With the default counts, a fixed count of 3 gives 3 icons, while 0 gives 15 for a doubled
    // reward and 5 for a plain one.
    int count =
        fixedParticleCount > 0 ? fixedParticleCount : (doubled ? particleCountDoubleReward : particleCount);
    // A burst without icons would never land, and the counter would wait for it.
    count = std::max(1, count);
    PlayCoinFlyEffect(CanvasPoint(pos), destination, count);
}

void UI_Coin_Fly_Effect::OnEndPosNewTargetActive(CurrencyType currencyType, engine::RectTransform* rect,
                                                 UI_Coin_Fly_Target* target) {
    if (currencyType != currency.currencyType) return;
    // A withdrawal arrives with a null rect, which sends later bursts back to endPos. The target
    // is stored even then, but OnFireParticle reads it only while a rect is set.
    SetEndPosNewTarget(rect);
    lastUICoinFlyTarget = target;
}

engine::RectTransform* UI_Coin_Fly_Effect::EndPosNewTarget() const {
    return endPosNewTarget.get();
}

void UI_Coin_Fly_Effect::SetEndPosNewTarget(engine::RectTransform* rect) {
    endPosNewTarget = rect;
}

void UI_Coin_Fly_Effect::PlayCoinFlyEffect(glm::vec3 startPos, glm::vec3 destination, int count) {
    // A number no burst in the air has, so that each burst's first landing is told once.
    const int burst = nextFireCount_++;
    fireCounts.push_back(burst);
    if (engine::ParticleSystem* decor = decorParticle.get()) {
        if (auto* rt = decor->gameObject()->GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = glm::vec2(startPos);
        } else {
            decor->transform()->SetPosition(startPos);
        }
        decor->Play();
    }
    // All icons are counted in the air before any flies: one that lands at once must not
    // find the list empty and tell the counter the flight is over.
    std::vector<UI_Coin_Fly_Move*> icons;
    // The max matters for a negative count, which would turn into a huge size in the cast;
    // TestFire passes particleCount unchecked.
    icons.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        UI_Coin_Fly_Move* icon = TakeIcon(startPos);
        objectList.emplace_back(icon);
        icons.push_back(icon);
    }
    // The callback holds a Ref instead of this, so an icon that lands after the effect is gone
    // reports to nobody.
    const engine::Ref<UI_Coin_Fly_Effect> self(this);
    auto arrived = [self](UI_Coin_Fly_Move* icon) {
        if (UI_Coin_Fly_Effect* effect = self.get()) effect->ParticleArrivedCallback(icon);
    };
    for (UI_Coin_Fly_Move* icon : icons) {
        icon->PlayCoinFlyEffect(lerpCurve, arrived, burst, incomeAmount, isDouble, destination,
                                lerpCurveTimer, burstPower, burstTimer, lerpTimerUncertainty,
                                timerOverLapTime);
    }
    onPlay.Invoke();
}

// Reuses the icon that has been free longest, dropping dead entries on the way, and builds a new
// one only when the pool is empty. After a burst of 5 has landed, a burst of 15 takes those 5 and
// creates 10.
UI_Coin_Fly_Move* UI_Coin_Fly_Effect::TakeIcon(glm::vec3 start) {
    while (!objectPool.empty()) {
        UI_Coin_Fly_Move* icon = objectPool.front().get();
        objectPool.erase(objectPool.begin());
        if (!icon) continue;
        // Must be set before the launch, because the flight reads its starting point from the
        // icon.
        icon->SetPosition(start);
        return icon;
    }
    engine::GameObject* go = engine::GameObject::Create("Icon", transform());
    go->AddComponent<engine::RectTransform>()->Place({0, 0}, glm::vec2(start), imageSize);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = currency.icon;
    // Keeps an icon in flight from catching taps meant for the widgets below it.
    image->raycastTarget = false;
    auto* icon = go->AddComponent<UI_Coin_Fly_Move>();
    icon->SetPosition(start);
    return icon;
}

// Flies to endPos even while another target is announced, and carries the amount and doubling of
// the last reward fired.
void UI_Coin_Fly_Effect::TestFire() {
    if (!endPos) {
        engine::Debug::Log("UI_Coin_Fly_Effect: " + gameObject()->name() + " has no endPos");
        return;
    }
    glm::vec3 from(0.0f);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) from = CanvasPoint(*rt);
    PlayCoinFlyEffect(from, CanvasPoint(*endPos), particleCount);
}

// The first landing is told per burst, the last one per effect. With bursts of 5 and 3 in the air
// together, the first-landing event fires twice and the last-landing event once, with the eighth
// icon's amount. A burst of one icon raises both, first before last.
void UI_Coin_Fly_Effect::ParticleArrivedCallback(UI_Coin_Fly_Move* icon) {
    if (!icon) return;
    auto burst = std::find(fireCounts.begin(), fireCounts.end(), icon->fireCount);
    if (burst != fireCounts.end()) {
        // Taking the number out makes the burst's later icons miss this branch.
        fireCounts.erase(burst);
        if (SfxController* sfx = arrivalSfx.get()) sfx->Play();
        onFirstUICoinFlyEffectArrived.Invoke(icon->amount, icon->isDouble);
    }
    if (SfxController* sfx = iconSfx.get()) sfx->Play();
    auto flying = std::find(objectList.begin(), objectList.end(), icon);
    if (flying != objectList.end()) {
        objectList.erase(flying);
        // Raised before the icon is pooled, so a listener that starts a new burst here cannot be
        // given this same icon.
        if (objectList.empty()) onLastUICoinFlyEffectArrived.Invoke(icon->amount, icon->isDouble);
    }
    // An icon listed twice in the pool could be handed to two flights at once.
    if (std::find(objectPool.begin(), objectPool.end(), icon) == objectPool.end())
        objectPool.emplace_back(icon);
}

glm::vec3 UI_Coin_Fly_Effect::ScreenPoint(const engine::Component& widget) {
    const auto* rt = widget.gameObject()->GetComponent<engine::RectTransform>();
    // Without a rectangle the middle of the screen stands in, for example (540, 960) on a 1080 by
    // 1920 screen.
    if (!rt) {
        engine::Debug::Log("UI_Coin_Fly_Effect: " + widget.gameObject()->name() + " is not a widget");
        return glm::vec3(Screen() * 0.5f, 0.0f);
    }
    return glm::vec3(rt->ScreenRect(Screen()).center(), 0.0f);
}

glm::vec3 UI_Coin_Fly_Effect::ScreenPoint(const glm::vec3& worldPosition) {
    return ScreenPoint::OfWorld(worldPosition);
}

// Walks up to the top without stopping at the first hit, so the outermost canvas decides when
// canvases are nested. No canvas, or a scale of 0 or less, gives 1, which protects the division in
// CanvasPoint.
float UI_Coin_Fly_Effect::CanvasScale() const {
    const engine::Canvas* root = nullptr;
    for (const engine::Transform* t = transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) root = canvas;
    }
    const float scale = root ? root->ScaleFor(Screen()) : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

glm::vec3 UI_Coin_Fly_Effect::CanvasPoint(glm::vec3 screenPoint) const {
    // The icons hang from the bottom left of the effect's rectangle.
    glm::vec2 origin(0.0f);
    // With the rectangle's corner at (100, 50) and a scale of 2, the pixel (500, 250) becomes
    // (200, 100).
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) origin = rt->ScreenRect(Screen()).min;
    return glm::vec3((glm::vec2(screenPoint) - origin) / CanvasScale(), 0.0f);
}

glm::vec3 UI_Coin_Fly_Effect::CanvasPoint(const engine::RectTransform& rect) const {
    return CanvasPoint(glm::vec3(rect.ScreenRect(Screen()).center(), 0.0f));
}

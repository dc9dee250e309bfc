/*
 * Runs one pooled bubble over a visitor, from its appearance through a countdown or a tap to its
 * return to the pool. ShowPopup binds the controller and manager and starts an ordinary bubble;
 * the video and heart variants change the kind flags and restart the same countdown. An ordinary
 * tap is paid here from the world's idle earning, while a special tap just raises an event and
 * waits for the listener to redeem the bubble. The kind flags and isTap are shared by the
 * countdown, the visibility switch and the redeeming methods, so they must be set before the look
 * is chosen.
 */
#include "rewards/Emoji.h"

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/Tap.h"
#include "park/World.h"
#include "rewards/GuestEmojiController.h"
#include "rewards/GuestEmojiManager.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"
#include "ui/TutorialManager.h"

void Emoji::Awake() {
    tap_ = Tap::onEmojiTap.Subscribe([this](engine::GameObject* tapped) { OnEmojiTap(tapped); });
}

const char* Emoji::Kind() const {
    if (isRewardedVideo) return "video";
    if (isHeart) return "heart";
    return "normal";
}

// Looks at the whole hierarchy: a bubble under a hidden parent counts as not shown even if its own
// flag is on.
bool Emoji::IsShown() const {
    return gameObject()->activeInHierarchy();
}

// Turns on the given look and turns off the others; null turns off all three. ShowRoutine calls
// this each frame for special bubbles, so parts already in the right state are left untouched.
void Emoji::ShowLook(engine::GameObject* look) {
    for (const engine::Ref<engine::GameObject>& part : {normalEmoji, videoEmoji, heartEmoji}) {
        engine::GameObject* go = part.get();
        if (go && go->activeSelf() != (go == look)) go->SetActive(go == look);
    }
}

// A missing controller, visitor or model counts as hidden, which ends an ordinary bubble's
// countdown.
bool Emoji::VisitorModelShown() const {
    const GuestEmojiController* controller = guestEmojiController.get();
    const Visitor* visitor = controller ? controller->visitor.get() : nullptr;
    const engine::Transform* model = visitor ? visitor->model.get() : nullptr;
    return model && model->gameObject()->activeInHierarchy();
}

void Emoji::ShowPopup(GuestEmojiController* controller, GuestEmojiManager* manager, const std::string& icon,
                      float lifeTime, float popupHeight) {
    guestEmojiController = controller;
    guestEmojiManager = manager;
    // An empty icon keeps the picture already set.
    if (emojiImage && !icon.empty()) emojiImage->sprite = icon;
    timer = lifeTime;
    // A bubble from the pool may still carry the flags of its last use, and ShowRoutine reads them
    // at once.
    isTap = false;
    isRewardedVideo = false;
    isHeart = false;
    if (controller) controller->currentEmoji = this;
    transform()->SetLocalPosition({0, popupHeight, 0});
    gameObject()->SetActive(true);
    ShowLook(normalEmoji.get());
    StartRoutine(kShow, ShowRoutine());
}

// Does not activate the bubble's own object; SetActiveEmoji does that before calling here.
void Emoji::ShowSpecial() {
    timer = kSpecialLife;
    isTap = false;
    ShowLook(isRewardedVideo ? videoEmoji.get() : heartEmoji.get());
    StartRoutine(kShow, ShowRoutine());
}

void Emoji::ShowRewardedVideoPopup() {
    isRewardedVideo = true;
    isHeart = false;
    ShowSpecial();
}

void Emoji::ShowHeartPopup() {
    isHeart = true;
    isRewardedVideo = false;
    ShowSpecial();
}

// Counts the life down frame by frame: with 1 second of life and frames of 0.25 the loop waits
// four frames. An ordinary bubble also ends as soon as its visitor's model is hidden.
engine::Routine Emoji::ShowRoutine() {
    while (timer > 0 && !isTap) {
        const bool shown = VisitorModelShown();
        const bool special = isRewardedVideo || isHeart;
        if (!shown && !special) break;
        // A special bubble stays with its visitor, out of sight while the visitor is.
        if (special) ShowLook(shown ? (isRewardedVideo ? videoEmoji.get() : heartEmoji.get()) : nullptr);
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime();
    }
    // A tapped ordinary bubble is released by OnEmojiTap, so testing isTap keeps it from going
    // back to the pool twice.
    if (!isRewardedVideo && !isHeart && !isTap) Release(false, false);
}

// Hides the bubble without returning it to the pool or unlinking the controller. With both kind
// flags cleared, SetActiveEmoji(true) will not bring it back.
void Emoji::HideSpecialPopup(bool tapped) {
    isTap = tapped;
    isRewardedVideo = false;
    isHeart = false;
    gameObject()->SetActive(false);
}

void Emoji::SetActiveEmoji(bool isOn) {
    const bool special = isRewardedVideo || isHeart;
    if (!isOn) {
        // An ordinary bubble that was already released is inactive, so this also prevents a second
        // release.
        if (!gameObject()->activeSelf()) return;
        // An ordinary bubble hidden before its time is over is done with; a special one
        // waits for its visitor to show again.
        if (special) {
            gameObject()->SetActive(false);
        } else {
            Release(false, false);
        }
        return;
    }
    if (isTap || !special) return;
    gameObject()->SetActive(true);
    ShowSpecial();
}

void Emoji::Release(bool isRewardedVideoSuccess, bool isHeartSuccess) {
    if (GuestEmojiController* controller = guestEmojiController.get()) {
        // The controller may already hold a newer bubble; that link must survive the release of
        // this one.
        if (controller->currentEmoji == this) controller->currentEmoji.reset();
    }
    if (GuestEmojiManager* manager = guestEmojiManager.get()) {
        manager->ReturnToPool(gameObject(), isRewardedVideoSuccess, isHeartSuccess);
    } else {
        gameObject()->SetActive(false);
    }
}

void Emoji::OnEmojiTap(engine::GameObject* tapped) {
    if (TutorialManager::inTutorial.get() || tapped != gameObject() || !IsShown()) return;
    // Stopped before the kinds part ways, so the countdown cannot release the bubble while its tap
    // is being handled.
    StopRoutine(kShow);
    if (isHeart) {
        onHeartTap.Invoke(this);
        return;
    }
    if (isRewardedVideo) {
        onShowConfirm.Invoke(this);
        return;
    }
    isTap = true;
    // Position and world are read before Release, because afterwards the bubble belongs to the
    // pool and its links can no longer be relied on.
    const glm::vec3 pos = GetVisitorPosition();
    GuestEmojiManager* manager = guestEmojiManager.get();
    World* world = manager ? manager->world.get() : nullptr;
    Release(true, false);
    GameDataController* gdc = GameServices::Owner();
    if (!world || !gdc || !gdc->playerSave || !gdc->gameData) {
        engine::Debug::Log("Emoji: no world or save to pay the tap from");
        return;
    }
    SuperBigFloat coins = world->GetIdleEarning(true);
    const float factor = gdc->GameData().data.normalEmojiCoinReward;
    // An earning of 20 with a factor of 5 pays 100; a factor of zero or less leaves the earning as
    // it is.
    if (factor > 0) coins = coins.Multiply(factor);
    ::PlayerSave& save = gdc->PlayerSave();
    save.GiveMeSoftCurrency(coins, true);
    onRewardSendPosition.Invoke(pos, coins, CurrencyType::soft, false, save.GetBoosterCount() + 2);
}

void Emoji::OnConfirmedWatchRewardedVideo(bool isFree, Action callback) {
    // Stored before the branch, because the free path runs the callback before this method
    // returns.
    successCallback = std::move(callback);
    if (isFree) {
        OnRewardedVideoWatched(true);
        return;
    }
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("Emoji: no ad manager");
        return;
    }
    // The answer may come after the bubble is gone (a scene reload during the video).
    engine::Ref<Emoji> self(this);
    ads->ShowRewardedVideo([self](bool isSuccess) {
        if (Emoji* emoji = self.get()) emoji->OnRewardedVideoWatched(isSuccess);
    });
}

void Emoji::OnRewardedVideoWatched(bool isSuccess) {
    // A failed video leaves the bubble and the callback as they were, so the offer can be tried
    // again.
    if (!isSuccess) return;
    // Redeemed once: a second answer finds an ordinary bubble.
    if (!isRewardedVideo) {
        engine::Debug::Log("Emoji: the video bubble was already redeemed");
        return;
    }
    isTap = true;
    // The controller is told first, while its currentEmoji can still point here; Release cuts that
    // link.
    if (GuestEmojiController* controller = guestEmojiController.get()) controller->SuccessRewardedVideo();
    Release(true, false);
    // Moved out and cleared before the call, so the callback cannot run twice and may itself store
    // a new one.
    Action done = std::move(successCallback);
    successCallback = nullptr;
    if (done) done();
    onVideoSuccess.Invoke();
}

// Ends a heart bubble in the same order as a redeemed video. The heart itself is credited by
// EmojiPanel::OnHeartTap, which calls this last.
void Emoji::OnHeartTap() {
    if (!isHeart) return;
    isTap = true;
    if (GuestEmojiController* controller = guestEmojiController.get()) controller->SuccessHeart();
    Release(false, true);
    Action done = std::move(successCallback);
    successCallback = nullptr;
    if (done) done();
    onHeartSuccess.Invoke();
}

glm::vec3 Emoji::GetVisitorPosition() const {
    const GuestEmojiController* controller = guestEmojiController.get();
    const Visitor* visitor = controller ? controller->visitor.get() : nullptr;
    // Without a visitor the bubble's own position serves instead.
    return UI_Coin_Fly_Effect::ScreenPoint(visitor ? visitor->transform()->position()
                                                   : transform()->position());
}

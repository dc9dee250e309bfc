/*
 * Decides when a visitor shows a bubble and which kind; the bubble itself comes from the listener
 * of onShowEmoji. EntityUpdate counts time and rolls through DoEmoji, while the two Trigger
 * methods ask for a special bubble and set a flag that blocks ordinary rolls. The Success methods
 * redeem a special bubble, and ResetVariable drops what is pending. The listener has to set
 * currentEmoji before Invoke returns, as ShowSpecial reads it straight after.
 */
#include "rewards/GuestEmojiController.h"

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "rewards/Emoji.h"
#include "rewards/GuestEmojiManager.h"
#include "rewards/SkinsPanel.h"
#include "ui/TutorialManager.h"

GuestEmojiController::Frame GuestEmojiController::Frame::Current() {
    Frame f;
    f.deltaTime = engine::Time::deltaTime();
    f.isSkinsSelecting = SkinsPanel::IsSkinsSelecting();
    return f;
}

void GuestEmojiController::EntityUpdate(const Frame& frame) {
    // A duration of 0 meets this test at once, which switches the rolls off.
    if (t >= duration || frame.isSkinsSelecting) return;
    Visitor* v = StepVisitor();
    if (!v || !v->isActive || v->visitorState == Visitor::VisitorState::action || currentEmoji) return;
    t += frame.deltaTime;
    if (t < duration) return;
    // The overshoot is dropped, not carried over: 0.98 + 0.05 passes a duration of 1 and restarts
    // from 0, so a long frame gives one roll.
    t = 0;
    DoEmoji(v->visitorState);
}

Visitor* GuestEmojiController::StepVisitor() {
    // The raw pointer is resolved again when the Ref names another visitor or a watched object has
    // been released since. A null result is cached as well, until one of the two changes.
    if (visitorReleases_ != static_cast<uint32_t>(engine::Object::WatchedReleaseCount()) ||
        visitor.id() != visitorId_) {
        visitor_ = visitor.get();
        visitorId_ = visitor.id();
        engine::Object::Watch(visitor_);
        visitorReleases_ = static_cast<uint32_t>(engine::Object::WatchedReleaseCount());
    }
    return visitor_;
}

void GuestEmojiController::DoEmoji(Visitor::VisitorState vState) {
    if (TutorialManager::inTutorial.get() || isRewardedVideo || isHeart || !emojiGroups) return;
    GameDataController* gdc = GameServices::Owner();
    if (!gdc || !gdc->gameData) return;
    const float chance = gdc->GameData().data.normalEmojiChance;
    // Each matching group is a roll of its own; the first that succeeds shows one of its pictures.
    for (const EmojiGroup& group : *emojiGroups) {
        if (group.visitorState != vState || group.images.empty()) continue;
        // Range leaves out its upper end, so a chance of 30 wins on rolls 0 to 29. Two matching
        // groups at 30 give 51 in 100 overall.
        const int roll = engine::Random::Range(0, 100);
        if (chance > static_cast<float>(roll)) {
            const int pick = engine::Random::Range(0, static_cast<int>(group.images.size()));
            onShowEmoji.Invoke(this, group.images[static_cast<size_t>(pick)], emojiParent.get());
            return;
        }
    }
}

Emoji* GuestEmojiController::ShowSpecial() {
    onShowEmoji.Invoke(this, std::string(), emojiParent.get());
    Emoji* emoji = currentEmoji.get();
    if (!emoji) engine::Debug::Log("GuestEmojiController: no emoji manager gave a bubble");
    return emoji;
}

void GuestEmojiController::TriggerRewardedVideoEmoji(Action callback) {
    successRewardedVideoCallback = std::move(callback);
    isRewardedVideo = true;
    isHeart = false;
    Emoji* emoji = ShowSpecial();
    if (!emoji) return;
    emoji->ShowRewardedVideoPopup();
    // Handed out during a ride: it shows once the visitor gets off.
    Visitor* v = visitor.get();
    if (v && v->visitorState == Visitor::VisitorState::action) emoji->SetActiveEmoji(false);
}

void GuestEmojiController::TriggerHeartEmoji(Action callback) {
    successHeartCallback = std::move(callback);
    isHeart = true;
    isRewardedVideo = false;
    Emoji* emoji = ShowSpecial();
    if (!emoji) return;
    emoji->ShowHeartPopup();
    Visitor* v = visitor.get();
    if (v && v->visitorState == Visitor::VisitorState::action) emoji->SetActiveEmoji(false);
}

void GuestEmojiController::SuccessRewardedVideo() {
    isRewardedVideo = false;
    // Moved out and cleared before the call, so a callback that triggers a new special bubble can
    // store its own without losing it.
    Action done = std::move(successRewardedVideoCallback);
    successRewardedVideoCallback = nullptr;
    if (done) done();
}

void GuestEmojiController::SuccessHeart() {
    isHeart = false;
    Action done = std::move(successHeartCallback);
    successHeartCallback = nullptr;
    if (done) done();
}

void GuestEmojiController::ResetVariable(bool isTap) {
    t = 0;
    isRewardedVideo = false;
    isHeart = false;
    // Dropped without being called: the offer lapses unredeemed.
    successRewardedVideoCallback = nullptr;
    successHeartCallback = nullptr;
    Emoji* emoji = currentEmoji.get();
    if (!emoji) return;
    emoji->HideSpecialPopup(isTap);
    // A hidden bubble is of no more use to this visitor: it goes back for the next one.
    currentEmoji.reset();
    // Both flags are false because nothing was redeemed, so the return leaves the save's emoji
    // timers as they are.
    if (GuestEmojiManager* manager = emoji->guestEmojiManager.get())
        manager->ReturnToPool(emoji->gameObject(), false, false);
}

void GuestEmojiController::SetEmojiActive(bool isActive) {
    if (Emoji* emoji = currentEmoji.get()) emoji->SetActiveEmoji(isActive);
}

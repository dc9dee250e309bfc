#include "rewards/GuestEmojiController.h"

void GuestEmojiController::TriggerRewardedVideoEmoji(Action callback) {
    isRewardedVideo = true;
    isHeart = false;
    successRewardedVideoCallback = std::move(callback);
}

void GuestEmojiController::TriggerHeartEmoji(Action callback) {
    isHeart = true;
    isRewardedVideo = false;
    successHeartCallback = std::move(callback);
}

void GuestEmojiController::SuccessRewardedVideo() {
    isRewardedVideo = false;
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

void GuestEmojiController::ResetVariable(bool) {
    t = 0;
    isRewardedVideo = false;
    isHeart = false;
    successRewardedVideoCallback = nullptr;
    successHeartCallback = nullptr;
}

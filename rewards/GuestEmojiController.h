#pragma once
// A visitor's emoji bubble logic. Bubbles themselves (their pool, pictures and rewards)
// arrive with the guest emoji rewards; until then the controller keeps the special-bubble
// flags and their success calls so visitors can already ask for them, and shows nothing.

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

class Visitor;

class GuestEmojiController : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<Visitor> visitor;
    float duration = 1.0f;
    float t = 0;
    bool isRewardedVideo = false;
    bool isHeart = false;
    bool isEmojiActive = true;
    Action successRewardedVideoCallback;
    Action successHeartCallback;

    // Per frame through the emoji entity system; no ordinary bubbles yet.
    void EntityUpdate() {}
    void TriggerRewardedVideoEmoji(Action callback);
    void TriggerHeartEmoji(Action callback);
    void SuccessRewardedVideo();
    void SuccessHeart();
    void ResetVariable(bool isTap);
    void SetEmojiActive(bool active) { isEmojiActive = active; }
};

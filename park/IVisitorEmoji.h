#pragma once
// A visitor's emoji bubble as the visitor drives it: shown or hidden with the visitor,
// reset on a tap or a new walk, and the two special emoji that call back when they go.
// The bubble (rewards/GuestEmojiController) is one; the park never includes it.

#include <functional>

#include "engine/Component.h"

class IVisitorEmoji : public engine::Component {
public:
    using Action = std::function<void()>;

    virtual void TriggerRewardedVideoEmoji(Action callback) = 0;
    virtual void TriggerHeartEmoji(Action callback) = 0;
    virtual void ResetVariable(bool isTap) = 0;
    virtual void SetEmojiActive(bool isActive) = 0;
};

#pragma once
// The remaining time of the boost badge, counted on an object of its own so that it keeps
// counting while the badge is hidden. It does not stop for the skin view, and nothing
// resets it: a negative remainder stays until the next grant adds to it.

#include "engine/Component.h"
#include "engine/Event.h"

class BoostWidgetTimer : public engine::Component {
public:
    using NoArg = engine::Event<>;

    float timer = 0;
    NoArg onTimerExpired;

    float Timer() const { return timer; }
    void AddTimer(float seconds) { timer += seconds; }

    void Update() override;
};

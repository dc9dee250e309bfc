#pragma once
// The native alert: every alert the game shows (engine::Device::ShowAlert) is queued
// and presented as a modal window, one at a time, in order; its button dismisses it.
// While one is open the park and the panels take no input.

#include <cstddef>
#include <deque>

#include "engine/Device.h"

struct ImFont;

namespace desktop {

class AlertModal {
public:
    // Picks up alerts shown since the last call (also those shown before the window opened).
    void Poll();
    bool open() const { return !pending_.empty(); }
    const engine::NativeAlert* current() const { return pending_.empty() ? nullptr : &pending_.front(); }
    void Dismiss();
    // Draws the current alert with ImGui (the title in `titleFont` when given); call between
    // NewFrame and Render.
    void Draw(ImFont* titleFont = nullptr);

private:
    std::deque<engine::NativeAlert> pending_;
    size_t seen_ = 0;
    bool popupOpen_ = false;
};

}  // namespace desktop

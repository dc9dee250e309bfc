#pragma once
// A script's hand in the window: each press or tap is the mouse moved to the target's
// point on screen, pressed and released there, so it goes through the window's own
// routing (panels first, then the park) exactly as a player's click does. A target that
// is not drawn, scrolled out of view or covered by something else is named.

#include <functional>
#include <string>

#include "app/sim/SimHand.h"

namespace desktop {
class DesktopWindow;
}
namespace engine {
class GameObject;
}

class ScriptHand : public SimHand {
public:
    // `frames` runs the game that many frames in the window.
    // `overlayPoint` finds a control drawn over the panels (the developer panel's) by its
    // object, as a drawable pixel.
    using OverlayPoint = std::function<bool(const engine::GameObject&, glm::vec2&)>;
    ScriptHand(desktop::DesktopWindow& window, std::function<void(long)> frames,
               OverlayPoint overlayPoint = {})
        : window_(window), frames_(std::move(frames)), overlayPoint_(std::move(overlayPoint)) {}

    std::string Press(engine::Button& button) override;
    std::string Press(engine::Toggle& toggle) override;
    std::string Hold(engine::Button& button, double seconds) override;
    std::string Tap(glm::vec2 point) override;
    bool PressF1() override;

private:
    std::string PointOf(engine::GameObject& control, glm::vec2& point);
    // Down at the point, `frames` frames held, up again, one frame for the release.
    void PressAt(glm::vec2 point, long frames);

    desktop::DesktopWindow& window_;
    std::function<void(long)> frames_;
    OverlayPoint overlayPoint_;
};

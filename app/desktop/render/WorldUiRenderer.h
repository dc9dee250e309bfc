#pragma once
// UI that lives in the park: world-space canvases (purchase signs with their prices,
// progress bars over rides and piers, queue counters) and texts outside any canvas.
// Each is drawn facing the camera at its object's projected position, scaled with
// distance, far ones first; nothing is drawn behind the eye or off the screen.
//
// Size: a world canvas's UI units times its transform's scale are world units (a
// scale of 0.02 makes a 100-unit sign 2 world units wide). A text or image outside any
// canvas uses 0.06 world units per UI unit times its transform's scale, so a label of
// font size 20 is 1.2 units tall; without a RectTransform a text's box is 16 font sizes
// wide and an image is 100 x 16 units (a progress bar).

#include <glm/vec2.hpp>

struct ImDrawList;

namespace desktop {

struct SceneContent;
class UiRenderer;
class View;

class WorldUiRenderer {
public:
    static constexpr float kLooseTextUnit = 0.06f;

    explicit WorldUiRenderer(const UiRenderer& ui) : ui_(ui) {}
    void Draw(ImDrawList& list, const SceneContent& content, const View& view) const;
    int drawnLastFrame() const { return drawn_; }

private:
    const UiRenderer& ui_;
    mutable int drawn_ = 0;
};

}  // namespace desktop

#pragma once
// The widget tree of the shown canvases flattened in drawing order, with every
// rectangle resolved to pixels (layout groups and scroll positions applied), the
// clip of enclosing scroll views, the opacity and interactivity of canvas groups.
// The same list is drawn and hit-tested, so a click lands on what the player sees.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/UIWidgets.h"

namespace engine {
class CutoutOverlay;
class GameObject;
}  // namespace engine

namespace desktop {

struct UiNode {
    engine::Ref<engine::GameObject> object;
    int parent = -1;
    engine::UIRect rect;  // pixels, origin bottom left
    engine::UIRect clip;
    float alpha = 1.0f;
    float scale = 1.0f;  // pixels per UI unit (world canvases shrink with distance)
    bool interactable = true;
    bool blocksRaycasts = true;
    bool dimmed = false;  // inside a control that cannot be used: drawn greyed (a fixed slider is a bar)
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::ScrollRect> scroll;
    glm::vec2 scrollOverflow{0.0f};  // pixels the scroll view's content reaches beyond it
    // A dimming overlay and the clear rectangle of its target (when the target is laid out).
    engine::Ref<engine::CutoutOverlay> cutout;
    bool hasHole = false;
    engine::UIRect hole;

    bool IsControl() const { return button || toggle || slider || input || dropdown; }
    // Takes pointer input: an image that is a raycast target, any control or scroll view, or
    // an overlay (outside its clear rectangle).
    bool IsTarget() const;
};

class UiLayout {
public:
    void Clear() { nodes_.clear(); }
    bool empty() const { return nodes_.empty(); }
    const std::vector<UiNode>& nodes() const { return nodes_; }

    // A canvas and its subtree. `root` is the canvas rectangle in UI units; units map to
    // pixels as origin + units * scale. Overlay canvases: root = the screen, scale 1.
    void AddCanvas(engine::GameObject& canvas, const engine::UIRect& root, glm::vec2 origin, float scale);
    // A screen canvas over the whole screen (pixels), scaled as its Canvas says.
    void AddScreenCanvas(engine::GameObject& canvas, glm::vec2 screen);

    // The topmost node under the point that takes pointer input, or -1.
    int HitTest(glm::vec2 point) const;
    // Walking up from `index` through the parents: the first control, or the first scroll view.
    int ControlAt(int index) const;
    int ScrollAt(int index) const;
    // Index of the node of a component's object, or -1.
    int IndexOf(const engine::GameObject* object) const;

    // The rows of an open dropdown's list: below its box, or above when there is no room.
    static std::vector<engine::UIRect> DropdownRows(const engine::UIRect& box, int count);

private:
    struct ScrollContext {
        engine::ObjectId content;
        engine::UIRect view;  // units
        int node;
    };
    struct Context {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        bool dimmed = false;
        engine::UIRect clip;
    };

    void Visit(engine::GameObject& go, int parent, const engine::UIRect& parentUnits,
               const engine::UIRect* assigned, Context context);
    engine::UIRect ToPixels(const engine::UIRect& units) const;

    std::vector<UiNode> nodes_;
    std::vector<ScrollContext> scrolls_;
    glm::vec2 origin_{0.0f};
    float scale_ = 1.0f;
};

}  // namespace desktop

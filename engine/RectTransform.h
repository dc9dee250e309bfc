#pragma once
// The rectangle of a UI element relative to its parent's rectangle, in the familiar
// anchor form: anchors (0..1 of the parent), a pivot (0..1 of itself), the offset of
// the pivot from the anchor point and the size beyond the anchors' span.

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {

struct UIRect {
    glm::vec2 min{0.0f};  // bottom left, pixels
    glm::vec2 max{0.0f};  // top right
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Cloneable<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    // Never larger than the parent: a rectangle that would reach beyond its parent's is
    // drawn evenly smaller, with everything under it, until it fits (and kept inside it).
    // Its children are still laid out in its own, unshrunk rectangle.
    bool shrinkToFit = false;

    // Fill the parent, optionally inset by a margin on every side.
    void Stretch(float margin = 0.0f);
    // A fixed-size box anchored at one point of the parent (0..1 each axis).
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = glm::vec2(0.5f));

    // The rectangle inside a parent rectangle.
    UIRect Resolve(const UIRect& parent) const;
    // Where a shrink-to-fit rectangle is drawn inside its parent, and by how much it shrinks
    // (1 when it fits as it is).
    static UIRect FitInside(const UIRect& rect, const UIRect& parent, float* shrink);
    // The rectangle on screen, walking up through parent rectangles to the canvas root,
    // whose rectangle is the whole screen.
    UIRect ScreenRect(glm::vec2 screenSize) const;
};

}  // namespace engine

/*
 * Turns anchor-form layout into rectangles, first in the parent's units and then on screen.
 * Stretch and Place only set fields; Resolve reads them against a parent rectangle, and FitInside
 * scales down a result that is too large. ScreenRect joins them: it climbs to the outermost
 * rectangle, then resolves back down, carrying any shrink as a separate offset and factor.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

namespace engine {

void RectTransform::Stretch(float margin) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    // The centred pivot splits the negative size evenly: margin 10 in a parent 200 wide gives size
    // 180, from 10 to 190.
    sizeDelta = glm::vec2(-2.0f * margin);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

UIRect RectTransform::Resolve(const UIRect& parent) const {
    glm::vec2 parentSize = parent.size();
    glm::vec2 aMin = parent.min + parentSize * anchorMin;
    glm::vec2 aMax = parent.min + parentSize * anchorMax;
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    glm::vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    glm::vec2 pivotPos = anchorRef + anchoredPosition;
    UIRect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

UIRect RectTransform::FitInside(const UIRect& rect, const UIRect& parent, float* shrink) {
    const glm::vec2 size = rect.size(), room = parent.size();
    float k = 1.0f;
    if (size.x > room.x && size.x > 0.0f) k = std::min(k, std::max(room.x, 0.0f) / size.x);
    if (size.y > room.y && size.y > 0.0f) k = std::min(k, std::max(room.y, 0.0f) / size.y);
    if (shrink) *shrink = k;
    if (k >= 1.0f) return rect;
    // Smaller about its centre, then moved back inside the parent where it pokes out.
    const glm::vec2 half = size * k * 0.5f;
    glm::vec2 center = rect.center();
    // The inner max keeps the upper bound from dropping below the lower one through rounding when
    // an axis exactly fills the parent; clamp needs ordered bounds.
    center = glm::clamp(center, parent.min + half, glm::max(parent.max - half, parent.min + half));
    return UIRect{center - half, center + half};
}

UIRect RectTransform::ScreenRect(glm::vec2 screenSize) const {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) break;
        chain.push_back(rt);
    }
    // The outermost rectangle is the canvas: it covers the screen, in layout units of
    // its scale.
    float scale = 1.0f;
    if (!chain.empty()) {
        if (auto* canvas = chain.back()->gameObject()->GetComponent<Canvas>())
            scale = canvas->ScaleFor(screenSize);
    }
    UIRect r{glm::vec2(0.0f), screenSize / scale};
    // Units below a shrunk rectangle map to the canvas's as offset + units * k.
    glm::vec2 offset(0.0f);
    float k = 1.0f;
    // Starts below the last entry: that one is the root, whose own anchors are ignored.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        UIRect inner = chain[i]->Resolve(r);
        if (chain[i]->shrinkToFit) {
            float f = 1.0f;
            UIRect fitted = FitInside(inner, r, &f);
            if (f < 1.0f) {
                // Uses k before this shrink is multiplied in. With inner -50..150 in a parent
                // 0..100, f is 0.5 and offset 25, so -50 maps to 0 and 150 to 100.
                offset += k * (fitted.min - inner.min * f);
                k *= f;
            }
        }
        r = inner;
    }
    return UIRect{(offset + r.min * k) * scale, (offset + r.max * k) * scale};
}

}  // namespace engine

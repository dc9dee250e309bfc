#include "engine/RectTransform.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

namespace engine {

void RectTransform::Stretch(float margin) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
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
    for (size_t i = chain.size() - 1; i-- > 0;) r = chain[i]->Resolve(r);
    return UIRect{r.min * scale, r.max * scale};
}

}  // namespace engine

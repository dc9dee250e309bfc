/*
 * Turns the target's position, size and pivot into two corner offsets, pads them, and converts
 * them back using this rectangle's own pivot, so the two pivots may differ.
 */
#include "ui/UI_SizeFollowTarget.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void UI_SizeFollowTarget::UpdateRT() {
    engine::RectTransform* from = target.get();
    engine::RectTransform* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!from || !rt) {
        engine::Debug::Log("UI_SizeFollowTarget : " + name() +
                           (from ? " - has no RectTransform." : " - target is null."));
        return;
    }
    // The edges' offsets from their anchors, the way the scene editor shows them.
    const glm::vec2 offsetMin =
        from->anchoredPosition - from->sizeDelta * from->pivot + glm::vec2(paddingLeft, paddingBottom);
    const glm::vec2 offsetMax = from->anchoredPosition + from->sizeDelta * (glm::vec2(1.0f) - from->pivot) -
                                glm::vec2(paddingRight, paddingTop);
    // On one axis, position 100, size 200, pivot 0.5 and paddings of 10 give offsets 10 and 190,
    // so size 180.
    rt->sizeDelta = offsetMax - offsetMin;
    rt->anchoredPosition = offsetMin + rt->sizeDelta * rt->pivot;
}

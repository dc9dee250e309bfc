/*
 * Projects the followed object's position through the camera to a viewport point, scales that to
 * the canvas's layout size and writes it as the element's anchored position. A missing reference
 * logs an error and leaves the element where it was. SetTarget places the element at once, so
 * targetUI has to be set before it.
 */
#include "ui/CanvasUIFollowObject.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"

namespace {

// The size of a canvas rectangle in its layout units (a canvas that scales with the
// screen is smaller in units than in pixels).
glm::vec2 LayoutSize(const engine::RectTransform& rect, glm::vec2 screen) {
    const engine::GameObject* outermost = rect.gameObject();
    // Climbs for as long as the parents are rectangles too, so the scale is read from the
    // outermost one.
    for (const engine::Transform* t = rect.transform()->parent(); t; t = t->parent()) {
        if (!t->gameObject()->GetComponent<engine::RectTransform>()) break;
        outermost = t->gameObject();
    }
    const engine::Canvas* canvas = outermost->GetComponent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(screen) : 1.0f;
    return rect.ScreenRect(screen).size() / scale;
}

}  // namespace

void CanvasUIFollowObject::SetTarget(engine::Transform* t, engine::RectTransform* canvas) {
    objectToFollow = t;
    targetCanvas = canvas;
    UpdatePosition();
}

void CanvasUIFollowObject::UpdatePosition() {
    engine::RectTransform* canvas = targetCanvas.get();
    engine::Transform* followed = objectToFollow.get();
    engine::RectTransform* ui = targetUI.get();
    if (!canvas) {
        engine::Debug::LogError("Error: targetCanvas == null");
        return;
    }
    if (!followed) {
        engine::Debug::LogError("Error: objectToFollow == null");
        return;
    }
    if (!ui) {
        engine::Debug::LogError("Error: targetUI == null");
        return;
    }
    engine::Camera* camera = worldCamera.get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError("Error: camera == null");
        return;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(followed->position());
    const glm::vec2 size = LayoutSize(*canvas, camera->PixelSize());
    // With yPos at 0.5 the viewport's centre maps to (0, 0). On a layout 800 units wide, a
    // viewport x of 0.75 gives 600 - 400 = 200.
    ui->anchoredPosition =
        glm::vec2(viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * yPos);
}

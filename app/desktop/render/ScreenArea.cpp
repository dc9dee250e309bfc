/*
 * Projects the eight corners of each box collider at or below an object through the camera and
 * grows one rectangle round those that land in front of it.
 */
#include "app/desktop/render/ScreenArea.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace desktop {

bool ScreenArea::Of(const engine::GameObject& object, const engine::Camera& camera, float height,
                    glm::vec4& rect) {
    // Starts inside out, so the first corner kept sets both bounds.
    glm::vec2 low(1e9f), high(-1e9f);
    bool any = false;
    for (const engine::BoxCollider* box : object.GetComponentsInChildren<engine::BoxCollider>()) {
        const engine::Transform& t = box->gameObject()->transform();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                 corner & 4 ? 0.5f : -0.5f);
            const glm::vec3 screen =
                camera.WorldToScreenPoint(t.TransformPoint(box->center + sign * box->size));
            // A corner behind the camera would project to a misleading place.
            if (screen.z <= 0.0f) continue;
            low = glm::min(low, glm::vec2(screen));
            high = glm::max(high, glm::vec2(screen));
            any = true;
        }
    }
    if (!any) return false;
    // Screen y runs upwards: with height 720 and y from 100 to 300, the top is 420.
    rect = {low.x, height - high.y, high.x - low.x, high.y - low.y};
    return true;
}

}  // namespace desktop

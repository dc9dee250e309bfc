#include "park/ScreenPoint.h"

#include <glm/vec2.hpp>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Device.h"

glm::vec3 ScreenPoint::OfWorld(const glm::vec3& worldPosition) {
    const glm::vec2 middle(static_cast<float>(engine::Device::screenWidth()) * 0.5f,
                           static_cast<float>(engine::Device::screenHeight()) * 0.5f);
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // Named after the coin flight, whose start this is.
        engine::Debug::Log("UI_Coin_Fly_Effect: no main camera");
        return glm::vec3(middle, 0.0f);
    }
    const glm::vec3 seen = camera->WorldToScreenPoint(worldPosition);
    // Behind the camera the projection mirrors: start from the middle instead.
    if (seen.z <= 0.0f) return glm::vec3(middle, 0.0f);
    return glm::vec3(seen.x, seen.y, 0.0f);
}

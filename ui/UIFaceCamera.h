#pragma once
// Turns this object to the main camera's rotation each frame, after the camera moved.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

class UIFaceCamera : public engine::Component {
public:
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;  // found once, again only when it goes
};

#pragma once
// While the skin view looks at a ride, the camera turns slowly by itself after a
// few idle seconds.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

class Camera_PitchZoom_DragRotate;

class CameraIdle : public engine::Component {
public:
    bool autoRotateOnIdle = true;
    float selfRotateTimer = 3.0f;
    float autoRotateSpeed = 10.0f;
    bool isAutoRotateAble = true;
    float currentIdleTimer = 0.0f;

    void Awake() override;

private:
    enum Slot { kIdle };
    engine::Routine IdleRoutine();
    Camera_PitchZoom_DragRotate* rig_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
};

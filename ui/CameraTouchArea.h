#pragma once
// The touch area behind the panels: a press on the park starts a camera touch, the
// release ends it. (Presses on panels never reach the engine's input.)

#include "engine/Component.h"
#include "engine/Ref.h"

class Camera_PitchZoom_DragRotate;

class CameraTouchArea : public engine::Component {
public:
    engine::Ref<Camera_PitchZoom_DragRotate> rig;
    void Update() override;

private:
    bool touching_ = false;
};

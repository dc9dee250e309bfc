/*
 * Turns mouse and finger input into IsTouching calls on the rig: true for each new press,
 * including a second finger added to a held one, and false once when everything is up.
 */
#include "ui/CameraTouchArea.h"

#include "engine/Input.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

void CameraTouchArea::Update() {
    if (!rig) return;
    bool pressed = engine::Input::GetMouseButton(0) || engine::Input::TouchCount() > 0;
    bool began = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) began = true;
    }
    if (began || (pressed && !touching_)) {
        touching_ = true;
        rig->IsTouching(true);
    } else if (!pressed && touching_) {
        touching_ = false;
        rig->IsTouching(false);
    }
}

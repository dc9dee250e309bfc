/*
 * Switches off raycastTarget on the images and texts below this object; the owner check keeps the
 * object's own image and text out of it.
 */
#include "ui/ClearAllChildRaycast.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

void ClearAllChildRaycast::Start() {
    if (DoOnStart) ClearRaycast();
}

void ClearAllChildRaycast::ClearRaycast() {
    engine::GameObject* self = gameObject();
    for (engine::Image* image : self->GetComponentsInChildren<engine::Image>(true)) {
        if (image->gameObject() != self) image->raycastTarget = false;
    }
    for (engine::Text* text : self->GetComponentsInChildren<engine::Text>(true)) {
        if (text->gameObject() != self) text->raycastTarget = false;
    }
}

/*
 * Decides which objects a tap may reach through the overlay, by walking up their parents to look
 * for the target or a shared canvas.
 */
#include "engine/CutoutOverlay.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

bool IsInside(const GameObject& object, const GameObject* root) {
    if (!root) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject() == root) return true;
    }
    return false;
}

// Keeps overwriting the result on the way up, so the outermost canvas wins over nested ones.
const GameObject* CanvasOf(const GameObject& object) {
    const GameObject* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) found = t->gameObject();
    }
    return found;
}

}  // namespace

bool CutoutOverlay::LetsThrough(const GameObject& object) const {
    if (!isActiveAndEnabled()) return true;
    const GameObject* clear = target.get();
    if (clear && clear->activeInHierarchy() && IsInside(object, clear)) return true;
    // An overlay outside any canvas must not match objects that have none either.
    const GameObject* canvas = CanvasOf(*gameObject());
    return canvas && CanvasOf(object) == canvas;
}

}  // namespace engine

#pragma once
// A screen overlay that dims everything under it but one rectangle: the rectangle of
// its target, which stays clear and is the only place a tap passes through. It covers
// its own rectangle (usually the whole screen); with no target shown, it dims and
// blocks all of it. Renderers draw it and hit-test it; the target must be laid out
// before it (an earlier canvas, or earlier in the tree).

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIWidgets.h"

namespace engine {

class GameObject;

class CutoutOverlay : public Cloneable<CutoutOverlay> {
public:
    Ref<GameObject> target;
    Color color{0.02f, 0.05f, 0.12f, 0.62f};
    float padding = 10.0f;  // layout units of clear space around the target

    // Whether a tap on `object` passes the overlay: it is the target or inside it, or it
    // lies on the overlay's own canvas (the page that shows it is drawn over it).
    bool LetsThrough(const GameObject& object) const;
};

}  // namespace engine

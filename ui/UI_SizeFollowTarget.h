#pragma once
// Fits this rectangle to another one, inset by a padding on each side (a highlight
// frame around a button, say). The scene calls UpdateRT when the target changes.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

class UI_SizeFollowTarget : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    // Copies the target's size and edge offsets: the padding is added to the lower left
    // offset and taken from the upper right one.
    void UpdateRT();
};

#pragma once
// Lets taps pass through everything below this object (icons and labels on a card that
// must not take the card's tap), while the object itself keeps its own.

#include "engine/Component.h"

class ClearAllChildRaycast : public engine::Component {
public:
    bool DoOnStart = true;

    void Start() override;
    // Hidden children too, so they do not catch taps once shown.
    void ClearRaycast();
};

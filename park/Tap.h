#pragma once
// Turns a finished touch into a ray into the park, picks the most important object
// it hits by tag, and raises one event for that object.

#include "engine/Component.h"
#include "engine/StaticEvent.h"

namespace engine {
class GameObject;
}

class Tap : public engine::Component {
public:
    using OnTap = engine::StaticEvent<engine::GameObject*>;

    static inline OnTap onBoostTap{"Tap.onBoostTap"};
    static inline OnTap onPurchaseTap{"Tap.onPurchaseTap"};
    static inline OnTap onCenterPointTap{"Tap.onCenterPointTap"};
    static inline OnTap onEmojiTap{"Tap.onEmojiTap"};
    static inline OnTap onFloatingChestBoxTap{"Tap.onFloatingChestBoxTap"};
};
